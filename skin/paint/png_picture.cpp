#include "skin/paint/png_picture.h"

#include <algorithm>

#include "skin/paint/picture_decoders.h"
#include "skin/paint/stretch.h"

namespace paint {

const PictureFormat& PngPictureFormat() {
  static const PictureFormat format{"png", "Portable network graphics (Mosaic)", &DecodePng};
  return format;
}

void DrawPicture(base::Surface32& canvas, const RECT& rect, const base::Surface32& picture) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (w <= 0 || h <= 0 || picture.empty()) return;
  base::Surface32 scaled;
  const base::Surface32* source = &picture;
  if (w != picture.width() || h != picture.height()) {
    StretchNearest(picture, scaled, w, h);
    if (scaled.empty()) return;
    source = &scaled;
  }
  const int x0 = std::max<int>(rect.left, 0), y0 = std::max<int>(rect.top, 0);
  const int x1 = std::min<int>(rect.right, canvas.width()), y1 = std::min<int>(rect.bottom, canvas.height());
  for (int y = y0; y < y1; ++y) {
    const base::Bgra* s = source->row(y - rect.top) + (x0 - rect.left);
    base::Bgra* d = canvas.row(y) + x0;
    for (int x = 0; x < x1 - x0; ++x) {
      const unsigned a = s[x].a, inv = 255 - a;
      d[x].b = std::uint8_t((s[x].b * a + d[x].b * inv + 127) / 255);
      d[x].g = std::uint8_t((s[x].g * a + d[x].g * inv + 127) / 255);
      d[x].r = std::uint8_t((s[x].r * a + d[x].r * inv + 127) / 255);
      d[x].a = std::uint8_t(a + (d[x].a * inv + 127) / 255);
    }
  }
}

}  // namespace paint
