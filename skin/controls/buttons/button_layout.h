#pragma once
// Where a button's glyph and caption go: pure arithmetic on sizes, shared by the skinned face
// and the standard one. Divisions truncate toward zero (a caption wider than the button gives
// negative margins, which must round toward zero as well).
#include "platform/base/win32_types.h"
#include "platform/framework/button.h"
#include "platform/framework/control.h"
#include "platform/framework/panel.h"

namespace skinbuttons {

struct ButtonLayoutInput {
  RECT Client{};           // the area laid out in (the client rectangle)
  SIZE Glyph{};            // 0 x 0: no glyph
  SIZE Text{};             // 0 x 0: no caption
  TButtonLayout Layout = blGlyphLeft;
  TAlignment Alignment = taCenter;
  int Margin = -1;         // -1: automatic
  int Spacing = 4;         // below 0: automatic
  bool RightToLeft = false;  // swaps glyph left and glyph right
  TVerticalAlignment VerticalAlignment = taVerticalCenter;
};

struct ButtonLayoutResult {
  POINT GlyphPos{};
  RECT TextBounds{};
};

// The layout table:
//  - left/right layouts centre glyph and text vertically ((CS.h - h + 1) / 2), top/bottom ones
//    horizontally; no glyph or no text: Spacing 0;
//  - margin m: Margin -1 with Spacing < 0 splits the room in three ((CS - G - T) / 3, Spacing = m);
//    Margin -1 with Spacing >= 0 centres the block ((CS - (G + Spacing + T) + 1) / 2) when
//    vertically centred and horizontally centred, else 2; a given Margin is m, and a negative
//    Spacing then becomes ((CS - Margin - G) - T) / 2;
//  - placement by layout and alignment along the layout axis, then both moved by the client's
//    origin;
//  - top or bottom vertical alignment moves glyph and text to b = max(0, Margin) from that edge.
ButtonLayoutResult CalcButtonLayout(const ButtonLayoutInput& in);

// The width a caption is measured in: 0 without a caption (or when hidden), else the button's
// width - 2 * Margin, less glyph width + Spacing for left/right layouts with a glyph.
int MaxCaptionWidth(int button_width, int margin, int spacing, SIZE glyph, TButtonLayout layout, bool has_caption);

}  // namespace skinbuttons
