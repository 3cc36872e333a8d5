#pragma once
// The two rectangle conventions of the pixel operations. Most take a half-open RECT (right
// and bottom one past the last pixel). A few take their rectangle with right and bottom
// inside it; they take an InclusiveRect, a distinct type, so that one kind cannot be passed
// where the other is meant.
#include "platform/base/win32_types.h"

namespace paint {

struct InclusiveRect {
  int left = 0;
  int top = 0;
  int right = 0;   // last column inside
  int bottom = 0;  // last row inside
  friend constexpr bool operator==(const InclusiveRect&, const InclusiveRect&) = default;
};

// A half-open rectangle cut to 0..width x 0..height; empty when nothing is left.
struct Span2D {
  int x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
};

inline Span2D ClipToSize(const RECT& r, int width, int height) {
  Span2D s{r.left > 0 ? r.left : 0, r.top > 0 ? r.top : 0, r.right < width ? r.right : width,
           r.bottom < height ? r.bottom : height};
  return s;
}

}  // namespace paint
