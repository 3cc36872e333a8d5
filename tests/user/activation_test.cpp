// Activation against the display's focus reports: our own requests come back as reports and
// must change nothing; changes made outside the program must be followed.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

class Activation : public UserTest {
 protected:
  void SetUp() override {
    a_ = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE);
    b_ = TopLevel({200, 0, 300, 100}, WS_POPUP | WS_VISIBLE);
    SetActiveWindow(a_);
    user::PumpMessages();
    ASSERT_EQ(GetActiveWindow(), a_);
    TheLog().Clear();
  }
  std::vector<Logged> Activations() const {
    std::vector<Logged> out;
    for (const Logged& e : TheLog().entries)
      if (e.msg == WM_ACTIVATE || e.msg == WM_ACTIVATEAPP) out.push_back(e);
    return out;
  }
  HWND a_ = nullptr, b_ = nullptr;
};

TEST_F(Activation, ActivatingTwoWindowsInOneHandlerEndsOnTheSecondWithoutPingPong) {
  TheLog().handler = [this](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h == a_ && m == WM_USER) {
      SetActiveWindow(b_);
      SetActiveWindow(a_);
      SetActiveWindow(b_);
      return 0;
    }
    return std::nullopt;
  };
  PostMessage(a_, WM_USER, 0, 0);
  user::PumpMessages();
  const std::size_t during_handler = Activations().size();
  EXPECT_EQ(during_handler, 6u);  // three hand-overs, a WM_ACTIVATE pair each
  user::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), b_);
  EXPECT_EQ(display_.ActiveWindow(), user::BackendWindow(b_));
  EXPECT_EQ(TheLog().Count(a_, WM_ACTIVATEAPP) + TheLog().Count(b_, WM_ACTIVATEAPP), 0);
  // The display's reports of the three requests changed nothing more.
  EXPECT_EQ(Activations().size(), during_handler);
  EXPECT_EQ(display_.PendingEvents(), 0u);
}

TEST_F(Activation, ChangesMadeOutsideTheProgramAreFollowed) {
  // Another program takes the focus: the whole program is deactivated once.
  display_.Activate(0);
  user::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), nullptr);
  std::vector<Logged> seen = Activations();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].hwnd, a_);
  EXPECT_EQ(seen[0].msg, WM_ACTIVATE);
  EXPECT_EQ(LOWORD(seen[0].wparam), WA_INACTIVE);
  EXPECT_EQ(seen[1].msg, WM_ACTIVATEAPP);
  EXPECT_EQ(seen[1].wparam, WPARAM(FALSE));
  EXPECT_EQ(seen[2].msg, WM_ACTIVATEAPP);

  // The window manager gives b the focus: b is activated, the program with it.
  TheLog().Clear();
  display_.Activate(user::BackendWindow(b_));
  user::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), b_);
  seen = Activations();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(TheLog().Of(WM_ACTIVATEAPP).front().wparam, WPARAM(TRUE));
  EXPECT_EQ(TheLog().Count(b_, WM_ACTIVATE), 1);

  // From b to a outside the program: one hand-over, the program stays active.
  TheLog().Clear();
  display_.Activate(user::BackendWindow(a_));
  user::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), a_);
  EXPECT_EQ(TheLog().Of(WM_ACTIVATEAPP).size(), 0u);
  EXPECT_EQ(TheLog().Count(a_, WM_ACTIVATE), 1);
  EXPECT_EQ(TheLog().Count(b_, WM_ACTIVATE), 1);
}

TEST_F(Activation, AReportOfOurRequestAfterAnOutsideChangeStillCounts) {
  // We ask for b; before its report is read, another program takes the focus: the program
  // ends inactive, as the screen is.
  SetActiveWindow(b_);
  display_.Activate(0);
  user::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(TheLog().Of(WM_ACTIVATEAPP).back().wparam, WPARAM(FALSE));
}

}  // namespace
}  // namespace usertest
