#pragma once
// Where a skinned group box puts its caption and where its frame starts.
#include "platform/base/win32_types.h"

namespace skincontrols {

enum class TCaptionLayout { clTopLeft, clTopCenter, clTopRight };

struct TsMargin {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

struct GroupBoxLayoutInput {
  int BoxWidth = 0;
  int LetterHeight = 0;  // height of "W" in the box's font
  int TextWidth = 0;     // the caption's width in that font
  int CaptionYOffset = 0;
  int CaptionWidth = 0;  // 0: the text's width
  TsMargin Margin;
  TCaptionLayout Layout = TCaptionLayout::clTopLeft;
  int BevelWidth = 1;
  bool RightToLeft = false;
};

struct GroupBoxGeometry {
  int CaptionHeight = 0;
  RECT CaptionRect{};
  RECT TopRect{};  // the strip above the frame, which shows the parent
};

// Text height max(4, LetterHeight) + 2; CaptionHeight = text height + CaptionYOffset + 2;
// the caption rectangle from Margin.Top down CaptionHeight (its top alone moved up by a negative
// offset), CaptionWidth (or the text's) wide, placed by the layout: centred, Margin.Left + 6 from
// the left (right under right-to-left reading), or Margin.Right + 6 from the right; never left
// of 0 nor right of BoxWidth - 1, and widened by BevelWidth on both sides when narrower than
// twice BevelWidth. TopRect = (0, 0, BoxWidth, CaptionHeight div 2 + Margin.Top).
GroupBoxGeometry ComputeGroupBoxGeometry(const GroupBoxLayoutInput& in);

}  // namespace skincontrols
