// What the desktop answers the skin engine: the minimise animation setting, composition and
// its change notice, the missing task bar and the minimise target, and the tick count under
// the virtual clock.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using DesktopServices = UserTest;

TEST_F(DesktopServices, TheAnimationSettingRoundTripsAndTellsWhoAsks) {
  HWND form = TopLevel({10, 10, 110, 110});
  ANIMATIONINFO info;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETANIMATION, sizeof info, &info, 0));
  EXPECT_EQ(info.iMinAnimate, 1);  // on, as a fresh desktop has it

  struct Step {
    const char* name;
    UINT action;
    UINT uparam;
    UINT cb_size;
    int value;
    UINT win_ini;
    BOOL result;
    int now;  // the setting afterwards
    int notices;  // WM_SETTINGCHANGE sent
  };
  const Step steps[] = {
      {"off, quietly", SPI_SETANIMATION, sizeof(ANIMATIONINFO), sizeof(ANIMATIONINFO), 0, 0, TRUE, 0, 0},
      {"on, told", SPI_SETANIMATION, sizeof(ANIMATIONINFO), sizeof(ANIMATIONINFO), 5, SPIF_SENDCHANGE, TRUE, 1, 1},
      {"wrong cbSize", SPI_SETANIMATION, sizeof(ANIMATIONINFO), 4, 0, SPIF_SENDCHANGE, FALSE, 1, 0},
      {"wrong uparam", SPI_SETANIMATION, 0, sizeof(ANIMATIONINFO), 0, 0, FALSE, 1, 0},
      {"off, told", SPI_SETANIMATION, sizeof(ANIMATIONINFO), sizeof(ANIMATIONINFO), 0, SPIF_SENDCHANGE | SPIF_UPDATEINIFILE,
       TRUE, 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    TheLog().Clear();
    ANIMATIONINFO set;
    set.cbSize = s.cb_size;
    set.iMinAnimate = s.value;
    EXPECT_EQ(SystemParametersInfo(s.action, s.uparam, &set, s.win_ini), s.result);
    ANIMATIONINFO got;
    got.iMinAnimate = -1;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETANIMATION, sizeof got, &got, 0));
    EXPECT_EQ(got.iMinAnimate, s.now);
    const std::vector<Logged> notices = TheLog().Of(WM_SETTINGCHANGE);
    EXPECT_EQ(int(notices.size()), s.notices);
    for (const Logged& n : notices) {
      EXPECT_EQ(n.hwnd, form);
      EXPECT_EQ(n.wparam, WPARAM(SPI_SETANIMATION));
    }
  }
  ANIMATIONINFO bad;
  bad.cbSize = 0;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETANIMATION, sizeof bad, &bad, 0));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETANIMATION, sizeof bad, nullptr, 0));
}

TEST_F(DesktopServices, ASessionStartsWithTheAnimationOn) {
  ANIMATIONINFO off;
  ASSERT_TRUE(SystemParametersInfo(SPI_SETANIMATION, sizeof off, &off, 0));
  display::HeadlessDisplay other(SIZE{100, 100});
  user::Session next(other);
  ANIMATIONINFO info;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETANIMATION, sizeof info, &info, 0));
  EXPECT_EQ(info.iMinAnimate, 1);
}

TEST_F(DesktopServices, CompositionIsAnsweredAndItsChangeToldToEveryTopLevelWindow) {
  HWND a = TopLevel({10, 10, 110, 110});
  HWND b = TopLevel({200, 10, 300, 110}, WS_POPUP);  // hidden windows are told too
  HWND child = Child(a, {0, 0, 10, 10});
  EXPECT_TRUE(user::CompositionEnabled());
  user::PumpMessages();
  TheLog().Clear();
  display_.SetLayeredWindowsAvailable(false);
  display_.SetLayeredWindowsAvailable(false);  // no change, no notice
  user::PumpMessages();
  EXPECT_FALSE(user::CompositionEnabled());
  EXPECT_EQ(TheLog().Count(a, WM_DWMCOMPOSITIONCHANGED), 1);
  EXPECT_EQ(TheLog().Count(b, WM_DWMCOMPOSITIONCHANGED), 1);
  EXPECT_EQ(TheLog().Count(child, WM_DWMCOMPOSITIONCHANGED), 0);
  display_.SetLayeredWindowsAvailable(true);
  user::PumpMessages();
  EXPECT_TRUE(user::CompositionEnabled());
  EXPECT_EQ(TheLog().Count(a, WM_DWMCOMPOSITIONCHANGED), 2);
}

TEST_F(DesktopServices, NoTaskBarWindowButAMinimizeTarget) {
  HWND form = TopLevel({10, 10, 110, 110});
  HWND child = Child(form, {0, 0, 10, 10});
  EXPECT_EQ(FindWindow("Shell_TrayWnd", nullptr), nullptr);
  // Without a task bar that says where the window's entry is: the bottom centre of the work area.
  display_.SetWorkArea(RECT{0, 30, 800, 570});
  EXPECT_EQ(user::MinimizeTarget(form), (RECT{400, 570, 400, 570}));
  EXPECT_EQ(user::MinimizeTarget(nullptr), (RECT{400, 570, 400, 570}));
  display_.SetIconGeometry(user::BackendWindow(form), RECT{120, 576, 280, 600});
  EXPECT_EQ(user::MinimizeTarget(form), (RECT{120, 576, 280, 600}));
  EXPECT_EQ(user::MinimizeTarget(child), (RECT{120, 576, 280, 600}));
  display_.SetIconGeometry(user::BackendWindow(form), std::nullopt);
  EXPECT_EQ(user::MinimizeTarget(form), (RECT{400, 570, 400, 570}));
}

TEST_F(DesktopServices, PollingTheTickCountNeverHangsOnTheVirtualClock) {
  const DWORD start = GetTickCount();
  // The engine's kind of busy wait: spin until the count has moved on by 12.
  int reads = 0;
  while (GetTickCount() - start < 12) ASSERT_LT(++reads, 100000);
  EXPECT_EQ(GetTickCount() - start, 12u);
  // Reading it a few times in a row, as code that only takes the time does, leaves it alone.
  const std::uint64_t now = GetTickCount64();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(GetTickCount64(), now);
  // The wait helper goes straight to the tick; a tick passed already or absurdly far returns.
  user::WaitUntilTick(now + 24);
  EXPECT_EQ(GetTickCount64(), now + 24);
  user::WaitUntilTick(now);
  EXPECT_EQ(GetTickCount64(), now + 24);
  user::WaitUntilTick(~std::uint64_t(0));
  EXPECT_EQ(GetTickCount64(), now + 24 + 1000);  // never more than a second
}

TEST_F(DesktopServices, AWaitShowsWhatWasDrawnBeforeIt) {
  HWND form = TopLevel({10, 10, 110, 110});
  user::PumpMessages();
  const int presents = display_.Window(user::BackendWindow(form))->present_count;
  HDC dc = GetDC(form);
  RECT r{0, 0, 50, 50};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(form, dc);
  user::WaitUntilTick(GetTickCount64() + 12);
  EXPECT_GT(display_.Window(user::BackendWindow(form))->present_count, presents);
}

}  // namespace
}  // namespace usertest
