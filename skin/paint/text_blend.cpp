/*
 * Colours a destination through a text mask that was rendered separately. WriteColor blends the
 * text colour wherever the mask is not white. TintByGlowMask lays a glow colour, using the mask's
 * red byte as inverse coverage. Both place mask pixel (0, 0) at `at` and skip rows and columns
 * that fall outside the destination. TColor is read with red in its low byte and blue in bits 16
 * to 23.
 */
#include "skin/paint/text_blend.h"

#include <algorithm>
#include <cmath>

namespace paint {

void WriteColor(base::Surface32& dst, POINT at, const base::Surface32& mask, TColor colour, bool alpha_mode) {
  const int cr = int(colour & 0xFF), cg = int((colour >> 8) & 0xFF), cb = int((colour >> 16) & 0xFF);
  for (int y = 0; y < mask.height(); ++y) {
    const int dy = at.y + y;
    if (dy < 0 || dy >= dst.height()) continue;
    const base::Bgra* m = mask.row(y);
    base::Bgra* d = dst.row(dy);
    for (int x = 0; x < mask.width(); ++x) {
      const int dx = at.x + x;
      if (dx < 0 || dx >= dst.width()) continue;
      const std::uint32_t word = *Pixels32(&m[x]);
      // A white mask pixel whose alpha is 0 or 255 counts as background and leaves the destination
      // as it is.
      if ((word & 0x00FFFFFFu) == 0x00FFFFFFu && (word >> 24 == 0 || word >> 24 == 0xFF)) continue;
      base::Bgra& p = d[dx];
      if (alpha_mode) {
        // Black text (g 0) gives a = max((alpha + 255) >> 1, 255) = 255, and each channel = c *
        // 256 * 255 >> 16, about c: the full text colour, made opaque.
        const int g = int(std::nearbyint(0.299 * m[x].r + 0.587 * m[x].g + 0.114 * m[x].b));
        const int a = std::max((p.a + 255) >> 1, 255 - g);
        const auto ch = [&](int v, int c) { return std::uint8_t((((v - c) * g + c * 256) * a) >> 16); };
        p.b = ch(p.b, cb);
        p.g = ch(p.g, cg);
        p.r = ch(p.r, cr);
        p.a = std::uint8_t(a);
      } else {
        const auto ch = [](int v, int c, int t) { return std::uint8_t(((v - c) * t + c * 256) >> 8); };
        p.b = ch(p.b, cb, m[x].b);
        p.g = ch(p.g, cg, m[x].g);
        p.r = ch(p.r, cr, m[x].r);
        p.a = 255;
      }
    }
  }
}

void TintByGlowMask(base::Surface32& dst, POINT at, const base::Surface32& glow, TColor colour) {
  const unsigned cr = colour & 0xFF, cg = (colour >> 8) & 0xFF, cb = (colour >> 16) & 0xFF;
  for (int y = 0; y < glow.height(); ++y) {
    const int dy = at.y + y;
    if (dy < 0 || dy >= dst.height()) continue;
    const base::Bgra* m = glow.row(y);
    base::Bgra* d = dst.row(dy);
    for (int x = 0; x < glow.width(); ++x) {
      const int dx = at.x + x;
      const unsigned v = m[x].r;
      // v 255 leaves the pixel alone; v 0 gives k 255, so each channel becomes nearly the glow
      // colour.
      if (dx < 0 || dx >= dst.width() || v >= 255) continue;
      const unsigned k = 255 - v;
      base::Bgra& p = d[dx];
      p.a = std::uint8_t(p.a + (((255u - p.a) * k) >> 8));
      p.b = std::uint8_t((k * cb + p.b * v) >> 8);
      p.g = std::uint8_t((k * cg + p.g * v) >> 8);
      p.r = std::uint8_t((k * cr + p.r * v) >> 8);
    }
  }
}

}  // namespace paint
