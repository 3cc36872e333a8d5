// The simple controls: label sizing and layout, image placement, panel bevels, buttons.
#include "platform/framework/button.h"
#include "platform/framework/image.h"
#include "platform/framework/label.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Builds a RECT from an origin and a size, so R(379, 3, 91, 91) is {379, 3, 470, 94}; the expected
// rectangles below read as position plus size.
RECT R(int left, int top, int width, int height) { return RECT{left, top, left + width, top + height}; }

// Worked cases: 1280x900 into 1211x863 is limited by width, so the height becomes 900*1211/1280 ≈
// 851.5 and 851 is expected. A 91x91 icon centred in 850x97 gets left (850-91)/2 = 379 and top
// (97-91)/2 = 3. 100x50 stretched proportionally into 200x200 doubles to 200x100, centred at top
// 50. An unscaled 40x30 centred in 100x100 sits at (30, 35). An empty 0x0 picture with stretch
// fills the whole control.
TEST(ImagePlacement, StretchProportionalAndCenterRules) {
  const struct {
    SIZE picture, control;
    bool stretch, proportional, center;
    RECT expected;
  } cases[] = {
      // The background picture, scaled down from the top-left with its aspect kept.
      {{1280, 900}, {1211, 863}, false, true, false, R(0, 0, 1211, 851)},
      // A type icon smaller than its place: proportional never scales up; centred.
      {{91, 91}, {850, 97}, false, true, true, R(379, 3, 91, 91)},
      {{100, 50}, {200, 200}, true, false, false, R(0, 0, 200, 200)},
      {{100, 50}, {200, 200}, true, true, true, R(0, 50, 200, 100)},
      {{50, 100}, {200, 200}, true, true, true, R(50, 0, 100, 200)},
      {{40, 30}, {100, 100}, false, false, false, R(0, 0, 40, 30)},
      {{40, 30}, {100, 100}, false, false, true, R(30, 35, 40, 30)},
      {{0, 0}, {100, 100}, true, true, false, R(0, 0, 100, 100)},
  };
  // The streamed sizes name the failing case, since the case array has no labels.
  for (const auto& c : cases)
    EXPECT_EQ(TImage::DestRect(c.picture, c.control, c.stretch, c.proportional, c.center), c.expected)
        << c.picture.cx << "x" << c.picture.cy << " in " << c.control.cx << "x" << c.control.cy;
}

class SimpleControlsTest : public FrameworkTest {};

TEST_F(SimpleControlsTest, AutoSizedLabelFollowsItsTextAndKeepsItsAnchor) {
  TForm* form = NewForm(RECT{0, 0, 400, 200});
  auto* label = new TLabel(form);
  label->SetParent(form);
  // The width of 50 is only a start: with auto-size on, each caption change resizes the label.
  label->SetBounds(300, 10, 50, 17);
  label->SetCaption("Контактный телефон:");
  const int long_width = label->Width();
  EXPECT_GT(long_width, 60);
  // A shorter caption must shrink the width while the left edge stays at 300, because left
  // justification anchors the left side.
  label->SetCaption("Тел.");
  EXPECT_LT(label->Width(), long_width);
  EXPECT_EQ(label->Left(), 300);
  // Right-justified: the right edge stays.
  const int right = label->Left() + label->Width();
  label->SetAlignment(taRightJustify);
  label->SetCaption("Контактный телефон:");
  EXPECT_EQ(label->Left() + label->Width(), right);
  // Word-wrapped: the width stays and the height grows with the lines.
  label->SetWordWrap(true);
  label->SetWidth(60);
  label->SetCaption("Разделы экспозиции музея");
  EXPECT_EQ(label->Width(), 60);
  // A negative font height is the character height in pixels, so the absolute value is taken.
  // Three or more lines' worth is required, because the caption cannot fit in 60 pixels on two
  // lines.
  const int one_line = label->Font().Height() < 0 ? -label->Font().Height() : label->Font().Height();
  EXPECT_GT(label->Height(), one_line * 2);
  // Fixed size: nothing moves.
  label->SetAutoSize(false);
  label->SetBounds(15, 30, 850, 50);
  label->SetCaption("x");
  EXPECT_EQ(label->BoundsRect(), R(15, 30, 850, 50));
}

TEST_F(SimpleControlsTest, LabelDrawsItsCaptionCentredInItsLayout) {
  TForm* form = NewForm(RECT{0, 0, 400, 200}, clWhite);
  auto* label = new TLabel(form);
  label->SetParent(form);
  label->SetAutoSize(false);
  label->SetBounds(0, 0, 400, 100);
  label->SetAlignment(taCenter);
  label->SetLayout(tlCenter);
  label->Font().SetHeight(-19);
  label->Font().SetColor(clBlack);
  label->SetCaption("WWWW");
  ShowAndPump(form);
  // Ink only in the middle band, none near the edges.
  const base::Surface32 screen = display_.Screenshot();
  // Reports whether any pixel in the half-open rectangle [x0,x1)×[y0,y1) differs from the white
  // form colour.
  auto ink_in = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (screen.At(x, y) != Bgr(RGB(255, 255, 255))) return true;
    return false;
  };
  // The label fills 400x100, so centred text lies around (200, 50); ink is expected in the band
  // around that point and none in the top, left or bottom strips.
  EXPECT_TRUE(ink_in(150, 35, 250, 65));
  EXPECT_FALSE(ink_in(0, 0, 400, 25));
  EXPECT_FALSE(ink_in(0, 0, 120, 100));
  EXPECT_FALSE(ink_in(0, 75, 400, 100));
}

TEST_F(SimpleControlsTest, RaisedPanelHasALightTopLeftAndADarkBottomRight) {
  TForm* form = NewForm(RECT{0, 0, 200, 100}, clWhite);
  auto* panel = new TPanel(form);
  panel->SetBounds(10, 10, 100, 50);
  panel->SetParent(form);
  ShowAndPump(form);
  // The panel spans x 10..109 and y 10..59. Its edge pixels carry the raised bevel, and the
  // interior point (50, 30) shows the face colour.
  EXPECT_EQ(Pixel(10, 30), Bgr(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(Pixel(50, 10), Bgr(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(Pixel(109, 30), Bgr(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(Pixel(50, 59), Bgr(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(Pixel(50, 30), Bgr(GetSysColor(COLOR_BTNFACE)));
  // Lowering the outer bevel swaps the colours, so the left edge turns to shadow after the repaint
  // that Pump lets run.
  panel->SetBevelOuter(bvLowered);
  Pump();
  EXPECT_EQ(Pixel(10, 30), Bgr(GetSysColor(COLOR_BTNSHADOW)));
}

TEST_F(SimpleControlsTest, ImageClickRaisesOnClick) {
  TForm* form = NewForm(RECT{0, 0, 200, 100}, clWhite);
  auto* image = new TImage(form);
  image->SetBounds(20, 20, 60, 40);
  image->SetParent(form);
  int clicks = 0;
  image->OnClick = [&](TObject*) { ++clicks; };
  ShowAndPump(form);
  display_.InjectClick(CenterOf(image));
  Pump();
  EXPECT_EQ(clicks, 1);
  // A press on the image released elsewhere is no click.
  display_.InjectButtonDown(CenterOf(image));
  display_.InjectButtonUp(POINT{150, 80});
  Pump();
  EXPECT_EQ(clicks, 1);
}

TEST_F(SimpleControlsTest, BitBtnPaintsItsFaceAndClicks) {
  TForm* form = NewForm(RECT{0, 0, 300, 200}, clWhite);
  auto* button = new TBitBtn(form);
  button->SetBounds(20, 20, 100, 131);
  // The CRLF splits the caption into two lines inside the tall button.
  button->SetCaption("Развернуть/\r\nсвернуть");
  button->SetParent(form);
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  ShowAndPump(form);
  EXPECT_EQ(Pixel(25, 30), Bgr(GetSysColor(COLOR_BTNFACE)));
  bool ink = false;
  const base::Surface32 screen = display_.Screenshot();
  // Any pixel in the middle region that is not the face colour shows that the caption was drawn.
  for (int y = 60; y < 110 && !ink; ++y)
    for (int x = 30; x < 110 && !ink; ++x) ink = screen.At(x, y) != Bgr(GetSysColor(COLOR_BTNFACE));
  EXPECT_TRUE(ink);
  display_.InjectClick(CenterOf(button));
  Pump();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace fwtest
