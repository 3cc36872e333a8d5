#pragma once
// The demonstration window: a fixed-frame tool window of the catalogue's size with a few
// child windows painting Cyrillic text and fills.
#include "platform/user/user.h"

namespace app {

// Creates (hidden) the main window and its children; NULL when a class cannot be registered.
HWND CreateDemoWindow();

}  // namespace app
