/*
 * Rectangle arithmetic for docking a dragged form, without any state. SnapTargets builds candidate
 * rectangles from the work area and the other forms, SnapToTargets picks on each axis the first
 * target edge within `buffer`, and TouchingEdgeToEdge finds the forms lying flush against a
 * rectangle.
 */
#include "skin/forms/frame_snap.h"

#include <cstdlib>

namespace skinforms {

POINT SnapToTargets(const RECT& rect, const std::vector<RECT>& targets, int buffer) {
  POINT at{rect.left, rect.top};
  bool snapped_x = false, snapped_y = false;
  for (const RECT& t : targets) {
    if (snapped_x && snapped_y) break;
    if (!snapped_x) {
      // The left edge is tried before the right edge of the same target: left 103 against a
      // target's 100 with a buffer of 10 gives x = 100.
      if (std::abs(rect.left - t.left) <= buffer) {
        at.x = t.left;
        snapped_x = true;
      } else if (std::abs(rect.right - t.right) <= buffer) {
        // The width is kept: a 200-pixel form snapping to a right edge at 800 gets x = 600.
        at.x = t.right - rect.Width();
        snapped_x = true;
      }
    }
    if (!snapped_y) {
      if (std::abs(rect.top - t.top) <= buffer) {
        at.y = t.top;
        snapped_y = true;
      } else if (std::abs(rect.bottom - t.bottom) <= buffer) {
        at.y = t.bottom - rect.Height();
        snapped_y = true;
      }
    }
  }
  return at;
}

std::vector<RECT> SnapTargets(const RECT& work, const std::vector<RECT>& others) {
  std::vector<RECT> out;
  for (const RECT& r : others) {
    // Snapping to the right edge of this strip puts the form flush against the other form's left
    // side; the next three strips do the same for its top, right and bottom sides.
    out.push_back(RECT{work.left, work.top, r.left, work.bottom});
    out.push_back(RECT{work.left, work.top, work.right, r.top});
    out.push_back(RECT{r.right, work.top, work.right, work.bottom});
    out.push_back(RECT{work.left, r.bottom, work.right, work.bottom});
  }
  // The work area comes last, so the edges of the other forms win when both are within reach.
  out.push_back(work);
  return out;
}

std::vector<int> TouchingEdgeToEdge(const RECT& rect, const std::vector<RECT>& others) {
  std::vector<int> touching;
  for (int i = 0; i < int(others.size()); ++i) {
    const RECT& o = others[std::size_t(i)];
    const bool across = o.left < rect.right && rect.left < o.right;  // the horizontal sides overlap
    const bool along = o.top < rect.bottom && rect.top < o.bottom;   // the vertical sides overlap
    // The edges must be exactly equal and the sides must overlap strictly, so forms that meet only
    // at a corner do not count as touching.
    if ((across && (o.top == rect.bottom || o.bottom == rect.top)) || (along && (o.left == rect.right || o.right == rect.left)))
      touching.push_back(i);
  }
  return touching;
}

}  // namespace skinforms
