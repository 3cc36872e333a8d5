/*
 * Per-pixel loops behind the row conversions: opacity scaling into an ARGB visual, blending over
 * the pixels already there, and packing into arbitrary channel shifts.
 */
#include "platform/display/x11/pixel_rows.h"

namespace display::x11 {

void OpacityRow(const base::Bgra* src, std::uint8_t* dst, int count, unsigned opacity, bool per_pixel_alpha) {
  for (int i = 0; i < count; ++i) {
    const unsigned alpha = per_pixel_alpha ? src[i].a : 255u;
    // Clamping to alpha keeps a premultiplied channel from exceeding its alpha; with per-pixel
    // alpha off, alpha is 255 and the clamp does nothing.
    const auto channel = [&](unsigned c) { return std::uint8_t(MulDiv255(c < alpha ? c : alpha, opacity)); };
    dst[4 * i + 0] = channel(src[i].b);
    dst[4 * i + 1] = channel(src[i].g);
    dst[4 * i + 2] = channel(src[i].r);
    dst[4 * i + 3] = std::uint8_t(MulDiv255(alpha, opacity));
  }
}

void BlendOverRow(const base::Bgra* src, std::uint8_t* dst, int count, unsigned opacity,
                  bool per_pixel_alpha) {
  for (int i = 0; i < count; ++i) {
    const unsigned alpha = per_pixel_alpha ? src[i].a : 255u;
    // Example: opacity 128 over an opaque pixel gives rest 127, and s = 255 over d = 0 blends to
    // 128.
    const unsigned rest = 255 - MulDiv255(alpha, opacity);
    // s * opacity + d * rest stays within 255 * 255 plus rounding: one division, then a cap.
    const auto blend = [&](unsigned s, unsigned d) {
      const unsigned t = (s < alpha ? s : alpha) * opacity + d * rest + 128;
      const unsigned v = (t + (t >> 8)) >> 8;
      return std::uint8_t(v > 255 ? 255 : v);
    };
    dst[4 * i + 0] = blend(src[i].b, dst[4 * i + 0]);
    dst[4 * i + 1] = blend(src[i].g, dst[4 * i + 1]);
    dst[4 * i + 2] = blend(src[i].r, dst[4 * i + 2]);
    // The result is opaque, so the unused byte is filled.
    dst[4 * i + 3] = 0xFF;
  }
}

void PackRowToShifts(const base::Bgra* src, std::uint32_t* dst, int count, int red_shift,
                     int green_shift, int blue_shift) {
  for (int i = 0; i < count; ++i) {
    dst[i] = (std::uint32_t(src[i].r) << red_shift) | (std::uint32_t(src[i].g) << green_shift) |
             (std::uint32_t(src[i].b) << blue_shift);
  }
}

}  // namespace display::x11
