// The layout of the caption buttons, the system rules and the hit test, on plain records.
#include <gtest/gtest.h>

#include "skin/forms/frame_paint.h"
#include "skin/forms/frame_snap.h"
#include "skin/forms/title_buttons.h"

namespace formstest {
namespace {

using namespace skinforms;

// Frame metrics of a tool window with a 3-pixel border and a 23-pixel caption. The client starts
// below both, so with the defaults it is {3, 26, 397, 297}. Tests that later change border or
// caption leave this client as it is.
FrameMetrics Tool(int width = 400, int height = 300) {
  FrameMetrics m;
  m.window = SIZE{width, height};
  m.border = 3;
  m.caption = 23;
  m.client = RECT{3, 26, width - 3, height - 3};
  return m;
}

// Every glyph is present and every button is 16 x 16, with bi_right 3 at the right end and
// bi_space 2 between buttons. The expected positions in the layout tests below are sums of these
// numbers.
ButtonSkin Glyphs16() {
  ButtonSkin s;
  s.close_glyph = s.max_glyph = s.min_glyph = s.help_glyph = 1;
  s.close_width = s.max_width = s.min_width = s.help_width = 16;
  s.height = 16;
  s.bi_right = 3;
  s.bi_space = 2;
  return s;
}

// One row per form kind: style, icons and state go in, and the seven flags RulesOf must set come
// out. By the table, tool windows and dialogs show only close, and a form without biSystemMenu
// shows no button but keeps its size grip. Maximising a sizeable form leaves its buttons but takes
// away enabled_move.
TEST(SystemRules, WhatEachBorderStyleOffers) {
  struct Case {
    const char* name;
    TFormBorderStyle style;
    TBorderIcons icons;
    TWindowState state;
    bool close, max, min, restore, size, max_enabled, move_enabled;
  };
  const TBorderIcons all{biSystemMenu, biMinimize, biMaximize};
  const Case cases[] = {
      {"tool window", bsToolWindow, all, wsNormal, true, false, false, false, false, false, true},
      {"sizeable", bsSizeable, all, wsNormal, true, true, true, true, true, true, true},
      {"sizeable, maximised", bsSizeable, all, wsMaximized, true, true, true, true, true, true, false},
      {"single without maximise", bsSingle, {biSystemMenu, biMinimize}, wsNormal, true, false, true, true, true, false,
       true},
      {"dialog", bsDialog, all, wsNormal, true, false, false, false, false, false, true},
      {"no system menu", bsSizeable, {}, wsNormal, false, false, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    FormTraits t;
    t.border_style = c.style;
    t.icons = c.icons;
    t.state = c.state;
    const SystemRules r = RulesOf(t);
    EXPECT_EQ(r.visible_close, c.close) << c.name;
    EXPECT_EQ(r.visible_max, c.max) << c.name;
    EXPECT_EQ(r.visible_min, c.min) << c.name;
    EXPECT_EQ(r.visible_restore, c.restore) << c.name;
    EXPECT_EQ(r.visible_size, c.size) << c.name;
    EXPECT_EQ(r.enabled_max, c.max_enabled) << c.name;
    EXPECT_EQ(r.enabled_move, c.move_enabled) << c.name;
  }
}

TEST(TitleLayout, ToolWindowCloseEndsNinePixelsFromTheRight) {
  FormTraits t;
  t.border_style = bsToolWindow;
  const TitleLayout l = LayOutButtons(RulesOf(t), Glyphs16(), Tool(), {});
  // width - BIRIGHT 3 - max(4, frame 3) - 2 for small buttons; top = VCenter 12 - 16 div 2.
  EXPECT_EQ(l.close.rect, (RECT{400 - 9 - 16, 4, 400 - 9, 20}));
  EXPECT_FALSE(l.max.Shown());
  EXPECT_FALSE(l.min.Shown());
  EXPECT_FALSE(l.help.Shown());
}

// With border 4, close ends at 400 - 3 - 4 = 393, and each further button sits 16 + 2 to the left
// of the one before. Help keeps an extra 6-pixel gap past min, so its right edge is 393 - 54 - 6 =
// 333. The user button ends 2 + 6 left of help, keeps its spec's width of 20 and answers
// kUserButtonHit.
TEST(TitleLayout, BigButtonsAreSpacedAndHelpAndUserButtonsKeepTheirGaps) {
  FormTraits t;
  t.border_style = bsSizeable;
  t.icons = {biSystemMenu, biMinimize, biMaximize, biHelp};
  FrameMetrics m = Tool();
  m.border = 4;
  m.caption = 22;
  const TitleLayout l = LayOutButtons(RulesOf(t), Glyphs16(), m, {UserButtonSpec{20, true, true}});
  const int x0 = 400 - 3 - 4;
  EXPECT_EQ(l.close.rect.right, x0);
  EXPECT_EQ(l.max.rect.right, x0 - 16 - 2);
  EXPECT_EQ(l.min.rect.right, x0 - 2 * (16 + 2));
  EXPECT_EQ(l.help.rect.right, x0 - 3 * (16 + 2) - 6);
  ASSERT_EQ(l.user.size(), 1u);
  EXPECT_EQ(l.user[0].rect.right, l.help.rect.left - 2 - 6);
  EXPECT_EQ(l.user[0].rect.Width(), 20);
  EXPECT_EQ(l.user[0].hit, kUserButtonHit);
}

// An empty ButtonSkin has no glyphs and no sizes, yet the close record still gets a
// kDefaultButtonSize square rather than an empty rect.
TEST(TitleLayout, ButtonsWithoutGlyphsStillTakeTheirRoom) {
  FormTraits t;
  t.border_style = bsToolWindow;
  const TitleLayout l = LayOutButtons(RulesOf(t), ButtonSkin{}, Tool(), {});
  EXPECT_EQ(l.close.rect.Width(), kDefaultButtonSize);
  EXPECT_EQ(l.close.rect.Height(), kDefaultButtonSize);
}

// Close is disabled through the traits, and max by editing the laid-out record, so HitTest reads
// enabled from the layout. Disabled standard buttons, and a user button built with its last flag
// false, answer HTCAPTION instead of a button code. The enabled min button still answers
// HTMINBUTTON.
TEST(TitleHitTest, DisabledButtonsAnswerTheCaptionAndDisabledUserButtonsFallThrough) {
  FormTraits t;
  t.border_style = bsSingle;
  t.icons = {biSystemMenu, biMinimize, biMaximize};
  t.close_enabled = false;
  FrameMetrics m = Tool();
  TitleLayout l = LayOutButtons(RulesOf(t), Glyphs16(), m, {UserButtonSpec{16, true, false}});
  l.max.enabled = false;
  const auto centre = [](const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; };
  const RECT none{};
  EXPECT_EQ(HitTest(centre(l.close.rect), l, m, none, false, none), HTCAPTION);
  EXPECT_EQ(HitTest(centre(l.max.rect), l, m, none, false, none), HTCAPTION);
  EXPECT_EQ(HitTest(centre(l.min.rect), l, m, none, false, none), HTMINBUTTON);
  EXPECT_EQ(HitTest(centre(l.user[0].rect), l, m, none, false, none), HTCAPTION);
}

// A 400 x 300 window with a 4-pixel border and no buttons. Corners give the diagonal codes and
// points inside the border give edge codes. y = 12 lies in the caption, the middle is client, and
// x = 400, one past the last column, is outside the window.
TEST(TitleHitTest, EdgesOfASizingFrame) {
  FrameMetrics m = Tool();
  m.border = 4;
  const TitleLayout l;
  const RECT none{};
  struct Case {
    POINT p;
    int hit;
  };
  const Case cases[] = {{{0, 0}, HTTOPLEFT},     {{399, 0}, HTTOPRIGHT},   {{0, 299}, HTBOTTOMLEFT},
                        {{399, 299}, HTBOTTOMRIGHT}, {{200, 1}, HTTOP},     {{200, 297}, HTBOTTOM},
                        {{2, 150}, HTLEFT},      {{397, 150}, HTRIGHT},    {{200, 12}, HTCAPTION},
                        {{200, 150}, HTCLIENT},  {{400, 150}, HTNOWHERE}};
  for (const Case& c : cases) EXPECT_EQ(HitTest(c.p, l, m, none, true, none), c.hit) << c.p.x << "," << c.p.y;
  // Maximised, the frame lies off the screen: no sizing there.
  m.maximised = true;
  EXPECT_NE(HitTest({2, 150}, l, m, none, true, none), HTLEFT);
}

TEST(CaptionText, CentredShortLongAndAligned) {
  FrameMetrics m = Tool(400, 300);
  FrameLook look;
  look.buttons_width = 40;  // room ends at 400 - 40 - 12 = 348
  look.align = CaptionAlign::Centre;
  struct Case {
    const char* name;
    CaptionAlign align;
    int width;
    RECT expected_h;  // left, right
  };
  const Case cases[] = {
      {"centred", CaptionAlign::Centre, 100, {3 + (394 - 100) / 2, 0, 3 + (394 - 100) / 2 + 100, 0}},
      {"centred, longer than the room", CaptionAlign::Centre, 1000, {7, 0, 348, 0}},
      {"left", CaptionAlign::Left, 100, {7, 0, 107, 0}},
      {"right", CaptionAlign::Right, 100, {248, 0, 348, 0}},
      {"left, longer than the room", CaptionAlign::Left, 1000, {7, 0, 348, 0}},
  };
  for (const Case& c : cases) {
    look.align = c.align;
    const RECT r = CaptionTextRect(m, look, c.width, 14);
    EXPECT_EQ(r.left, c.expected_h.left) << c.name;
    EXPECT_EQ(r.right, c.expected_h.right) << c.name;
    EXPECT_EQ(r.top, 12 - 7) << c.name;
  }
}

}  // namespace
}  // namespace formstest

namespace formstest {
namespace {

// The work area alone supplies the targets, and SnapToTargets with a buffer of 10 returns the
// snapped top-left. An edge at most 10 away moves onto its target from either side, so 8 and -6
// both go to 0, while 11 stays. Right and bottom edges snap too: 995 becomes 1000, which puts the
// left at 800.
TEST(FrameSnap, EdgesWithinTheBufferSnap) {
  using skinforms::SnapTargets;
  using skinforms::SnapToTargets;
  const RECT work{0, 0, 1000, 700};
  const std::vector<RECT> alone = SnapTargets(work, {});
  struct Case {
    const char* name;
    RECT rect;
    POINT expected;
  };
  const Case cases[] = {
      {"left and top within 10", {8, 10, 208, 110}, {0, 0}},
      {"left 11 away stays", {11, 50, 211, 150}, {11, 50}},
      {"right and bottom", {795, 595, 995, 695}, {800, 600}},
      {"negative distances snap too", {-6, 300, 194, 400}, {0, 300}},
  };
  for (const Case& c : cases) EXPECT_EQ(SnapToTargets(c.rect, alone, 10), c.expected) << c.name;
  // Beside another form: the left edge snaps to the other form's right edge.
  const std::vector<RECT> beside = SnapTargets(work, {RECT{100, 100, 400, 400}});
  // Left edge 405 is 5 from the other form's right edge 400. The top, 300, is more than 10 from
  // every target and stays.
  EXPECT_EQ(SnapToTargets(RECT{405, 300, 505, 380}, beside, 10), (POINT{400, 300}));
}

}  // namespace
}  // namespace formstest
