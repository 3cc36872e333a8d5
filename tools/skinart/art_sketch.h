#pragma once
// A sketch of a skin: a small window with the catalogue's kinds of controls, painted straight
// from the built options text and master bitmap by a deliberately simple painter (section colour,
// gradient, texture share, nine-piece frame, glyphs). It is for the artist's eye while drawing;
// the engine's own preview (`skinkit preview`) is the reference for how the program paints.
#include "platform/base/surface.h"
#include "tools/skinart/skin_builder.h"

namespace skinart {

base::Surface32 DrawSketch(const BuiltSkin& skin);

// The skin list's 140 x 100 preview: a small window in the skin, without text, so that it is
// the same on every machine whatever fonts are installed.
inline constexpr int kThumbnailWidth = 140;
inline constexpr int kThumbnailHeight = 100;
base::Surface32 DrawThumbnail(const BuiltSkin& skin);

}  // namespace skinart
