#pragma once
// Plain TButtons of the skin manager's foreign button classes take the skinned push button's
// face on a skinned form: registers the skinner of that class list with the forms' control
// adapters. A program calls it once, before its forms are skinned.
namespace skinbuttons {

void RegisterForeignButtonSkinner();

}  // namespace skinbuttons
