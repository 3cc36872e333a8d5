/*
 * Size and position arithmetic for a picture inside a control; ImageDisplaySize's result is what
 * ImageDrawPos centres.
 */
#include "skin/controls/images/image_geometry.h"

#include <cmath>

namespace skincontrols {
namespace {

// Nearest integer, halves to even (the default rounding mode).
int RoundEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

SIZE ImageDisplaySize(SIZE source, SIZE control, bool stretch, bool proportional, bool reflected) {
  if (!stretch || source.cx <= 0 || source.cy <= 0) return source;
  // Integer division: a 100-high control leaves h = 66 with reflected.
  const int h = reflected ? control.cy * 2 / 3 : control.cy;
  const int w = control.cx;
  if (!proportional) return SIZE{w, h};
  const double r = double(source.cx) / double(source.cy);
  SIZE out;
  // Landscape sources fit the width first, others the height, then fall back to the other side.
  // Source 200x100 in a 100x90 control: r = 2 gives (100, 50), and 50 fits in 90.
  if (source.cx > source.cy) {
    out = SIZE{w, RoundEven(w / r)};
    if (out.cy > h) out = SIZE{RoundEven(r * h), h};
  } else {
    out = SIZE{RoundEven(r * h), h};
    if (out.cx > w) out = SIZE{w, RoundEven(w / r)};
  }
  return out;
}

POINT ImageDrawPos(SIZE display, SIZE control, bool center, bool stretch, bool proportional, bool full_size) {
  if (!center || (stretch && !proportional)) return POINT{0, 0};
  const int extra = full_size ? display.cy / 2 : 0;
  return POINT{(control.cx - display.cx) / 2, (control.cy - display.cy - extra) / 2};
}

}  // namespace skincontrols
