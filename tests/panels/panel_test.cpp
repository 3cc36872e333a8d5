// Skinned panels on the headless display: the section over the parent's picture, the cache
// children take their background from, and the caption.
#include <gtest/gtest.h>

#include <functional>

#include "skin/controls/panels/panel.h"
#include "skin/data/engine_delivery.h"
#include "tests/panels/panels_fixture.h"

namespace panelstest {
namespace {

using namespace skindata;
using skincontrols::TsPanel;

// The textured panel's own pixel at (x, y) of its window: the master, tiled from its corner.
base::Bgra Texture(int x, int y) { return base::Bgra{7, std::uint8_t(y % 32), std::uint8_t(x % 64), 0xFF}; }

TEST_F(PanelsTest, SeeThroughPanelsContinueTheParentsTexture) {
  StartForm();
  auto* outer = Make<TsPanel>(form_, "outer", RECT{10, 10, 330, 250});
  outer->SkinData().SetSkinSection("TEXTURED");
  // Bevel none gives the see-through section without naming it.
  auto* clear = Make<TsPanel>(outer, "clear", RECT{20, 30, 120, 90});
  clear->SetBevelOuter(bvNone);
  auto* half = Make<TsPanel>(outer, "half", RECT{150, 100, 250, 170});
  half->SkinData().SetSkinSection("HALF");
  auto* plain = Make<TsPanel>(outer, "plain", RECT{150, 20, 200, 60});
  End();

  EXPECT_EQ(clear->SkinData().SkinIndex, manager_->CurrentSkin()->GetSkinIndex("TRANSPARENT"));
  EXPECT_EQ(plain->SkinData().SkinIndex, manager_->CurrentSkin()->GetSkinIndex("PANEL"));
  const base::Surface32 screen = Screen();
  // What each inner panel shows at its pixel (i, j), from the outer panel's texture t there.
  struct Case {
    TsPanel* panel;
    base::Bgra (*expect)(base::Bgra t);
  };
  const Case cases[] = {
      {clear, [](base::Bgra t) { return t; }},
      // Black mixed in with the parent weighing 50 * 255 / 100 = 127.
      {half, [](base::Bgra t) {
         return base::Bgra{std::uint8_t(t.b * 127 >> 8), std::uint8_t(t.g * 127 >> 8), std::uint8_t(t.r * 127 >> 8), 0xFF};
       }},
      {plain, [](base::Bgra) { return base::Bgra{0x40, 0x40, 0x40, 0xFF}; }},
  };
  for (const Case& c : cases) {
    const POINT at = InForm(c.panel);
    for (const POINT p : {POINT{0, 0}, POINT{7, 3}, POINT{c.panel->Width() - 1, c.panel->Height() - 1}, POINT{40, 25}}) {
      const base::Bgra t = Texture(c.panel->Left() + p.x, c.panel->Top() + p.y);
      const base::Bgra got = screen.At(at.x + p.x, at.y + p.y);
      EXPECT_TRUE(Near(got, c.expect(t))) << c.panel->Name() << " at " << p.x << "," << p.y << ": " << int(got.r) << ","
                                          << int(got.g) << "," << int(got.b);
    }
  }
  // The outer panel's own pixels beside them are its texture.
  const POINT o = InForm(outer);
  EXPECT_EQ(screen.At(o.x + 5, o.y + 200), Texture(5, 200));
}

// Children sit in client coordinates while the cache spans the window: a framed panel hands
// its children the cache at the client area's place (the frame's width), not at the bevels'.
TEST_F(PanelsTest, ChildOfAFramedPanelGetsThePieceAtItsPlace) {
  StartForm();
  auto* outer = Make<TsPanel>(form_, "outer", RECT{10, 10, 250, 200});
  outer->SkinData().SetSkinSection("TEXTURED");
  outer->SetBorderStyle(bsSingle);
  outer->SetBevelWidth(3);
  auto* clear = Make<TsPanel>(outer, "clear", RECT{20, 30, 100, 80});
  clear->SetBevelOuter(bvNone);
  End();

  paint::TacBGInfo info;
  outer->Perform(SM_ALPHACMD, AC_GETBG_HI, reinterpret_cast<LPARAM>(&info));
  ASSERT_EQ(info.BgType, paint::TacBGType::btCache);
  EXPECT_EQ(info.Offset.x, 1);
  EXPECT_EQ(info.Offset.y, 1);
  const base::Surface32 screen = Screen();
  const POINT at = InForm(clear);
  for (const POINT p : {POINT{0, 0}, POINT{5, 9}, POINT{79, 49}}) {
    // Window pixel of the outer panel under the child: frame 1 + child place + p.
    const base::Bgra want = Texture(1 + 20 + p.x, 1 + 30 + p.y);
    EXPECT_EQ(outer->SkinData().FCacheBmp()->Surface().At(1 + 20 + p.x, 1 + 30 + p.y), want);
    EXPECT_EQ(screen.At(at.x + p.x, at.y + p.y), want) << p.x << "," << p.y;
  }
}

TEST_F(PanelsTest, SectionFollowsTheOuterBevelAndItsChange) {
  StartForm();
  auto* p = Make<TsPanel>(form_, "p", RECT{0, 0, 50, 50});
  End();
  const Skin& skin = *manager_->CurrentSkin();
  const struct {
    TBevelCut bevel;
    const char* section;
  } cases[] = {{bvLowered, "PANEL_LOW"}, {bvNone, "TRANSPARENT"}, {bvSpace, "GROUPBOX"}, {bvRaised, "PANEL"}};
  for (const auto& c : cases) {
    p->SetBevelOuter(c.bevel);
    EXPECT_EQ(p->SkinData().SkinIndex, skin.GetSkinIndex(c.section)) << c.section;
  }
}

TEST_F(PanelsTest, CaptionIsWrittenInTheSectionsFontColour) {
  StartForm();
  auto* p = Make<TsPanel>(form_, "p", RECT{0, 0, 200, 60});
  p->Font().SetHeight(-30);
  p->SetCaption("WWW");
  End();
  const base::Surface32 screen = Screen();
  int white = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) white += screen.At(x, y) == base::Bgra{0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_GT(white, 20);  // the PANEL section's white on its dark grey
  EXPECT_EQ(screen.At(2, 2), (base::Bgra{0x40, 0x40, 0x40, 0xFF}));
  p->SetCaption("");
  Pump();
  EXPECT_EQ(Screen().At(100, 30), (base::Bgra{0x40, 0x40, 0x40, 0xFF}));
}

// The cache is made again only when something marked the background changed; OnPaint runs
// once per filling, on the cache's canvas.
TEST_F(PanelsTest, CacheIsRefilledOnlyWhenTheBackgroundChanged) {
  StartForm();
  auto* outer = Make<TsPanel>(form_, "outer", RECT{0, 0, 300, 200});
  outer->SkinData().SetSkinSection("TEXTURED");
  auto* p = Make<TsPanel>(outer, "p", RECT{10, 10, 110, 60});
  p->SetBevelOuter(bvNone);  // see-through: a move changes what it shows
  int fillings = 0;
  p->OnPaint = [&](TsPanel*, TCanvas& canvas) {
    ++fillings;
    EXPECT_EQ(canvas.Handle(), p->SkinData().FCacheBmp()->Canvas().Handle());
  };
  End();
  ASSERT_GE(fillings, 1);
  const struct {
    const char* what;
    std::function<void()> act;
    bool refills;
  } cases[] = {
      {"repaint", [&] { p->Invalidate(); }, false},
      {"child asks for its background", [&] {
         paint::TacBGInfo info;
         p->Perform(SM_ALPHACMD, AC_GETBG_HI, reinterpret_cast<LPARAM>(&info));
       }, false},
      {"caption", [&] { p->SetCaption("x"); }, true},
      {"size", [&] { p->SetBounds(10, 10, 120, 60); }, true},
      {"move", [&] { p->SetBounds(20, 10, 120, 60); }, true},
      {"marked changed", [&] { p->Perform(SM_ALPHACMD, AC_SETBGCHANGED_HI, 0); p->Invalidate(); }, true},
  };
  for (const auto& c : cases) {
    const int before = fillings;
    c.act();
    Pump();
    EXPECT_EQ(fillings - before, c.refills ? 1 : 0) << c.what;
  }
  // After the move the panel shows the texture at its new place.
  EXPECT_EQ(Screen().At(20, 10), Texture(20, 10));
}

}  // namespace
}  // namespace panelstest

namespace panelstest {
namespace {

// The skin colours the panel's picture and its Color, not its font: a ParentFont child keeps the
// text colour the layout gave, also when the panel is shown later, and a ParentColor child that
// fills its rectangle matches the panel.
TEST_F(PanelsTest, ShowingTakesTheSectionsColourButNotItsFontColour) {
  StartForm();
  auto* shown = Make<skincontrols::TsPanel>(form_, "shown", RECT{0, 0, 100, 50});
  auto* later = Make<skincontrols::TsPanel>(form_, "later", RECT{0, 60, 100, 110});
  later->SetVisible(false);
  for (skincontrols::TsPanel* p : {shown, later}) {
    p->Font().SetColor(clMaroon);
    p->SetColor(clYellow);
  }
  auto* label = Make<TLabel>(later, "label", RECT{5, 5, 50, 20});
  End();
  later->SetVisible(true);
  Pump();
  for (skincontrols::TsPanel* p : {shown, later}) {
    EXPECT_EQ(p->Font().Color(), clMaroon) << p->Name();
    EXPECT_EQ(p->Color(), TColor(0x404040)) << p->Name();
  }
  EXPECT_EQ(label->Font().Color(), clMaroon);
  EXPECT_EQ(label->Color(), TColor(0x404040));
  EXPECT_EQ(Screen().At(50, 90), (base::Bgra{0x40, 0x40, 0x40, 0xFF}));  // painted from the skin
}

}  // namespace
}  // namespace panelstest
