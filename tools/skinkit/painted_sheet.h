#pragma once
// Sheets of a skin drawn by the engine's own painters: each section the catalogue's window and
// controls use, in every state, at the sizes the catalogue uses (the big ones scaled down),
// painted over the window's face with a sample text in the state's font colour.
#include <optional>
#include <string>

#include "platform/base/surface.h"
#include "skin/data/skin.h"

namespace skinkit {

base::Surface32 DrawPaintedSheet(const skindata::Skin& skin);

// One section at `width` x `height` in `state`, over the window's face. Nothing when the skin
// lacks the section or the size is out of range (1..4096).
std::optional<base::Surface32> DrawPaintedItem(const skindata::Skin& skin, std::string_view section, int width,
                                               int height, int state);

}  // namespace skinkit
