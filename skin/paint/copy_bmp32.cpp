/*
 * Blends a source picture onto a destination: the copy area is first cut to both surfaces, then
 * each pixel passes through ColourOf for the tone and Mix for the weighted blend. Counts picks the
 * pixels that take part. A ready cache info makes the main pass skip the others or give them
 * parent colours. With `reflected`, a second pass draws a fading mirror of the lowest copied rows
 * below the copy.
 */
#include "skin/paint/copy_bmp32.h"

#include <algorithm>

namespace paint {
namespace {

struct Tone {
  bool on = false;
  unsigned r = 0, g = 0, b = 0;
};

Tone MakeTone(TColor tone) {
  Tone t;
  if (tone == clNone) return t;
  t.on = true;
  t.r = tone & 0xFF;
  t.g = (tone >> 8) & 0xFF;
  t.b = (tone >> 16) & 0xFF;
  // Raises the tone so its strongest channel is 255, e.g. red 128, green 0, blue 0 gives lift 127
  // and channels 255, 127, 127.
  const unsigned lift = 255u - std::max({t.r, t.g, t.b});
  t.r += lift;
  t.g += lift;
  t.b += lift;
  return t;
}

// The colour drawn for p: its own, or its grey in the tone.
base::Bgra ColourOf(const base::Bgra& p, const Tone& tone) {
  if (!tone.on) return p;
  // The weights add up to one, but each term is floored, so white gives 63 + 127 + 63 = 253.
  const unsigned l = p.r / 4u + p.g / 2u + p.b / 4u;
  return base::Bgra{std::uint8_t((l * tone.b) >> 8), std::uint8_t((l * tone.g) >> 8), std::uint8_t((l * tone.r) >> 8),
                    p.a};
}

void Mix(base::Bgra& d, const base::Bgra& c, int w) {
  // A weight of 256 would give c and 0 keeps d; d = 0, c = 200, w = 128 gives (200 * 128) >> 8 =
  // 100.
  const auto ch = [w](int dv, int cv) { return std::uint8_t(((cv - dv) * w + dv * 256) >> 8); };
  d.b = ch(d.b, c.b);
  d.g = ch(d.g, c.g);
  d.r = ch(d.r, c.r);
}

bool Counts(const base::Bgra& p) { return *Pixels32(&p) != 0x00FF00FFu && p.a > 16; }

}  // namespace

void CopyBmp32(const RECT& dst_rect, const RECT& src_rect, base::Surface32& dst, bool reflected, int transparency,
               TColor tone_colour, bool use_parent, const TCacheInfo& ci, const base::Surface32& src) {
  if (dst.empty() || src.empty()) return;
  int dx = dst_rect.left, dy = dst_rect.top, sx = src_rect.left, sy = src_rect.top;
  int w = std::min(dst_rect.right - dst_rect.left, src_rect.right - src_rect.left);
  int h = std::min(dst_rect.bottom - dst_rect.top, src_rect.bottom - src_rect.top);
  // A negative start on either side moves both origins, e.g. dx = -3, sx = 0 gives dx 0, sx 3 and
  // three columns fewer.
  const int cut_x = std::max({0, -dx, -sx}), cut_y = std::max({0, -dy, -sy});
  dx += cut_x; sx += cut_x; w -= cut_x;
  dy += cut_y; sy += cut_y; h -= cut_y;
  w = std::min({w, dst.width() - dx, src.width() - sx});
  h = std::min({h, dst.height() - dy, src.height() - sy});
  if (w <= 0 || h <= 0) return;
  const int t = std::clamp(transparency, 0, 100);
  const int N = 100 - t;
  const Tone tone = MakeTone(tone_colour);
  const bool test = ci.Ready;

  for (int j = 0; j < h; ++j) {
    const base::Bgra* s = src.row(sy + j) + sx;
    base::Bgra* d = dst.row(dy + j) + dx;
    for (int i = 0; i < w; ++i) {
      const base::Bgra& p = s[i];
      if (test && !Counts(p)) {
        if (use_parent) {
          if (const base::Bgra* parent = ci.ParentPixel(dx + i, dy + j)) {
            d[i].b = parent->b;
            d[i].g = parent->g;
            d[i].r = parent->r;
          }
        }
        continue;
      }
      // E.g. transparency 50 and alpha 200 give N = 50 and weight 50 * 200 / 100 = 100.
      const int weight = t > 0 ? N * p.a / 100 : p.a;
      Mix(d[i], ColourOf(p, tone), weight);
      // Destination alpha only grows, and only when no transparency is asked.
      if (t == 0) d[i].a = std::max(d[i].a, p.a);
    }
  }

  if (!reflected) return;
  const int bottom = dy + h;
  // E.g. h = 20, destination height 100 and bottom 40 give min(9, 59) = 9 mirrored rows.
  const int H = std::min(h / 2 - 1, dst.height() - bottom - 1);
  if (H <= 0) return;
  int f = 255;
  // H > 0 needs h of at least 4, so this never divides by zero; for h above 255 the step is 0 and
  // f stays 255.
  const int fall = 255 / h;
  for (int r = 1; r <= H; ++r) {
    const int row = bottom + r, srow = sy + h - r - 1;
    if (row < 0 || row >= dst.height() || srow < 0) break;
    const base::Bgra* s = src.row(srow) + sx;
    base::Bgra* d = dst.row(row) + dx;
    for (int i = 0; i < w; ++i) {
      const base::Bgra& p = s[i];
      if (!Counts(p)) continue;
      int weight = tone.on ? p.a * (H - r) / H / 4 : p.a * (H - r) / H * f / 512;
      if (t > 0) weight = weight * N / 100;
      Mix(d[i], ColourOf(p, tone), weight);
    }
    f -= fall;
  }
}

}  // namespace paint
