/*
 * Alpha-composites a straight-alpha picture over part of a 32-bit canvas, scaling it with
 * nearest-neighbour sampling to fill the rectangle. Destination pixels outside the canvas are
 * skipped but keep their place in the scaling, so a clipped draw shows the same pixels as an
 * unclipped one.
 */
#include "platform/gdi/picture_blend.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace gdi {
namespace {

// The source index for destination index i of n when m source pixels span n: the pixel under
// the destination pixel's centre.
int NearestSource(long long i, long long n, long long m) { return int(((2 * i + 1) * m) / (2 * n)); }

}  // namespace

void BlendPicture(base::Surface32& canvas, const RECT& rect, const base::Surface32& picture) {
  // Width and height are taken in 64 bits because right - left of two ints can overflow int.
  const long long w = static_cast<long long>(rect.right) - rect.left;
  const long long h = static_cast<long long>(rect.bottom) - rect.top;
  if (w <= 0 || h <= 0 || picture.empty()) return;
  const int x0 = std::max<int>(rect.left, 0), y0 = std::max<int>(rect.top, 0);
  const int x1 = std::min<int>(rect.right, canvas.width()), y1 = std::min<int>(rect.bottom, canvas.height());
  if (x0 >= x1 || y0 >= y1) return;
  std::vector<int> columns(std::size_t(x1 - x0));
  // The source column depends only on x, so it is worked out once per column rather than once per
  // pixel. Example: 4 destination columns over 2 source columns give 0, 0, 1, 1.
  for (int x = x0; x < x1; ++x) columns[std::size_t(x - x0)] = NearestSource(x - rect.left, w, picture.width());
  for (int y = y0; y < y1; ++y) {
    const base::Bgra* s = picture.row(NearestSource(y - rect.top, h, picture.height()));
    base::Bgra* d = canvas.row(y) + x0;
    for (int x = 0; x < x1 - x0; ++x) {
      const base::Bgra p = s[columns[std::size_t(x)]];
      const unsigned a = p.a, inv = 255 - a;
      // Adding 127 before dividing by 255 rounds to nearest: a = 128 blending 255 onto 0 gives
      // (32640 + 127) / 255 = 128.
      d[x].b = std::uint8_t((p.b * a + d[x].b * inv + 127) / 255);
      d[x].g = std::uint8_t((p.g * a + d[x].g * inv + 127) / 255);
      d[x].r = std::uint8_t((p.r * a + d[x].r * inv + 127) / 255);
      // An opaque canvas stays opaque: with a = 128, 128 + (255 * 127 + 127) / 255 = 128 + 127 =
      // 255.
      d[x].a = std::uint8_t(a + (d[x].a * inv + 127) / 255);
    }
  }
}

}  // namespace gdi
