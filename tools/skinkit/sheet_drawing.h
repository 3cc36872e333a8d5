#pragma once
// What the preview sheet needs to be drawn and saved without a graphics library: a PNG
// writer and a small fixed 5 x 7 pixel font for the labels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/surface.h"

namespace skinkit {

// An RGBA PNG of the surface (straight alpha kept).
std::vector<std::uint8_t> EncodePng(const base::Surface32& surface);

inline constexpr int kGlyphAdvance = 6;  // pixels from one character to the next
inline constexpr int kTextHeight = 7;

int TextWidth(std::string_view text);
// Draws ASCII text (letters upper-cased, unknown characters as '?') with its top-left at x, y.
void DrawText(base::Surface32& surface, int x, int y, std::string_view text, base::Bgra colour);

}  // namespace skinkit
