/*
 * Pure arithmetic turning font metrics, margins, layout and bevel width into the caption rectangle
 * and the height of the strip above the frame.
 */
#include "skin/controls/panels/group_box_geometry.h"

#include <algorithm>

namespace skincontrols {

GroupBoxGeometry ComputeGroupBoxGeometry(const GroupBoxLayoutInput& in) {
  GroupBoxGeometry g;
  // Example: LetterHeight 13 and offset 0 give text height 15, CaptionHeight 17 and a strip 8 +
  // Margin.Top high.
  const int text_height = std::max(4, in.LetterHeight) + 2;
  g.CaptionHeight = text_height + in.CaptionYOffset + 2;
  g.CaptionRect.top = in.Margin.Top;
  g.CaptionRect.bottom = in.Margin.Top + g.CaptionHeight;
  if (in.CaptionYOffset < 0) g.CaptionRect.top += in.CaptionYOffset;
  const int width = in.CaptionWidth > 0 ? in.CaptionWidth : in.TextWidth;
  int left = 0;
  // Right-to-left reading swaps the left and right layouts.
  const bool from_left = in.Layout == TCaptionLayout::clTopLeft ? !in.RightToLeft
                         : in.Layout == TCaptionLayout::clTopRight ? in.RightToLeft
                                                                    : false;
  if (in.Layout == TCaptionLayout::clTopCenter)
    left = (in.BoxWidth - width) / 2;
  else if (from_left)
    left = in.Margin.Left + 6;
  else
    left = in.BoxWidth - width - in.Margin.Right - 6;
  left = std::max(left, 0);
  int right = std::min(left + width, in.BoxWidth - 1);
  // A caption narrower than two bevels is widened by one bevel each side: width 0, bevel 1 gives
  // right - left = 2.
  if (right - left < 2 * in.BevelWidth) {
    left -= in.BevelWidth;
    right += in.BevelWidth;
  }
  g.CaptionRect.left = left;
  g.CaptionRect.right = right;
  g.TopRect = RECT{0, 0, in.BoxWidth, g.CaptionHeight / 2 + in.Margin.Top};
  return g;
}

}  // namespace skincontrols
