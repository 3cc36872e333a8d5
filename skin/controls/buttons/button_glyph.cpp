/*
 * Blends one image of a glyph strip into a 32-bit picture pixel by pixel, choosing per image
 * between its own alpha and a transparent key colour, with optional greying, tint and reduced
 * opacity.
 */
#include "skin/controls/buttons/button_glyph.h"

#include <algorithm>

namespace skinbuttons {

void DrawGlyphImage(base::Surface32& dst, POINT at, const TBitmap& glyph, int count, int index, const GlyphPaint& how) {
  count = std::max(1, count);
  const base::Surface32& src = glyph.Surface();
  const int w = src.width() / count, h = src.height();
  if (w <= 0 || h <= 0) return;
  index = std::clamp(index, 0, count - 1);
  const int x0 = index * w;

  // Only the chosen image is scanned: any non-zero alpha in a 32-bit glyph makes every pixel use
  // its own alpha, while all-zero alpha falls back to the colour key.
  bool alpha_mode = false;
  if (glyph.PixelFormat() == pf32bit)
    for (int y = 0; y < h && !alpha_mode; ++y)
      for (int x = 0; x < w; ++x)
        if (src.At(x0 + x, y).a != 0) {
          alpha_mode = true;
          break;
        }
  // In key mode, pixels matching the image's bottom-left colour are skipped entirely.
  const base::Bgra key = src.At(x0, h - 1);
  const int opacity = std::clamp(100 - how.Blend, 0, 100);
  const bool tinted = how.Grayed && how.Tone != clNone;
  const int tone_r = int(how.Tone & 0xFF), tone_g = int((how.Tone >> 8) & 0xFF), tone_b = int((how.Tone >> 16) & 0xFF);

  for (int y = 0; y < h; ++y) {
    const int dy = at.y + y;
    if (dy < 0 || dy >= dst.height()) continue;
    base::Bgra* row = dst.row(dy);
    for (int x = 0; x < w; ++x) {
      const int dx = at.x + x;
      if (dx < 0 || dx >= dst.width()) continue;
      base::Bgra s = src.At(x0 + x, y);
      int a = 255;
      if (alpha_mode) {
        a = s.a;
      } else if (s.r == key.r && s.g == key.g && s.b == key.b) {
        continue;
      }
      if (how.Grayed) {
        // The weights sum to 256, so white (255, 255, 255) stays 255.
        const int grey = (s.r * 77 + s.g * 151 + s.b * 28) >> 8;
        if (tinted) {
          s.r = std::uint8_t(grey * tone_r / 255);
          s.g = std::uint8_t(grey * tone_g / 255);
          s.b = std::uint8_t(grey * tone_b / 255);
        } else {
          s.r = s.g = s.b = std::uint8_t(grey);
        }
      }
      // Alpha 200 with Blend 25 gives opacity 75 and a = 150; each channel becomes (s * 150 + d *
      // 105) / 255, and the result is made opaque.
      a = a * opacity / 100;
      if (a <= 0) continue;
      base::Bgra& d = row[dx];
      d.r = std::uint8_t((s.r * a + d.r * (255 - a)) / 255);
      d.g = std::uint8_t((s.g * a + d.g * (255 - a)) / 255);
      d.b = std::uint8_t((s.b * a + d.b * (255 - a)) / 255);
      d.a = 255;
    }
  }
}

}  // namespace skinbuttons
