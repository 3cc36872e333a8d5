#include "platform/display/x11/pixel_rows.h"

namespace display::x11 {

void PremultiplyRow(const base::Bgra* src, std::uint8_t* dst, int count, unsigned opacity,
                    bool per_pixel_alpha) {
  for (int i = 0; i < count; ++i) {
    const unsigned a = EffectiveAlpha(src[i].a, opacity, per_pixel_alpha);
    dst[4 * i + 0] = std::uint8_t(MulDiv255(src[i].b, a));
    dst[4 * i + 1] = std::uint8_t(MulDiv255(src[i].g, a));
    dst[4 * i + 2] = std::uint8_t(MulDiv255(src[i].r, a));
    dst[4 * i + 3] = std::uint8_t(a);
  }
}

void BlendOverRow(const base::Bgra* src, std::uint8_t* dst, int count, unsigned opacity,
                  bool per_pixel_alpha) {
  for (int i = 0; i < count; ++i) {
    const unsigned a = EffectiveAlpha(src[i].a, opacity, per_pixel_alpha);
    const unsigned rest = 255 - a;
    // src * a + dst * (255 - a) never exceeds 255 * 255, so one rounding division is exact.
    const auto blend = [&](unsigned s, unsigned d) {
      const unsigned t = s * a + d * rest + 128;
      return std::uint8_t((t + (t >> 8)) >> 8);
    };
    dst[4 * i + 0] = blend(src[i].b, dst[4 * i + 0]);
    dst[4 * i + 1] = blend(src[i].g, dst[4 * i + 1]);
    dst[4 * i + 2] = blend(src[i].r, dst[4 * i + 2]);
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
