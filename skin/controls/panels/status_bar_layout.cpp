/*
 * Computes a skinned status bar's rectangles from its size and panel widths alone, so painting and
 * PanelRects share one layout.
 */
#include "skin/controls/panels/status_bar_layout.h"

#include <algorithm>

namespace skincontrols {

// Example: bar 200 x 20, widths {50, 60, 40}, with grip: usable 182, raw rectangles (0, 0, 50,
// 20), (50, 0, 110, 20), (110, 0, 182, 20), shrunk to (1, 1, 49, 19), (51, 1, 109, 19), (111, 1,
// 181, 19).
std::vector<RECT> StatusPanelRects(int width, int height, std::span<const int> widths, bool simple, bool size_grip) {
  std::vector<RECT> out;
  const auto shrunk = [](RECT r) { return RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; };
  if (simple || widths.empty()) {
    out.push_back(shrunk(RECT{0, 1, width - 1, height - 1}));
    return out;
  }
  const int usable = width - (size_grip ? kStatusGripWidth : 0);
  int left = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    const bool last = i + 1 == widths.size();
    const int right = last ? usable : left + std::max(0, widths[i]);
    out.push_back(shrunk(RECT{left, 0, right, height}));
    left = right;
  }
  return out;
}

// Example: panel right 49, frame borders 1 + 1, bar 20 high gives w 2, middle 48, (47, 1, 49, 19).
RECT StatusDividerRect(const RECT& panel, int bar_height, int frame_left, int frame_right) {
  const int w = std::max(2, frame_left + frame_right);
  const int middle = panel.right - 1;
  const int left = middle - w / 2;
  return RECT{left, 1, left + w, 1 + std::max(0, bar_height - 2)};
}

RECT StatusTextRect(const RECT& panel) {
  return RECT{panel.left + 1 + 2, panel.top + 1, panel.right - 1 - 4, panel.bottom - 1 - 1};
}

RECT StatusGripRect(int width, int height, int border_width, int grip_width, int grip_height) {
  const int right = width - border_width, bottom = height - border_width;
  return RECT{right - grip_width, bottom - grip_height, right, bottom};
}

}  // namespace skincontrols
