// A state change made by the window manager (the user maximising, minimising or restoring
// through it) reaches the window as the system command the user gave, followed by exactly the
// messages the same ShowWindow of the program gives.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using WmStateSequence = UserTest;
using display::WindowState;

struct Seen {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;  // only where it is a value: WM_SIZE, WM_MOVE, WM_ACTIVATE's state
  friend bool operator==(const Seen&, const Seen&) = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "{0x" << std::hex << s.msg << std::dec << ", " << s.wparam << ", " << s.lparam << "}";
}

std::vector<Seen> SeenBy(HWND hwnd) {
  std::vector<Seen> out;
  for (const Logged& e : TheLog().entries) {
    if (e.hwnd != hwnd) continue;
    const bool values = e.msg == WM_SIZE || e.msg == WM_MOVE || e.msg == WM_SYSCOMMAND || e.msg == WM_SHOWWINDOW;
    out.push_back(Seen{e.msg, values ? e.wparam : 0, values ? e.lparam : 0});
  }
  return out;
}

TEST_F(WmStateSequence, TheWindowManagersChangeGivesTheSequenceOfShowWindow) {
  struct Change {
    const char* name;
    int show;
    WindowState state;
    WPARAM command;
  };
  // Each change from the state the one before left.
  const Change changes[] = {
      {"maximise", SW_MAXIMIZE, WindowState::kMaximized, SC_MAXIMIZE},
      {"restore from maximised", SW_RESTORE, WindowState::kNormal, SC_RESTORE},
      {"minimise", SW_MINIMIZE, WindowState::kMinimized, SC_MINIMIZE},
      {"restore from minimised", SW_RESTORE, WindowState::kNormal, SC_RESTORE},
      {"maximise again", SW_MAXIMIZE, WindowState::kMaximized, SC_MAXIMIZE},
      {"minimise from maximised", SW_MINIMIZE, WindowState::kMinimized, SC_MINIMIZE},
      {"restore to maximised", SW_RESTORE, WindowState::kMaximized, SC_RESTORE},
  };
  // Whichever of the two is minimised, this one takes the activation: the program stays active.
  TopLevel({500, 400, 600, 500}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND by_program = TopLevel({30, 40, 330, 240}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND by_manager = TopLevel({30, 40, 330, 240}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  user::PumpMessages();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    // Each from the active state, as the user works on the window in front.
    SetActiveWindow(by_program);
    user::PumpMessages();
    TheLog().Clear();
    ShowWindow(by_program, c.show);
    user::PumpMessages();
    std::vector<Seen> expected = SeenBy(by_program);
    expected.insert(expected.begin(), Seen{WM_SYSCOMMAND, c.command, 0});

    SetActiveWindow(by_manager);
    user::PumpMessages();
    TheLog().Clear();
    display_.InjectWindowState(user::BackendWindow(by_manager), c.state);
    user::PumpMessages();
    EXPECT_EQ(SeenBy(by_manager), expected);
    RECT a{}, b{};
    GetWindowRect(by_program, &a);
    GetWindowRect(by_manager, &b);
    EXPECT_EQ(a, b);
    EXPECT_EQ(IsZoomed(by_manager), IsZoomed(by_program));
    EXPECT_EQ(IsIconic(by_manager), IsIconic(by_program));
  }
}

}  // namespace
}  // namespace usertest
