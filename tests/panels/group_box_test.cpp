// The skinned group box: its caption geometry, and the strip above its frame showing the parent.
#include <gtest/gtest.h>

#include "skin/controls/panels/group_box.h"
#include "skin/controls/panels/panel.h"
#include "tests/panels/panels_fixture.h"

namespace panelstest {
namespace {

using namespace skincontrols;

// Each case's TopRect ends at half the caption height, rounded down, below the top margin: 27 div
// 2 = 13, 17 div 2 = 8, and with margin top 4, 4 + 8 = 12.
TEST(GroupBoxGeometry, CaptionPlacesAndTheStripAboveTheFrame) {
  struct Case {
    const char* what;
    GroupBoxLayoutInput in;
    int caption_height;
    RECT caption, top;
  };
  // Builds a layout input from the few fields a case varies; the offset, margin and fixed caption
  // width default to none.
  const auto input = [](int width, int letter, int text, TCaptionLayout layout, int y_offset = 0,
                        TsMargin margin = {}, int fixed = 0) {
    GroupBoxLayoutInput in;
    in.BoxWidth = width;
    in.LetterHeight = letter;
    in.TextWidth = text;
    in.Layout = layout;
    in.CaptionYOffset = y_offset;
    in.Margin = margin;
    in.CaptionWidth = fixed;
    return in;
  };
  // Centred places the 50-pixel text at (200 - 50) / 2 = 75. Right with margins ends it at 200 -
  // 10 - 6 = 184. Text wider than the box is clamped to {0, 39}.
  const Case cases[] = {
      // The card's header box: no caption, a 23-pixel "W": (23 + 2 + 2) div 2 = 13.
      {"empty caption", input(877, 23, 0, TCaptionLayout::clTopLeft), 27, {5, 0, 7, 27}, {0, 0, 877, 13}},
      {"tiny letters", input(100, 2, 30, TCaptionLayout::clTopLeft), 8, {6, 0, 36, 8}, {0, 0, 100, 4}},
      {"centred", input(200, 13, 50, TCaptionLayout::clTopCenter), 17, {75, 0, 125, 17}, {0, 0, 200, 8}},
      {"right with margins", input(200, 13, 50, TCaptionLayout::clTopRight, 0, {3, 4, 10, 0}), 17, {134, 4, 184, 21},
       {0, 0, 200, 12}},
      {"wider than the box", input(40, 13, 90, TCaptionLayout::clTopCenter), 17, {0, 0, 39, 17}, {0, 0, 40, 8}},
      {"negative offset", input(200, 13, 50, TCaptionLayout::clTopLeft, -4), 13, {6, -4, 56, 13}, {0, 0, 200, 6}},
      {"fixed width", input(200, 13, 50, TCaptionLayout::clTopLeft, 3, {}, 80), 20, {6, 0, 86, 20}, {0, 0, 200, 10}},
  };
  for (const Case& c : cases) {
    const GroupBoxGeometry g = ComputeGroupBoxGeometry(c.in);
    EXPECT_EQ(g.CaptionHeight, c.caption_height) << c.what;
    EXPECT_EQ(g.CaptionRect, c.caption) << c.what;
    EXPECT_EQ(g.TopRect, c.top) << c.what;
  }
}

// The outer panel sits at the form's origin, so a form-window pixel (x, y) shows the tiled master
// there: red x mod 64, green y mod 32, blue 7.
base::Bgra Texture(int x, int y) { return base::Bgra{7, std::uint8_t(y % 32), std::uint8_t(x % 64), 0xFF}; }

TEST_F(PanelsTest, GroupBoxFrameStartsBelowAStripThatShowsTheParent) {
  StartForm();
  auto* outer = Make<TsPanel>(form_, "outer", RECT{0, 0, 400, 260});
  outer->SkinData().SetSkinSection("TEXTURED");
  auto* box = Make<TsGroupBox>(outer, "box", RECT{10, 20, 210, 120});
  box->Font().SetName("Tahoma");
  // The font height sets the caption's letter height, and with it how tall the strip above the
  // frame is.
  box->Font().SetHeight(-19);
  auto* clear = Make<TsGroupBox>(outer, "clear", RECT{220, 130, 380, 250});
  // CLEARBOX is see-through, so the whole of this box shows the outer texture.
  clear->SkinData().SetSkinSection("CLEARBOX");
  End();

  // The strip's height in box coordinates; rows below it belong to the frame.
  const int strip = box->Geometry().TopRect.bottom;
  // Leaves room for sampling the strip's last row, strip - 1, apart from its first.
  ASSERT_GT(strip, 4);
  const base::Surface32 screen = Screen();
  const base::Bgra green{0, 0xFF, 0, 0xFF};
  // Box pixels are offset by the box's place (10, 20) in the outer panel.
  for (const POINT p : {POINT{0, 0}, POINT{50, strip - 1}, POINT{199, 2}})
    EXPECT_EQ(screen.At(10 + p.x, 20 + p.y), Texture(10 + p.x, 20 + p.y)) << p.x << "," << p.y;
  // The GROUPBOX section's colour is pure green, beginning exactly at row strip.
  for (const POINT p : {POINT{0, strip}, POINT{100, 60}, POINT{199, 99}})
    EXPECT_EQ(screen.At(10 + p.x, 20 + p.y), green) << p.x << "," << p.y;
  // A see-through section continues the texture all over.
  for (const POINT p : {POINT{0, 0}, POINT{80, 60}, POINT{159, 119}})
    EXPECT_EQ(screen.At(220 + p.x, 130 + p.y), Texture(220 + p.x, 130 + p.y)) << p.x << "," << p.y;
}

// A caption sits on the see-through caption section in the box's font colour (the caption
// section takes its parent's), inside the caption rectangle only.
TEST_F(PanelsTest, GroupBoxCaptionInTheBoxsFontColour) {
  StartForm();
  auto* outer = Make<TsPanel>(form_, "outer", RECT{0, 0, 400, 260});
  outer->SkinData().SetSkinSection("TEXTURED");
  auto* box = Make<TsGroupBox>(outer, "box", RECT{10, 20, 310, 140});
  box->Font().SetHeight(-24);
  box->SetCaption("WWW");
  End();
  const GroupBoxGeometry g = box->Geometry();
  // A caption rectangle this wide is needed for the inside count to reach 20 pixels.
  ASSERT_GT(g.CaptionRect.right - g.CaptionRect.left, 20);
  const base::Surface32 screen = Screen();
  int inside = 0, outside = 0;
  for (int y = 0; y < box->Height(); ++y)
    for (int x = 0; x < box->Width(); ++x) {
      // The texture's blue is always 7 and the frame is green, so pure black can only come from
      // the caption's font colour.
      const bool black = screen.At(10 + x, 20 + y) == base::Bgra{0, 0, 0, 0xFF};
      const POINT p{x, y};
      (PtInRect(&g.CaptionRect, p) ? inside : outside) += black;
    }
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);
}

// A see-through panel on the box continues the box's picture: the strip's texture above the
// frame's start, the box's green below.
TEST_F(PanelsTest, ChildOfAGroupBoxTakesTheBoxsPictureAtItsPlace) {
  StartForm();
  auto* outer = Make<TsPanel>(form_, "outer", RECT{0, 0, 400, 260});
  outer->SkinData().SetSkinSection("TEXTURED");
  auto* box = Make<TsGroupBox>(outer, "box", RECT{10, 20, 210, 120});
  // Without an outer bevel the child is see-through, and its top row lies in the box's strip.
  auto* clear = Make<TsPanel>(box, "clear", RECT{30, 0, 90, 40});
  clear->SetBevelOuter(bvNone);
  End();
  const int strip = box->Geometry().TopRect.bottom;
  // Keeps the boundary inside the 40-pixel-tall child, so the child shows both the texture and the
  // green.
  ASSERT_GT(strip, 2);
  ASSERT_LT(strip, 40);
  const base::Surface32 screen = Screen();
  const POINT at = InForm(clear);
  // The child's place is the box's (10, 20) plus its own (30, 0).
  EXPECT_EQ(at.x, 40);
  EXPECT_EQ(at.y, 20);
  EXPECT_EQ(screen.At(at.x, at.y), Texture(40, 20));
  // Column 59 is the child's last one (width 60), on the strip's last row.
  EXPECT_EQ(screen.At(at.x + 59, at.y + strip - 1), Texture(40 + 59, 20 + strip - 1));
  EXPECT_EQ(screen.At(at.x + 5, at.y + strip), (base::Bgra{0, 0xFF, 0, 0xFF}));
}

}  // namespace
}  // namespace panelstest
