#pragma once
// Where a skinned status bar puts its panels, dividers, texts and size grip. Pure geometry.
#include <span>
#include <vector>

#include "platform/base/win32_types.h"

namespace skincontrols {

// The width the size grip takes from the last panel.
inline constexpr int kStatusGripWidth = 18;

// Panel rectangles of a bar `width` x `height`, each shrunk by 1 on every side. Simple (also
// with no widths): one panel (0, 1, width - 1, height - 1) before shrinking. Otherwise panel i
// from the sum of the widths before it to that sum plus its width, the last one to the usable
// width (width, less kStatusGripWidth with the grip), over the full height. Negative widths
// count as 0.
std::vector<RECT> StatusPanelRects(int width, int height, std::span<const int> widths, bool simple, bool size_grip);

// The divider at a panel's right edge: max(2, the divider frame's left + right border widths)
// wide, bar height - 2 high, at y = 1, its middle one pixel left of the panel's right edge.
RECT StatusDividerRect(const RECT& panel, int bar_height, int frame_left, int frame_right);

// A panel's text: the panel shrunk by 1, then its bottom up by 1, left in by 2, right in by 4.
RECT StatusTextRect(const RECT& panel);

// The grip picture's place: at the bar's bottom-right corner inside BorderWidth.
RECT StatusGripRect(int width, int height, int border_width, int grip_width, int grip_height);

}  // namespace skincontrols
