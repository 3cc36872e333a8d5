// Destroying windows message by message: a focused child hands the focus to its parent in
// Windows' order; a creation refused in WM_NCCREATE ends with WM_NCDESTROY alone.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using Destroying = UserTest;

// One logged delivery reduced to window and message, so expected sequences compare without their
// parameters.
struct Step {
  HWND hwnd;
  UINT msg;
};
bool operator==(const Step& a, const Step& b) { return a.hwnd == b.hwnd && a.msg == b.msg; }
// Lets gtest print a mismatched step, with the message in hex.
std::ostream& operator<<(std::ostream& out, const Step& s) {
  return out << "{" << s.hwnd << ", 0x" << std::hex << s.msg << std::dec << "}";
}

// Keeps the log's order and every window, dropping any message not listed in `only`.
std::vector<Step> Steps(const std::vector<UINT>& only) {
  std::vector<Step> out;
  for (const Logged& e : TheLog().entries)
    if (std::find(only.begin(), only.end(), e.msg) != only.end()) out.push_back(Step{e.hwnd, e.msg});
  return out;
}

// Messages whose relative order the focused-child test checks; other messages sent meanwhile are
// filtered out by Steps.
const std::vector<UINT> kDestroyMessages = {WM_PARENTNOTIFY, WM_SHOWWINDOW, WM_WINDOWPOSCHANGING,
                                            WM_WINDOWPOSCHANGED, WM_KILLFOCUS, WM_SETFOCUS,
                                            WM_DESTROY,      WM_NCDESTROY};

TEST_F(Destroying, AFocusedChildNotifiesHidesHandsTheFocusToItsParentThenDies) {
  HWND top = TopLevel({0, 0, 200, 200});
  HWND child = Child(top, {10, 10, 60, 60});
  SetFocus(child);
  user::PumpMessages();
  TheLog().Clear();
  ASSERT_TRUE(DestroyWindow(child));
  const std::vector<Step> expected = {
      {top, WM_PARENTNOTIFY},       {child, WM_SHOWWINDOW}, {child, WM_WINDOWPOSCHANGING},
      {child, WM_WINDOWPOSCHANGED}, {child, WM_KILLFOCUS},  {top, WM_SETFOCUS},
      {child, WM_DESTROY},          {child, WM_NCDESTROY}};
  EXPECT_EQ(Steps(kDestroyMessages), expected);
  // WM_SHOWWINDOW with FALSE means the child is hidden before it goes.
  EXPECT_EQ(TheLog().Of(WM_SHOWWINDOW).at(0).wparam, WPARAM(FALSE));
  // WM_KILLFOCUS names the window gaining focus and WM_SETFOCUS the one losing it, so the two
  // point at each other.
  EXPECT_EQ(TheLog().Of(WM_KILLFOCUS).at(0).wparam, reinterpret_cast<WPARAM>(top));
  EXPECT_EQ(TheLog().Of(WM_SETFOCUS).at(0).wparam, reinterpret_cast<WPARAM>(child));
  EXPECT_EQ(GetFocus(), top);

  // Keys now reach the parent as plain keys: no system key, no keyboard menu from Space.
  TheLog().Clear();
  // Space is injected with its character, so both WM_KEYDOWN and WM_CHAR are expected at the
  // parent.
  display_.InjectKey(VK_SPACE, U' ');
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(top, WM_KEYDOWN), 1);
  EXPECT_EQ(TheLog().Count(top, WM_SYSKEYDOWN), 0);
  EXPECT_EQ(TheLog().Count(top, WM_CHAR), 1);
  EXPECT_EQ(TheLog().Count(top, WM_SYSCOMMAND), 0);
}

TEST_F(Destroying, AFocusedGrandchildGoesToTheParentOfTheDestroyedWindow) {
  HWND top = TopLevel({0, 0, 200, 200});
  HWND panel = Child(top, {10, 10, 150, 150});
  HWND edit = Child(panel, {10, 10, 60, 60});
  SetFocus(edit);
  TheLog().Clear();
  DestroyWindow(panel);
  EXPECT_EQ(GetFocus(), top);
  // The focus left before any WM_DESTROY, and nothing inside the dying panel got it back.
  const std::vector<Step> steps = Steps({WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY});
  // Four steps: the edit's focus loss, the top's gain, then a WM_DESTROY each for panel and edit,
  // parent before child.
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0], (Step{edit, WM_KILLFOCUS}));
  EXPECT_EQ(steps[1], (Step{top, WM_SETFOCUS}));
  EXPECT_EQ(steps[2], (Step{panel, WM_DESTROY}));
  EXPECT_EQ(steps[3], (Step{edit, WM_DESTROY}));
}

TEST_F(Destroying, AFocusedHiddenChildStillHandsTheFocusToItsParent) {
  HWND top = TopLevel({0, 0, 200, 200});
  HWND child = Child(top, {10, 10, 60, 60}, WS_CHILD);  // never shown
  SetFocus(child);
  // The hidden child does take the focus, so the handoff checked below really happens.
  ASSERT_EQ(GetFocus(), child);
  TheLog().Clear();
  DestroyWindow(child);
  EXPECT_EQ(GetFocus(), top);
  EXPECT_EQ(TheLog().Count(child, WM_SHOWWINDOW), 0);  // nothing to hide
  EXPECT_EQ(Steps({WM_KILLFOCUS, WM_SETFOCUS, WM_DESTROY}),
            (std::vector<Step>{{child, WM_KILLFOCUS}, {top, WM_SETFOCUS}, {child, WM_DESTROY}}));
}

TEST_F(Destroying, ARefusedNonClientCreationSendsOnlyNcDestroy) {
  // Refuses WM_NCCREATE for every window, so the top-level creation below fails.
  TheLog().handler = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_NCCREATE) return FALSE;
    return std::nullopt;
  };
  HWND parent = TopLevel({0, 0, 100, 100});  // refused too
  EXPECT_EQ(parent, nullptr);
  // With creation refused no handle comes back, so the messages are those of the first window in
  // the log; an empty log gives nullptr and an empty list, which fails the assertion.
  const auto sent = TheLog().MessagesOf(TheLog().entries.empty() ? nullptr : TheLog().entries.front().hwnd);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), UINT(WM_NCDESTROY));
  EXPECT_EQ(std::count(sent.begin(), sent.end(), UINT(WM_NCDESTROY)), 1);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), UINT(WM_DESTROY)), 0);
  EXPECT_EQ(std::count(sent.begin(), sent.end(), UINT(WM_CREATE)), 0);
}

TEST_F(Destroying, ARefusedCreationOfAChildTellsTheParentNothing) {
  HWND top = TopLevel({0, 0, 100, 100});
  TheLog().Clear();
  // Refuses only windows other than `top`, so the parent keeps living and its log shows what the
  // child's failure sent it.
  TheLog().handler = [top](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h != top && m == WM_NCCREATE) return FALSE;
    return std::nullopt;
  };
  EXPECT_EQ(Child(top, {0, 0, 10, 10}), nullptr);
  EXPECT_EQ(TheLog().Count(top, WM_PARENTNOTIFY), 0);
  EXPECT_EQ(TheLog().Of(WM_DESTROY).size(), 0u);
  EXPECT_EQ(TheLog().Of(WM_NCDESTROY).size(), 1u);
  // No child stays linked under the parent after the refusal.
  EXPECT_EQ(GetWindow(top, GW_CHILD), nullptr);
}

}  // namespace
}  // namespace usertest
