// Drawing on the screen DC, as the outline move draws its rectangle with R2_NOT: it shows on
// the headless screen over the windows, lets clicks through, and drawn a second time it gives
// the screen back as it was.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using ScreenDrawing = UserTest;

void DrawOutline(const RECT& r) {
  HDC screen = GetDC(nullptr);
  SetROP2(screen, R2_NOT);
  SelectObject(screen, GetStockObject(NULL_BRUSH));
  const POINT outline[] = {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1},
                           {r.left, r.top}};
  Polyline(screen, outline, 5);
  ReleaseDC(nullptr, screen);
}

base::Bgra Inverse(base::Bgra c) { return base::Bgra{std::uint8_t(~c.b), std::uint8_t(~c.g), std::uint8_t(~c.r), 255}; }

TEST_F(ScreenDrawing, AnOutlineDrawnTwiceWithRNotLeavesTheScreenAsItWas) {
  HWND form = TopLevel({100, 100, 400, 300});
  user::PumpMessages();
  const base::Surface32 before = display_.Screenshot();
  const std::size_t windows = display_.StackingOrder().size();
  const RECT outline{150, 120, 350, 280};  // inside the form, and its corner pixels too

  DrawOutline(outline);
  user::PumpMessages();
  const base::Surface32 drawn = display_.Screenshot();
  struct Probe {
    POINT at;
    bool on_outline;
  };
  const Probe probes[] = {{{150, 120}, true}, {{349, 120}, true}, {{349, 279}, true}, {{150, 200}, true},
                          {{250, 279}, true}, {{151, 121}, false}, {{250, 200}, false}, {{50, 50}, false}};
  for (const Probe& p : probes) {
    const base::Bgra was = before.At(p.at.x, p.at.y);
    EXPECT_EQ(drawn.At(p.at.x, p.at.y), p.on_outline ? Inverse(was) : was) << p.at.x << "," << p.at.y;
  }
  // The form still gets the clicks where the outline lies over it.
  EXPECT_EQ(display_.WindowAt(POINT{150, 200}), user::BackendWindow(form));
  // The window's own pixels are untouched; a screen DC taken now sees the outline.
  base::Surface32 own;
  ASSERT_TRUE(user::CaptureWindow(form, &own));
  EXPECT_EQ(own.At(50, 20), before.At(150, 120));
  HDC screen = GetDC(nullptr);
  const base::Bgra inverted = Inverse(before.At(150, 120));
  EXPECT_EQ(GetPixel(screen, 150, 120), RGB(inverted.r, inverted.g, inverted.b));
  ReleaseDC(nullptr, screen);

  DrawOutline(outline);
  user::PumpMessages();
  const base::Surface32 after = display_.Screenshot();
  EXPECT_TRUE(std::equal(after.pixels().begin(), after.pixels().end(), before.pixels().begin()));
  EXPECT_EQ(display_.StackingOrder().size(), windows);  // nothing left over on the screen
}

TEST_F(ScreenDrawing, AnOutlineFollowsAMovingRectangleAndLeavesNoTrail) {
  TopLevel({100, 100, 400, 300});
  user::PumpMessages();
  const base::Surface32 before = display_.Screenshot();
  // The outline mode erases the old rectangle and draws the new one at each step.
  RECT at{120, 110, 220, 190};
  DrawOutline(at);
  for (int step = 0; step < 5; ++step) {
    DrawOutline(at);
    OffsetRect(&at, 120, 70);  // off the form, and partly off the screen at the end
    DrawOutline(at);
    user::PumpMessages();
  }
  DrawOutline(at);
  user::PumpMessages();
  const base::Surface32 after = display_.Screenshot();
  EXPECT_TRUE(std::equal(after.pixels().begin(), after.pixels().end(), before.pixels().begin()));
}

}  // namespace
}  // namespace usertest
