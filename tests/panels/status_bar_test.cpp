// The skinned status bar: panel places, dividers, texts in the skin's colours, the size grip.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/application.h"
#include "skin/controls/panels/status_bar.h"
#include "skin/controls/panels/status_bar_layout.h"
#include "tests/panels/panels_fixture.h"

namespace panelstest {
namespace {

using namespace skincontrols;

TEST(StatusBarLayout, PanelsDividersTextAndGrip) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> widths;
    bool simple, grip;
    std::vector<RECT> want;
  };
  const Case cases[] = {
      // The program's bar: the last panel ends where the grip begins.
      {"hint and date", 1274, 32, {1130, 150}, false, true, {{1, 1, 1129, 31}, {1131, 1, 1255, 31}}},
      {"no grip", 1274, 32, {1130, 150}, false, false, {{1, 1, 1129, 31}, {1131, 1, 1273, 31}}},
      {"simple", 300, 20, {100, 50}, true, true, {{1, 2, 298, 18}}},
      {"no panels", 300, 20, {}, false, true, {{1, 2, 298, 18}}},
      {"negative width", 300, 20, {-5, 40, 10}, false, false, {{1, 1, -1, 19}, {1, 1, 39, 19}, {41, 1, 299, 19}}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatusPanelRects(c.width, c.height, c.widths, c.simple, c.grip), c.want) << c.what;

  EXPECT_EQ(StatusDividerRect(RECT{1, 1, 1129, 31}, 32, 0, 0), (RECT{1127, 1, 1129, 31}));
  EXPECT_EQ(StatusDividerRect(RECT{1, 1, 1129, 31}, 32, 3, 3), (RECT{1125, 1, 1131, 31}));
  EXPECT_EQ(StatusTextRect(RECT{1, 1, 1129, 31}), (RECT{4, 2, 1124, 29}));
  EXPECT_EQ(StatusGripRect(1274, 32, 0, 12, 12), (RECT{1262, 20, 1274, 32}));
  EXPECT_EQ(StatusGripRect(1274, 32, 2, 12, 12), (RECT{1260, 18, 1272, 30}));
}

class StatusBarTest : public PanelsTest {
 protected:
  TsStatusBar* Bar(RECT b = {0, 240, 400, 270}) {
    auto* bar = Make<TsStatusBar>(form_, "bar", b);
    bar->SetAlign(alNone);
    bar->Font().SetName("Tahoma");
    bar->Font().SetHeight(-16);
    TStatusPanel& first = bar->Panels().Add();
    first.SetWidth(150);
    TStatusPanel& second = bar->Panels().Add();
    second.SetWidth(100);
    second.SetAlignment(taCenter);
    return bar;
  }
  // Pixels mostly of the text colour (red, anti-aliased over the blue) in columns [x0, x1) of
  // the bar on the screen.
  int Red(const base::Surface32& screen, const TControl* bar, int x0, int x1) {
    const POINT at = InForm(bar);
    int n = 0;
    for (int y = 0; y < bar->Height(); ++y)
      for (int x = x0; x < x1; ++x) {
        const base::Bgra p = screen.At(at.x + x, at.y + y);
        n += p.r > 128 && p.g < 64;
      }
    return n;
  }
};

const base::Bgra kBlue{0xFF, 0, 0, 0xFF};

TEST_F(StatusBarTest, PanelsDividerAndTextInTheSkinsColours) {
  StartForm();
  TsStatusBar* bar = Bar();
  bar->Panels()[0].SetText("Hint");
  End();
  const base::Surface32 screen = Screen();
  const POINT at = InForm(bar);
  EXPECT_EQ(screen.At(at.x + 100, at.y + 2), kBlue);
  EXPECT_GT(Red(screen, bar, 0, 149), 10);
  EXPECT_EQ(Red(screen, bar, 150, 400), 0);
  // The divider: 4 wide (2 + 2 border widths), its middle one left of panel 0's right edge
  // (149), so columns 146 to 149; its sides come from the master (blue 7), its centre (none
  // drawn) shows the bar.
  const RECT d = StatusDividerRect(bar->PanelRects()[0], bar->Height(), 2, 2);
  EXPECT_EQ(d, (RECT{146, 1, 150, 29}));
  for (const int x : {146, 147, 148, 149}) {
    const base::Bgra p = screen.At(at.x + x, at.y + 10);
    EXPECT_EQ(p.b, 7) << x;
    EXPECT_GE(p.r, 40) << x;
    EXPECT_LT(p.r, 46) << x;
  }
  EXPECT_EQ(screen.At(at.x + 145, at.y + 10), kBlue);
  EXPECT_EQ(screen.At(at.x + 150, at.y + 10), kBlue);
  // Only one divider: none at the last panel's edge.
  EXPECT_EQ(screen.At(at.x + 247, at.y + 10), kBlue);

  // A new text repaints the bar: panel 1 shows it too, centred.
  bar->Panels()[1].SetText("x");
  Pump();
  const base::Surface32 after = Screen();
  EXPECT_GT(Red(after, bar, 151, 400), 0);
  EXPECT_EQ(Red(after, bar, 151, 190), 0);
}

TEST_F(StatusBarTest, LongTextEndsInAnEllipsisInsideItsPanel) {
  StartForm();
  TsStatusBar* bar = Bar();
  bar->Panels()[0].SetText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  End();
  const base::Surface32 screen = Screen();
  const RECT text = StatusTextRect(bar->PanelRects()[0]);
  EXPECT_EQ(Red(screen, bar, text.right, 400), 0);
  EXPECT_GT(Red(screen, bar, text.right - 12, text.right), 0);
}

TEST_F(StatusBarTest, GripOfTheSkinAtTheBottomRightInsideTheBorderEvenOnAFixedWindow) {
  StartForm();
  TsStatusBar* bar = Bar();
  TsStatusBar* framed = Bar(RECT{0, 160, 400, 196});
  framed->SetName("framed");
  framed->SetBorderWidth(3);
  TsStatusBar* without = Bar(RECT{0, 200, 400, 230});
  without->SetName("without");
  without->SetSizeGrip(false);
  End();
  ASSERT_EQ(form_->BorderStyle(), bsNone);  // a window that cannot be resized
  const base::Surface32 screen = Screen();
  // The grip is the master's 8 x 8 piece at (48, 16): (r 48 + i, g 16 + j, b 7), its corner
  // at the bar's bottom-right inside the border (window coordinates of the form).
  const struct {
    TsStatusBar* bar;
    POINT corner;
  } cases[] = {{bar, {400, 270}}, {framed, {397, 193}}};
  for (const auto& c : cases) {
    for (const POINT p : {POINT{0, 0}, POINT{7, 7}, POINT{3, 5}})
      EXPECT_EQ(screen.At(c.corner.x - 8 + p.x, c.corner.y - 8 + p.y),
                (base::Bgra{7, std::uint8_t(16 + p.y), std::uint8_t(48 + p.x), 0xFF}))
          << c.bar->Name() << " " << p.x << "," << p.y;
  }
  // The border shows the bar's picture, not the platform's face.
  EXPECT_EQ(screen.At(1, 161), kBlue);
  EXPECT_EQ(screen.At(200, 194), kBlue);
  const POINT w = InForm(without);
  EXPECT_EQ(screen.At(w.x + 395, w.y + 25), kBlue);
}

TEST_F(StatusBarTest, SimpleModeShowsOneTextAndNoDivider) {
  StartForm();
  TsStatusBar* bar = Bar();
  bar->Panels()[1].SetText("date");
  End();
  bar->SetSimplePanel(true);
  bar->SetSimpleText("Hint");
  Pump();
  const base::Surface32 screen = Screen();
  const POINT at = InForm(bar);
  EXPECT_GT(Red(screen, bar, 0, 100), 10);
  EXPECT_EQ(Red(screen, bar, 150, 400), 0);  // panel 1's text is not shown
  for (const int x : {146, 147, 148, 149}) EXPECT_EQ(screen.At(at.x + x, at.y + 10), kBlue) << x;
}

// With a panel frame in the skin every panel gets it, and there are no dividers.
TEST_F(StatusBarTest, PanelFrameOfTheSkinReplacesTheDividers) {
  std::string options(kOptions);
  options.insert(options.find("[DIVIDER]"), "STATUSPANELMASK=^0000^0024^0006^0030^0002^0002^0002^0002^1^0^0^0\n");
  StartForm(options);
  TsStatusBar* bar = Bar();
  End();
  ASSERT_GE(manager_->CurrentSkin()->GetMaskIndex(bar->SkinData().SkinIndex, "STATUSPANELMASK"), 0);
  const base::Surface32 screen = Screen();
  const POINT at = InForm(bar);
  const std::vector<RECT> panels = bar->PanelRects();
  ASSERT_EQ(panels.size(), 2u);
  for (const RECT& r : panels) {
    // The frame's top-left corner: the master's pixel (0, 24); its centre is not drawn.
    EXPECT_EQ(screen.At(at.x + r.left, at.y + r.top), (base::Bgra{7, 24, 0, 0xFF})) << r.left;
    EXPECT_EQ(screen.At(at.x + (r.left + r.right) / 2, at.y + 12), kBlue) << r.left;
  }
  // No divider beside panel 0's frame.
  EXPECT_EQ(screen.At(at.x + panels[0].right + 1, at.y + 12), kBlue);
}

TEST_F(StatusBarTest, AutoHintShowsTheHintInPanelZero) {
  StartForm();
  TsStatusBar* bar = Bar();
  bar->SetAutoHint(true);
  End();
  EXPECT_EQ(Red(Screen(), bar, 0, 149), 0);
  ASSERT_TRUE(bar->ExecuteHint("Hint"));
  Pump();
  EXPECT_GT(Red(Screen(), bar, 0, 149), 10);
}

}  // namespace
}  // namespace panelstest
