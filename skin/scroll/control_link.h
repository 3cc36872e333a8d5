#pragma once
// Gives the skinned text controls and the tree (skin/controls) their skinned frames and scroll
// bars: registers the attacher they call with the scroll handlers of this folder. A program
// calls it once, before its skinned controls are loaded; without it those controls paint their
// frames themselves and keep the platform's scroll bars.
namespace skinscroll {

void LinkControlScrollHandlers();

}  // namespace skinscroll
