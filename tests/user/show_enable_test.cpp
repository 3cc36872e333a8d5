// ShowWindow of a window already in the asked state and under a hidden parent, EnableWindow's
// messages and who keeps the focus, owner chains of GetAncestor: message by message.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using ShowEnable = UserTest;

TEST_F(ShowEnable, ShowingAWindowAlreadyInTheAskedStateSendsNothing) {
  HWND a = TopLevel({0, 0, 100, 100}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND b = TopLevel({200, 0, 300, 100}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), b);
  HWND child = Child(a, {10, 10, 50, 50});
  user::PumpMessages();
  struct Case {
    HWND hwnd;
    int cmd;
    BOOL result;
  };
  const Case cases[] = {{a, SW_SHOW, TRUE},          {a, SW_SHOWNORMAL, TRUE}, {a, SW_RESTORE, TRUE},
                        {a, SW_SHOWNOACTIVATE, TRUE}, {a, SW_SHOWDEFAULT, TRUE}, {child, SW_SHOW, TRUE},
                        {child, SW_SHOWNORMAL, TRUE}};
  for (const Case& c : cases) {
    TheLog().Clear();
    EXPECT_EQ(ShowWindow(c.hwnd, c.cmd), c.result) << c.cmd;
    EXPECT_EQ(TheLog().entries.size(), 0u) << "command " << c.cmd << " first sent 0x" << std::hex
                                           << (TheLog().entries.empty() ? 0 : TheLog().entries[0].msg);
    EXPECT_EQ(GetActiveWindow(), b) << c.cmd;  // an inactive window shown again stays inactive
  }
  ShowWindow(child, SW_HIDE);
  TheLog().Clear();
  EXPECT_FALSE(ShowWindow(child, SW_HIDE));
  EXPECT_EQ(TheLog().entries.size(), 0u);
}

// A maximised, minimised or hidden window asked for the state it is in is left alone: no
// message, no move, no activation; the answer is still whether it was visible.
TEST_F(ShowEnable, MaximisedMinimisedAndHiddenWindowsAskedAgainSendNothing) {
  struct Case {
    const char* name;
    int first;
    std::vector<int> again;
    BOOL result;
  };
  const Case cases[] = {
      {"maximised", SW_SHOWMAXIMIZED, {SW_SHOWMAXIMIZED, SW_MAXIMIZE, SW_SHOW}, TRUE},
      {"minimised", SW_MINIMIZE, {SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_SHOWMINIMIZED, SW_SHOW}, TRUE},
      {"hidden", SW_HIDE, {SW_HIDE}, FALSE},
  };
  for (const Case& c : cases) {
    HWND other = TopLevel({400, 0, 500, 100}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND w = TopLevel({0, 0, 200, 150}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    ShowWindow(w, c.first);
    user::PumpMessages();
    RECT before;
    GetWindowRect(w, &before);
    const HWND active = GetActiveWindow();
    for (int cmd : c.again) {
      TheLog().Clear();
      EXPECT_EQ(ShowWindow(w, cmd), c.result) << c.name << " " << cmd;
      user::PumpMessages();
      EXPECT_EQ(TheLog().MessagesOf(w), std::vector<UINT>{}) << c.name << " " << cmd;
      RECT after;
      GetWindowRect(w, &after);
      EXPECT_EQ(after, before) << c.name << " " << cmd;
      EXPECT_EQ(GetActiveWindow(), active) << c.name << " " << cmd;
    }
    DestroyWindow(w);
    DestroyWindow(other);
  }
}

TEST_F(ShowEnable, AChildUnderAHiddenParentOnlyChangesItsStyle) {
  HWND top = TopLevel({0, 0, 100, 100}, WS_POPUP);  // hidden
  HWND child = Child(top, {10, 10, 50, 50}, WS_CHILD);
  TheLog().Clear();
  EXPECT_FALSE(ShowWindow(child, SW_SHOW));
  const std::vector<UINT> shown = TheLog().MessagesOf(child);
  EXPECT_EQ(shown, (std::vector<UINT>{WM_SHOWWINDOW}));
  EXPECT_TRUE(GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE);
  EXPECT_FALSE(IsWindowVisible(child));  // its parent is still hidden
  EXPECT_EQ(TheLog().Count(top, WM_PAINT) + TheLog().Count(top, WM_ERASEBKGND), 0);

  // Shown with its parent, it paints with it.
  ShowWindow(top, SW_SHOW);
  TheLog().Clear();
  user::PumpMessages();
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_EQ(TheLog().Count(child, WM_PAINT), 1);

  // Hidden again while the parent is hidden: the focus it had goes to the parent.
  ShowWindow(top, SW_HIDE);
  SetFocus(child);
  ASSERT_EQ(GetFocus(), child);
  TheLog().Clear();
  EXPECT_TRUE(ShowWindow(child, SW_HIDE));
  EXPECT_EQ(TheLog().MessagesOf(child, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_KILLFOCUS}),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_KILLFOCUS}));
  EXPECT_FALSE(GetWindowLongPtr(child, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(GetFocus(), top);
}

TEST_F(ShowEnable, DisablingCancelsTheModeDropsOwnFocusAndCaptureThenNotifies) {
  HWND top = TopLevel({0, 0, 200, 200});
  HWND child = Child(top, {10, 10, 60, 60});
  SetFocus(child);
  SetCapture(child);
  TheLog().Clear();
  EXPECT_FALSE(EnableWindow(child, FALSE));  // it was enabled
  EXPECT_EQ(TheLog().MessagesOf(child, {WM_CANCELMODE, WM_CAPTURECHANGED, WM_KILLFOCUS, WM_ENABLE}),
            (std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED, WM_KILLFOCUS, WM_ENABLE}));
  EXPECT_EQ(TheLog().Of(WM_ENABLE).at(0).wparam, WPARAM(FALSE));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);

  // Disabled again: the mode is cancelled again, nothing else.
  TheLog().Clear();
  EXPECT_TRUE(EnableWindow(child, FALSE));
  EXPECT_EQ(TheLog().MessagesOf(child), (std::vector<UINT>{WM_CANCELMODE}));
  // Enabled: WM_ENABLE alone; enabling an enabled window sends nothing.
  TheLog().Clear();
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(TheLog().MessagesOf(child), (std::vector<UINT>{WM_ENABLE}));
  TheLog().Clear();
  EXPECT_FALSE(EnableWindow(child, TRUE));
  EXPECT_EQ(TheLog().entries.size(), 0u);
}

TEST_F(ShowEnable, AChildKeepsTheFocusWhenItsParentIsDisabledButCannotBeGivenItAgain) {
  HWND top = TopLevel({0, 0, 200, 200});
  HWND panel = Child(top, {0, 0, 150, 150});
  HWND edit = Child(panel, {10, 10, 60, 60});
  HWND other = Child(panel, {70, 10, 120, 60});
  SetFocus(edit);
  TheLog().Clear();
  EnableWindow(panel, FALSE);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(TheLog().Count(edit, WM_KILLFOCUS), 0);
  EXPECT_EQ(TheLog().MessagesOf(panel), (std::vector<UINT>{WM_CANCELMODE, WM_ENABLE}));
  EXPECT_EQ(SetFocus(other), nullptr);  // refused under a disabled parent
  EXPECT_EQ(GetFocus(), edit);
}

// Children of a disabled window are disabled with it: one that held the capture loses it, as
// its parent would, while the focus stays where it was.
TEST_F(ShowEnable, DisablingAParentTakesTheCaptureFromItsChild) {
  HWND top = TopLevel({0, 0, 200, 200});
  HWND panel = Child(top, {0, 0, 150, 150});
  HWND button = Child(panel, {10, 10, 60, 60});
  HWND beside = Child(top, {160, 0, 190, 30});
  SetFocus(button);
  SetCapture(button);
  TheLog().Clear();
  EnableWindow(panel, FALSE);
  std::vector<std::pair<HWND, UINT>> seen;
  for (const Logged& e : TheLog().entries) seen.emplace_back(e.hwnd, e.msg);
  EXPECT_EQ(seen, (std::vector<std::pair<HWND, UINT>>{
                      {panel, WM_CANCELMODE}, {button, WM_CAPTURECHANGED}, {panel, WM_ENABLE}}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetFocus(), button);

  // A capture outside the disabled subtree is not its business.
  EnableWindow(panel, TRUE);
  SetCapture(beside);
  TheLog().Clear();
  EnableWindow(panel, FALSE);
  EXPECT_EQ(GetCapture(), beside);
  EXPECT_EQ(TheLog().Count(beside, WM_CAPTURECHANGED), 0);
}

TEST_F(ShowEnable, RootOwnerFollowsParentsAndThePopupOwnerChain) {
  HWND main = TopLevel({0, 0, 300, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  auto owned = [&](HWND owner, DWORD style) {
    return CreateWindowEx(0, LoggingClass(), "", style, 0, 0, 50, 50, owner, nullptr, nullptr, nullptr);
  };
  HWND dialog = owned(main, WS_POPUP | WS_CAPTION);
  HWND tooltip = owned(dialog, WS_POPUP);
  HWND inner = Child(tooltip, {0, 0, 10, 10});
  HWND overlapped = owned(main, WS_OVERLAPPED | WS_CAPTION);  // owned, but no pop-up
  HWND under_overlapped = owned(overlapped, WS_POPUP);
  struct Case {
    HWND hwnd;
    HWND root;
    HWND root_owner;
  };
  const Case cases[] = {{main, main, main},
                        {dialog, dialog, main},
                        {tooltip, tooltip, main},
                        {inner, tooltip, main},
                        // GetParent of an owned overlapped window is NULL: the chain ends there.
                        {overlapped, overlapped, overlapped},
                        {under_overlapped, under_overlapped, overlapped}};
  for (const Case& c : cases) {
    EXPECT_EQ(GetAncestor(c.hwnd, GA_ROOT), c.root);
    EXPECT_EQ(GetAncestor(c.hwnd, GA_ROOTOWNER), c.root_owner);
  }
  // GA_PARENT never follows an owner: an owned window's parent is the desktop.
  for (HWND top : {main, dialog, tooltip, overlapped, under_overlapped}) {
    EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
  }
  EXPECT_EQ(GetAncestor(inner, GA_PARENT), tooltip);
  EXPECT_EQ(GetAncestor(inner, 0), nullptr);
  EXPECT_EQ(GetAncestor(inner, 99), nullptr);
  EXPECT_EQ(GetAncestor(nullptr, GA_ROOTOWNER), nullptr);
}

}  // namespace
}  // namespace usertest
