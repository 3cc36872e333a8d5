// Quick click sequences: a double click resets the count, so the third press is a plain press
// and the fourth pairs with it.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using ClickSequence = UserTest;

// expected lists only the press and double-click messages the window gets, in the order they
// arrive.
struct ClickCase {
  const char* name;
  display::MouseButton button;
  POINT where;  // screen point: client area or caption
  std::vector<UINT> expected;
};

TEST_F(ClickSequence, TheThirdQuickPressIsAPlainPress) {
  // The window sits at the screen origin, so the screen point (100, 5) falls on its caption and
  // (100, 100) on its client area.
  HWND w = TopLevel({0, 0, 200, 200}, WS_CAPTION | WS_VISIBLE, WS_EX_TOOLWINDOW);
  user::PumpMessages();
  const ClickCase cases[] = {
      {"left, client", display::MouseButton::kLeft, {100, 100},
       {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}},
      {"right, client", display::MouseButton::kRight, {100, 100},
       {WM_RBUTTONDOWN, WM_RBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}},
      {"left, caption", display::MouseButton::kLeft, {100, 5},
       {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}},
  };
  // Only presses and double clicks are compared; button-up and move messages are left out of both
  // lists.
  const std::vector<UINT> presses = {WM_LBUTTONDOWN,   WM_LBUTTONDBLCLK,   WM_RBUTTONDOWN, WM_RBUTTONDBLCLK,
                                     WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK};
  for (const ClickCase& c : cases) {
    display_.AdvanceClock(2000);  // nothing pairs with the previous case
    TheLog().Clear();
    // Four clicks 100 ms apart, all pumped at once: down, double click, down, double click.
    for (int i = 0; i < 4; ++i) {
      display_.InjectClick(c.where, c.button);
      display_.AdvanceClock(100);
    }
    user::PumpMessages();
    EXPECT_EQ(TheLog().MessagesOf(w, presses), c.expected) << c.name;
  }
}

TEST_F(ClickSequence, APressWithTheOtherButtonBreaksThePair) {
  HWND w = TopLevel({0, 0, 200, 200}, WS_POPUP | WS_VISIBLE);
  user::PumpMessages();
  TheLog().Clear();
  display_.InjectClick({50, 50});
  display_.AdvanceClock(100);
  display_.InjectClick({50, 50}, display::MouseButton::kRight);
  display_.AdvanceClock(100);
  // This left press comes 200 ms after the first one, but the right press between them keeps it a
  // plain press.
  display_.InjectClick({50, 50});
  user::PumpMessages();
  EXPECT_EQ(TheLog().MessagesOf(w, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_LBUTTONDOWN}));
}

}  // namespace
}  // namespace usertest
