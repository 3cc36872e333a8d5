#pragma once
// Snapping a moved form to edges: its left edge to a target's left edge or its right edge to
// the target's right edge, its top or bottom edge likewise, whenever the distance is at most
// `buffer` pixels. Targets are tried in order until both axes have snapped.
#include <vector>

#include "platform/base/win32_types.h"

namespace skinforms {

// The snapped top-left corner of `rect` (screen coordinates).
POINT SnapToTargets(const RECT& rect, const std::vector<RECT>& targets, int buffer);

// The targets of a form: the strips of the work area left of, above, right of and below each
// other form, then the work area itself.
std::vector<RECT> SnapTargets(const RECT& work_area, const std::vector<RECT>& other_forms);

// Which of `others` touch `rect` edge to edge: a top on its bottom, a left on its right, or the
// reverse, with the sides overlapping. Their indexes, in order.
std::vector<int> TouchingEdgeToEdge(const RECT& rect, const std::vector<RECT>& others);

}  // namespace skinforms
