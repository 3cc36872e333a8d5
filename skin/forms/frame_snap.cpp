#include "skin/forms/frame_snap.h"

#include <cstdlib>

namespace skinforms {

POINT SnapToTargets(const RECT& rect, const std::vector<RECT>& targets, int buffer) {
  POINT at{rect.left, rect.top};
  bool snapped_x = false, snapped_y = false;
  for (const RECT& t : targets) {
    if (snapped_x && snapped_y) break;
    if (!snapped_x) {
      if (std::abs(rect.left - t.left) <= buffer) {
        at.x = t.left;
        snapped_x = true;
      } else if (std::abs(rect.right - t.right) <= buffer) {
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
    out.push_back(RECT{work.left, work.top, r.left, work.bottom});
    out.push_back(RECT{work.left, work.top, work.right, r.top});
    out.push_back(RECT{r.right, work.top, work.right, work.bottom});
    out.push_back(RECT{work.left, r.bottom, work.right, work.bottom});
  }
  out.push_back(work);
  return out;
}

}  // namespace skinforms
