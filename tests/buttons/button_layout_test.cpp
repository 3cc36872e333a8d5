// The glyph-and-caption layout and the state decision: tables of hand-computed cases.
#include <gtest/gtest.h>

#include "skin/controls/buttons/button_layout.h"
#include "skin/controls/buttons/button_state.h"

namespace buttontest {
namespace {

using namespace skinbuttons;

// Pairs a layout input with the expected glyph top-left corner and caption rectangle. Both are in
// the coordinates of the client rectangle's parent, so shifting the client by (5, 7) shifts both
// results by the same amount.
struct LayoutCase {
  const char* name;
  ButtonLayoutInput in;
  POINT glyph;
  RECT text;
};

// Defaults are glyph left, centred, automatic margin (-1), spacing 4, vertically centred and left
// to right, so a case only spells out arguments up to the last one it changes.
ButtonLayoutInput In(RECT client, SIZE g, SIZE t, TButtonLayout layout = blGlyphLeft, TAlignment a = taCenter,
                     int margin = -1, int spacing = 4, TVerticalAlignment va = taVerticalCenter, bool rtl = false) {
  ButtonLayoutInput in;
  in.Client = client;
  in.Glyph = g;
  in.Text = t;
  in.Layout = layout;
  in.Alignment = a;
  in.Margin = margin;
  in.Spacing = spacing;
  in.VerticalAlignment = va;
  in.RightToLeft = rtl;
  return in;
}

// Each case is checked by hand: for "glyph left, centred" the block is 16 + 4 + 50 = 70 wide, so
// the glyph starts at (120 - 70) / 2 = 25 and the caption at 25 + 16 + 4 = 45 to 95; vertically
// the glyph sits at (40 - 16) / 2 = 12 and the caption at (40 - 14) / 2 = 13. For "glyph above"
// the stack is 16 + 4 + 14 = 34 high, so the glyph y is (60 - 34) / 2 = 13 and the caption top is
// 13 + 16 + 4 = 33.
TEST(CalcButtonLayout, PlacesGlyphAndCaptionByTheTable) {
  const LayoutCase cases[] = {
      // The expand button: no glyph, so no spacing; the block centred both ways.
      {"two-line caption", In({0, 0, 100, 131}, {0, 0}, {90, 38}), {5, 66}, {5, 47, 95, 85}},
      {"glyph left, centred", In({0, 0, 120, 40}, {16, 16}, {50, 14}), {25, 12}, {45, 13, 95, 27}},
      {"glyph above", In({0, 0, 80, 60}, {16, 16}, {40, 14}, blGlyphTop), {32, 13}, {20, 33, 60, 47}},
      {"client origin moves both", In({5, 7, 125, 47}, {16, 16}, {50, 14}), {30, 19}, {50, 20, 100, 34}},
      {"right to left swaps the sides", In({0, 0, 120, 40}, {16, 16}, {50, 14}, blGlyphLeft, taCenter, -1, 4,
                                           taVerticalCenter, true),
       {79, 12}, {25, 13, 75, 27}},
      // (120 - 146) / 3 truncates to -8, not -9.
      {"automatic spacing truncates toward zero", In({0, 0, 120, 40}, {16, 16}, {130, 14}, blGlyphLeft, taCenter, -1, -1),
       {-8, 12}, {0, 13, 130, 27}},
      {"top alignment, automatic margin", In({0, 0, 100, 50}, {0, 0}, {40, 14}, blGlyphLeft, taLeftJustify, -1, 4,
                                              taAlignTop),
       {0, 0}, {2, 0, 44, 14}},
      {"glyph below, bottom alignment", In({0, 0, 80, 60}, {16, 16}, {40, 14}, blGlyphBottom, taCenter, 3, 4,
                                           taAlignBottom),
       {32, 41}, {20, 23, 60, 37}},
      {"left justified with a margin", In({0, 0, 120, 40}, {16, 16}, {50, 14}, blGlyphLeft, taLeftJustify, 4),
       {4, 12}, {24, 13, 116, 27}},
  };
  // Each field is compared on its own with the case name attached, so a failure names both the
  // case and the coordinate that went wrong.
  for (const LayoutCase& c : cases) {
    const ButtonLayoutResult r = CalcButtonLayout(c.in);
    EXPECT_EQ(r.GlyphPos.x, c.glyph.x) << c.name;
    EXPECT_EQ(r.GlyphPos.y, c.glyph.y) << c.name;
    EXPECT_EQ(r.TextBounds.left, c.text.left) << c.name;
    EXPECT_EQ(r.TextBounds.top, c.text.top) << c.name;
    EXPECT_EQ(r.TextBounds.right, c.text.right) << c.name;
    EXPECT_EQ(r.TextBounds.bottom, c.text.bottom) << c.name;
  }
}

// Worked values from the table: no glyph gives 100 + 2 = 102; a left glyph takes 16 + 4 from that,
// leaving 82; a top glyph takes no width, leaving 102; a margin of 5 with a right glyph gives 100
// - 2 * 5 - 16 - 4 = 70. No caption gives 0, and 10 - 2 * 20 is below zero, which also gives 0.
TEST(MaxCaptionWidth, AutomaticMarginMeasuresTwoPixelsWiderThanTheButton) {
  struct Case {
    int width, margin, spacing;
    SIZE glyph;
    TButtonLayout layout;
    bool caption;
    int expected;
  };
  const Case cases[] = {
      {100, -1, 4, {0, 0}, blGlyphLeft, true, 102},   {100, -1, 4, {16, 16}, blGlyphLeft, true, 82},
      {100, -1, 4, {16, 16}, blGlyphTop, true, 102},  {100, 5, 4, {16, 16}, blGlyphRight, true, 70},
      {100, -1, 4, {0, 0}, blGlyphLeft, false, 0},    {10, 20, 4, {0, 0}, blGlyphLeft, true, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MaxCaptionWidth(c.width, c.margin, c.spacing, c.glyph, c.layout, c.caption), c.expected)
        << c.width << " " << c.margin;
}

// The cases set the precedence. Pushed wins, but only while the pointer is above, the button is
// pushed by the keyboard, or hover tracking is off. Otherwise a held drag falls back to hot when
// focused and normal when not. Designing cancels the hot look of focus. A default button loses its
// look when another button has focus, and it turns hot when active.
TEST(CurrentButtonState, FollowsThePushedDownActiveDefaultOrder) {
  struct Case {
    const char* name;
    ButtonStateInput in;
    ButtonState expected;
  };
  // Starts each case from a default-constructed input and lets the lambda set only the flags it
  // names; "at rest" uses that default as it stands.
  const auto make = [](auto set) {
    ButtonStateInput in;
    set(in);
    return in;
  };
  const Case cases[] = {
      {"at rest", {}, bsNormal},
      {"pushed under the pointer", make([](auto& i) { i.Pushed = i.MouseAbove = i.LeftButtonHeld = true; }), bsPressed},
      {"pushed by the keyboard", make([](auto& i) { i.Pushed = true; }), bsPressed},
      {"dragged off while held", make([](auto& i) { i.Pushed = i.LeftButtonHeld = true; }), bsNormal},
      {"dragged off while held, focused", make([](auto& i) { i.Pushed = i.LeftButtonHeld = i.Active = true; }), bsHot},
      {"dragged off without hover tracking",
       make([](auto& i) { i.Pushed = i.LeftButtonHeld = i.NoMouseHover = true; }), bsPressed},
      {"down", make([](auto& i) { i.Down = true; }), bsPressed},
      {"active", make([](auto& i) { i.Active = true; }), bsHot},
      {"active while designing", make([](auto& i) { i.Active = i.Designing = true; }), bsNormal},
      {"default", make([](auto& i) { i.Default = true; }), bsDefault},
      {"default, another button focused", make([](auto& i) { i.Default = i.OtherButtonFocused = true; }), bsNormal},
      {"default and active", make([](auto& i) { i.Default = i.Active = true; }), bsHot},
  };
  for (const Case& c : cases) EXPECT_EQ(CurrentButtonState(c.in), c.expected) << c.name;
}

// The second value is how many images the section holds. Default uses image 3 only when there are
// four, and otherwise the hot image 1. Every index is clamped to the last image, e.g. pressed with
// two images gives 1. A section of zero images gives 0.
TEST(PaintState, DefaultShowsHotWithoutAFourthStateAndStatesClampToTheSection) {
  struct Case {
    ButtonState state;
    int states, expected;
  };
  const Case cases[] = {{bsDefault, 3, 1}, {bsDefault, 4, 3}, {bsDefault, 2, 1}, {bsDefault, 1, 0},
                        {bsPressed, 3, 2}, {bsPressed, 2, 1}, {bsHot, 1, 0},     {bsNormal, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(PaintState(c.state, c.states), c.expected) << c.state << " " << c.states;
}

}  // namespace
}  // namespace buttontest
