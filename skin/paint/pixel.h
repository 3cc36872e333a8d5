#pragma once
// Colour values and 32-bit pixel words shared by the painting code.
//
// A pixel in memory is B, G, R, A (base::Bgra); read as one little-endian 32-bit word it is
// 0xAARRGGBB. A colour value (TColor) is 0x00BBGGRR, red in the low byte. Hot loops work on
// the 32-bit words of rows; this library is built with -fno-strict-aliasing so that the word
// view of base::Bgra rows is sound.
#include <cstdint>

#include "platform/base/pixel_words.h"
#include "platform/base/surface.h"

namespace paint {

using TColor = std::uint32_t;  // 0x00BBGGRR; callers resolve system colours first

inline constexpr TColor clFuchsia = 0xFF00FF;      // the key colour of skin images
inline constexpr TColor clNone = 0x1FFFFFFF;       // no key colour, or no colour
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr std::uint32_t kTransparentWhite = 0x00FFFFFF;  // a hole in a layered picture

using base::PackBgra;
using base::Pixels32;

// Exchanges bytes 0 and 2 (red and blue) and keeps bytes 1 and 3.
constexpr std::uint32_t SwapRedBlue(std::uint32_t c) {
  return (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
}
// The same exchange, as the byte reversal followed by a rotation by 8 bits.
constexpr std::uint32_t SwapColor(std::uint32_t c) { return SwapRedBlue(c); }
constexpr std::uint32_t SwapLong(std::uint32_t c) {
  return (c >> 24) | ((c >> 8) & 0xFF00u) | ((c << 8) & 0xFF0000u) | (c << 24);
}

// The pixel word of a colour value with the given alpha.
constexpr std::uint32_t PixelOf(TColor color, std::uint8_t alpha) {
  return (SwapRedBlue(color) & 0x00FFFFFFu) | (std::uint32_t(alpha) << 24);
}

}  // namespace paint
