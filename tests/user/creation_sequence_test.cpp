// Every message of creating a window, hidden or visible, and of its first show, as Win32
// sends them: a hidden top-level window waits for its first ShowWindow for everything about
// being shown, and a visible child reports its show without activation or z-order change.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

// Messages a window gets that say nothing about creating or showing it.
bool Incidental(UINT msg) {
  // All drops every message this returns true for, so the expected sequences below list only
  // creation and show messages and stay fixed however many of these queries a window happens to
  // receive.
  return msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH || msg == WM_GETICON || msg == WM_SETCURSOR ||
         msg == WM_NCHITTEST;
}

class CreationSequence : public UserTest {
 protected:
  CreationSequence() {
    // The handler only copies the WINDOWPOS flags of the two position messages into flags_,
    // because the log keeps only message numbers for comparison; returning std::nullopt lets every
    // message go on to its normal handling.
    TheLog().handler = [this](HWND hwnd, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
      if (msg == WM_WINDOWPOSCHANGING || msg == WM_WINDOWPOSCHANGED)
        flags_.push_back({hwnd, msg, reinterpret_cast<const WINDOWPOS*>(lparam)->flags});
      return std::nullopt;
    };
  }
  // Returns the window's logged messages in arrival order, minus the Incidental ones, ready for an
  // exact comparison with an expected sequence.
  std::vector<UINT> All(HWND hwnd) const {
    std::vector<UINT> out;
    for (UINT m : TheLog().MessagesOf(hwnd))
      if (!Incidental(m)) out.push_back(m);
    return out;
  }
  // Returns the flags in the order the constructor's handler saw them, for one window and one of
  // the two position messages; an empty result means that message never came.
  std::vector<UINT> FlagsOf(HWND hwnd, UINT msg) const {
    std::vector<UINT> out;
    for (const Seen& s : flags_)
      if (s.hwnd == hwnd && s.msg == msg) out.push_back(s.flags);
    return out;
  }
  struct Seen {
    HWND hwnd;
    UINT msg;
    UINT flags;
  };
  // TheLog().Clear() does not touch this vector, so each case clears it as well, or FlagsOf would
  // also return an earlier case's windows.
  std::vector<Seen> flags_;
};

using V = std::vector<UINT>;

TEST_F(CreationSequence, AHiddenTopLevelWindowWaitsForItsFirstShow) {
  struct Case {
    const char* what;
    DWORD style;
    DWORD ex_style;
    bool asks_limits;
  };
  // asks_limits is true only for the cases with a sizing frame (WS_THICKFRAME, which
  // WS_OVERLAPPEDWINDOW includes); for those, WM_GETMINMAXINFO is expected before WM_NCCREATE.
  const Case cases[] = {
      {"overlapped", WS_OVERLAPPEDWINDOW, 0, true},
      {"popup", WS_POPUP, 0, false},
      {"sizeable popup", WS_POPUP | WS_THICKFRAME, 0, true},
      {"tool window with a caption", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheLog().Clear();
    flags_.clear();
    HWND w = TopLevel({40, 30, 340, 230}, c.style, c.ex_style);
    ASSERT_TRUE(w);
    V created{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE};
    // For the overlapped case the expected sequence becomes GETMINMAXINFO, NCCREATE, NCCALCSIZE,
    // CREATE, SIZE, MOVE; for the plain popup it stays five messages long.
    if (c.asks_limits) created.insert(created.begin(), WM_GETMINMAXINFO);
    EXPECT_EQ(All(w), created);
    // Nothing of being shown comes while it stays hidden, not even from the loop.
    TheLog().Clear();
    user::PumpMessages();
    EXPECT_EQ(All(w), V{});
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);

    ShowWindow(w, SW_SHOW);
    // Only the listed messages are compared. Activation and focus arrive between CHANGING and
    // CHANGED, and WM_SIZE and WM_MOVE are expected to be absent because the show neither sizes
    // nor moves the window.
    EXPECT_EQ(TheLog().MessagesOf(w, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATEAPP,
                                      WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_SIZE, WM_MOVE}),
              (V{WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,
                 WM_WINDOWPOSCHANGED}));
    ASSERT_EQ(FlagsOf(w, WM_WINDOWPOSCHANGING).size(), 1u);
    // The mask keeps four bits: show, no-size and no-move must be set and SWP_NOACTIVATE clear,
    // because this show activates the window.
    EXPECT_EQ(FlagsOf(w, WM_WINDOWPOSCHANGING)[0] & (SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE),
              SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE);
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), w);
    // Shown already: a second show sends nothing.
    TheLog().Clear();
    ShowWindow(w, SW_SHOW);
    EXPECT_EQ(All(w), V{});
    DestroyWindow(w);
  }
}

TEST_F(CreationSequence, AVisibleChildReportsItsShowWithoutActivation) {
  // The parent is created visible and pumped first, so its own show and activation are over before
  // any child case is logged.
  HWND top = TopLevel({0, 0, 400, 300}, WS_POPUP | WS_VISIBLE);
  user::PumpMessages();
  struct Case {
    const char* what;
    DWORD style;
    DWORD ex_style;
    bool notifies;
  };
  const Case cases[] = {
      {"plain", WS_CHILD | WS_VISIBLE, 0, true},
      {"bordered", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, true},
      {"captioned", WS_CHILD | WS_VISIBLE | WS_CAPTION, 0, true},
      {"not telling its parent", WS_CHILD | WS_VISIBLE, WS_EX_NOPARENTNOTIFY, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheLog().Clear();
    flags_.clear();
    // No ShowWindow follows: WS_VISIBLE at creation puts the show messages right after WM_MOVE in
    // the child's own creation sequence.
    HWND child = Child(top, {10, 20, 110, 80}, c.style, c.ex_style);
    ASSERT_TRUE(child);
    EXPECT_EQ(All(child), (V{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW,
                             WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    // The parent hears of the new child once, unless WS_EX_NOPARENTNOTIFY is set, and then it
    // hears nothing.
    EXPECT_EQ(TheLog().Count(top, WM_PARENTNOTIFY), c.notifies ? 1 : 0);
    EXPECT_EQ(FlagsOf(child, WM_WINDOWPOSCHANGING),
              V{SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE});
    // CHANGED carries the CHANGING flags plus no-client-size and no-client-move, since only
    // visibility changed.
    EXPECT_EQ(FlagsOf(child, WM_WINDOWPOSCHANGED), V{SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER |
                                                    SWP_NOACTIVATE | SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE});
    EXPECT_EQ(TheLog().Count(top, WM_WINDOWPOSCHANGING), 0);
    // The child neither activates nor takes focus, so focus stays on the parent.
    EXPECT_EQ(GetFocus(), top);
    DestroyWindow(child);
  }
}

}  // namespace
}  // namespace usertest
