#pragma once
// Colour functions on 32-bit pixel words (byte 0 blue, 1 green, 2 red, 3 alpha) and their
// application to whole pictures. Alpha (byte 3) is kept by every colour function.
#include <cstdint>

#include "platform/base/surface.h"
#include "skin/paint/pixel.h"

namespace paint {

// Per byte 0..2: (c1 * w + c2 * (255 - w)) >> 8; byte 3 from c1.
std::uint32_t BlendColors(std::uint32_t c1, std::uint32_t c2, std::uint8_t w);
// d > 0: v + (v * d >> 8) capped at 255; d < 0: v - (v * -d >> 8) floored at 0.
std::uint32_t ChangeBrightness(std::uint32_t c, int d);
// L = round(R .299 + G .587 + B .114); each byte: clamp((255 + d) v - L d, 0, 65535) >> 8.
std::uint32_t ChangeSaturation(int d, std::uint32_t c);
// Rotates the HSV hue by d degrees (any sign, any size).
std::uint32_t ChangeHue(int d, std::uint32_t c);
// The same on a colour value 0x00BBGGRR.
std::uint32_t ChangeHueColor(int d, TColor c);
// The tone colour scaled to the brightness (largest byte) of c.
std::uint32_t ChangeTone(std::uint32_t c, std::uint32_t tone);

// Pixel procedures for ChangeBitmapPixels.
inline void ChangeColorBrightness(std::uint32_t& p, int value) { p = ChangeBrightness(p, value); }
inline void ChangeColorSaturation(std::uint32_t& p, int value) { p = ChangeSaturation(value, p); }
inline void ChangeColorHUE(std::uint32_t& p, int value) { p = ChangeHue(value, p); }
inline void ChangeColorTone(std::uint32_t& p, int value) { p = ChangeTone(p, std::uint32_t(value)); }
inline void MakeAlphaPixel(std::uint32_t& p, int) { p |= 0xFF000000u; }

// Calls `proc(pixel, value)` for every pixel, or, with a key other than clNone, for every pixel
// whose value differs from the key with red and blue exchanged. A template so that the
// procedure is inlined into the loop.
template <class PixelProc>
void ChangeBitmapPixels(base::Surface32& bmp, PixelProc proc, int value, TColor key = clNone) {
  std::uint32_t* p = Pixels32(bmp);
  const std::size_t n = bmp.pixel_count();
  if (key == clNone) {
    for (std::size_t i = 0; i < n; ++i) proc(p[i], value);
  } else {
    const std::uint32_t key_pixel = SwapRedBlue(key);
    for (std::size_t i = 0; i < n; ++i)
      if (p[i] != key_pixel) proc(p[i], value);
  }
}

}  // namespace paint
