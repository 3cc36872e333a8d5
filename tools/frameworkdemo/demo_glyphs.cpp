#include "tools/frameworkdemo/demo_glyphs.h"

namespace demo {

void DrawMagnifier(TBitmap& bitmap) {
  constexpr int kSize = 16;
  base::Surface32 pixels(kSize, kSize);
  const base::Bgra ring{60, 50, 40, 255};
  const base::Bgra lens{250, 236, 214, 255};
  const base::Bgra handle{30, 60, 120, 255};
  // Squared distances from the lens centre (6, 6), in pixels: inside 4 is glass, 4..5.5 is rim.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int dx = x - 6, dy = y - 6;
      const int d2 = dx * dx + dy * dy;
      base::Bgra c{};
      if (d2 <= 16) c = lens;
      else if (d2 <= 30) c = ring;
      // The handle: a band two pixels wide along the diagonal below the rim.
      if (x >= 9 && y >= 9 && x <= 14 && y <= 14 && (x - y >= -1 && x - y <= 1)) c = handle;
      pixels.row(y)[x] = c;
    }
  }
  bitmap.SetSurface(std::move(pixels));
  bitmap.SetTransparent(true);
}

}  // namespace demo
