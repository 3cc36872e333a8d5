#pragma once
// Row conversions from the window layer's presented B,G,R,A surfaces (premultiplied for
// per-pixel alpha, see display.h) to what the X server shows. Plain loops over row pointers so that the compiler vectorises them.
#include <cstdint>

#include "platform/base/surface.h"

namespace display::x11 {

// x * y / 255 rounded to nearest, exact for x, y in 0..255.
constexpr unsigned MulDiv255(unsigned x, unsigned y) {
  const unsigned t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// The alpha a pixel is shown with: its own alpha (when per-pixel alpha is on) times the
// window's constant opacity.
constexpr unsigned EffectiveAlpha(unsigned pixel_alpha, unsigned opacity, bool per_pixel_alpha) {
  return per_pixel_alpha ? MulDiv255(pixel_alpha, opacity) : opacity;
}

// Premultiplied B,G,R,A for a 32-bit ARGB visual whose colour masks are 0xFF0000, 0xFF00,
// 0xFF, from pixels premultiplied already (per-pixel alpha) or opaque (alpha byte ignored):
// channel = min(channel, alpha) * opacity / 255, alpha = alpha * opacity / 255.
void OpacityRow(const base::Bgra* src, std::uint8_t* dst, int count, unsigned opacity, bool per_pixel_alpha);

// Premultiplied (or opaque) src over the B,G,R,X pixels in dst (what is beneath), in place:
// dst = min(src, alpha) * opacity / 255 + dst * (255 - alpha * opacity / 255) / 255; the X
// byte is set to 0xFF.
void BlendOverRow(const base::Bgra* src, std::uint8_t* dst, int count, unsigned opacity,
                  bool per_pixel_alpha);

// 32-bit pixels with 8-bit channels at arbitrary bit positions (a visual that is not BGRX).
void PackRowToShifts(const base::Bgra* src, std::uint32_t* dst, int count, int red_shift,
                     int green_shift, int blue_shift);

}  // namespace display::x11
