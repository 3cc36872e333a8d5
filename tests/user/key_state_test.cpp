// Two views of the keys: GetKeyState as of the messages taken from the queue, GetAsyncKeyState
// as of the input the display delivered; a press toggles, either side moves the generic code.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using KeyStates = UserTest;

bool Down(SHORT state) { return state < 0; }

TEST_F(KeyStates, TheQueueViewFollowsRetrievedMessagesAndTheAsyncViewDeliveredInput) {
  HWND w = TopLevel({0, 0, 100, 100});
  SetFocus(w);
  user::PumpMessages();
  display_.InjectKeyDown(VK_SHIFT);
  display_.InjectKeyDown(VK_CAPITAL);
  display_.InjectKeyUp(VK_CAPITAL);
  MSG msg;
  // Asking for a message nobody sent takes every delivered event into the queue.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_TRUE(Down(GetAsyncKeyState(VK_SHIFT)));
  EXPECT_FALSE(Down(GetAsyncKeyState(VK_CAPITAL)));
  EXPECT_FALSE(Down(GetKeyState(VK_SHIFT)));
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);

  struct Step {
    UINT vk;        // of the message retrieved
    bool shift_down;
    bool capital_down;
    bool capital_toggled;
  };
  const Step steps[] = {
      {VK_SHIFT, true, false, false},
      {VK_CAPITAL, true, true, true},
      {VK_CAPITAL, true, false, true},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(msg.wParam, s.vk);
    EXPECT_EQ(Down(GetKeyState(VK_SHIFT)), s.shift_down) << msg.wParam;
    EXPECT_EQ(Down(GetKeyState(VK_CAPITAL)), s.capital_down) << msg.wParam;
    EXPECT_EQ((GetKeyState(VK_CAPITAL) & 1) != 0, s.capital_toggled) << msg.wParam;
  }
  // A second press toggles back; a held key repeating does not toggle again.
  display_.InjectKeyDown(VK_CAPITAL);
  display_.InjectKeyDown(VK_CAPITAL, true);
  display_.InjectKeyUp(VK_CAPITAL);
  display_.InjectKeyUp(VK_SHIFT);
  user::PumpMessages();
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 1) << "up, toggled by its one press";
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
  EXPECT_EQ(GetKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(256), 0);
}

TEST_F(KeyStates, SidedModifiersMoveTheGenericCodeAndButtonsBothViews) {
  struct Case {
    UINT left, right, generic;
  };
  const Case cases[] = {
      {VK_LSHIFT, VK_RSHIFT, VK_SHIFT},
      {VK_LCONTROL, VK_RCONTROL, VK_CONTROL},
      {VK_LMENU, VK_RMENU, VK_MENU},
  };
  for (const Case& c : cases) {
    display_.InjectKeyDown(c.left);
    display_.InjectKeyDown(c.right);
    user::PumpMessages();
    EXPECT_TRUE(Down(GetAsyncKeyState(c.generic))) << c.generic;
    display_.InjectKeyUp(c.left);
    user::PumpMessages();
    EXPECT_TRUE(Down(GetAsyncKeyState(c.generic))) << c.generic << ": the right one is still down";
    display_.InjectKeyUp(c.right);
    user::PumpMessages();
    EXPECT_FALSE(Down(GetAsyncKeyState(c.generic))) << c.generic;
  }
  HWND w = TopLevel({0, 0, 100, 100});
  user::PumpMessages();
  display_.InjectButtonDown({50, 50}, display::MouseButton::kRight);
  user::PumpMessages();
  EXPECT_TRUE(Down(GetKeyState(VK_RBUTTON)));
  EXPECT_TRUE(Down(GetAsyncKeyState(VK_RBUTTON)));
  display_.InjectButtonUp({50, 50}, display::MouseButton::kRight);
  user::PumpMessages();
  EXPECT_FALSE(Down(GetKeyState(VK_RBUTTON)));
  EXPECT_FALSE(Down(GetAsyncKeyState(VK_RBUTTON)));
  DestroyWindow(w);
}

}  // namespace
}  // namespace usertest
