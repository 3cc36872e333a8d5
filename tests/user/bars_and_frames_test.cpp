// Win32's answers about a window's scroll bars before anybody set them, and the window
// rectangle AdjustWindowRectEx gives for a window with a menu.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using BarsAndFrames = UserTest;

// ok is GetScrollInfo's result; the other fields are whatever the call left in the SCROLLINFO.
struct BarAnswer {
  bool ok;
  int min, max, pos;
  UINT page;
};

BarAnswer Ask(HWND hwnd, int bar) {
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  si.nMin = si.nMax = si.nPos = -7;  // untouched on failure
  si.nPage = 7;
  const bool ok = GetScrollInfo(hwnd, bar, &si) != FALSE;
  return BarAnswer{ok, si.nMin, si.nMax, si.nPos, si.nPage};
}

TEST_F(BarsAndFrames, ABarExistsWithTheRange0To100OnceCreatedShownOrSet) {
  struct Case {
    const char* name;
    DWORD style;
    std::function<void(HWND)> then;
    BarAnswer horz, vert;
  };
  // none is Ask's preset values with ok false, which a failed call that writes nothing gives;
  // fresh is the default range 0..100 with position and page 0.
  const BarAnswer none{false, -7, -7, -7, 7}, fresh{true, 0, 100, 0, 0};
  const std::vector<Case> cases = {
      {"no bar styles, nothing set", 0, [](HWND) {}, none, none},
      {"created with WS_VSCROLL", WS_VSCROLL, [](HWND) {}, none, fresh},
      {"created with both", WS_VSCROLL | WS_HSCROLL, [](HWND) {}, fresh, fresh},
      {"a position set on a window without bars", 0,
       [](HWND h) {
         // Fields run cbSize, fMask, nMin, nMax, nPage, nPos, nTrackPos, so only the position 30
         // is set, and the bar gets the default 0..100 range around it.
         SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 30, 0};
         SetScrollInfo(h, SB_VERT, &si, FALSE);
       },
       none, BarAnswer{true, 0, 100, 30, 0}},
      {"a bar shown", 0, [](HWND h) { ShowScrollBar(h, SB_HORZ, TRUE); }, fresh, none},
      {"a range set and the bar hidden again", 0,
       [](HWND h) {
         // Range 0..10 with page 20: the expected page 11 is the page cut to the range's 11
         // positions (10 - 0 + 1).
         SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 10, 20, 0, 0};
         SetScrollInfo(h, SB_VERT, &si, FALSE);  // fits the page: the bar hides
       },
       none, BarAnswer{true, 0, 10, 0, 11}},
  };
  HWND parent = TopLevel({0, 0, 400, 300});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new child for each case, destroyed at the end of the case, so no bar state carries over to
    // the next one.
    HWND w = Child(parent, {10, 10, 210, 160}, WS_CHILD | WS_VISIBLE | c.style);
    c.then(w);
    for (const auto& [bar, want] : {std::pair{SB_HORZ, c.horz}, std::pair{SB_VERT, c.vert}}) {
      const BarAnswer got = Ask(w, bar);
      EXPECT_EQ(got.ok, want.ok) << "bar " << bar;
      EXPECT_EQ(got.min, want.min) << "bar " << bar;
      EXPECT_EQ(got.max, want.max) << "bar " << bar;
      EXPECT_EQ(got.pos, want.pos) << "bar " << bar;
      EXPECT_EQ(got.page, want.page) << "bar " << bar;
    }
    DestroyWindow(w);
  }
  EXPECT_FALSE(GetScrollInfo(nullptr, SB_VERT, nullptr));
}

TEST_F(BarsAndFrames, AMenuAddsOneMenuLineAboveTheClientArea) {
  struct Case {
    DWORD style, ex_style;
  };
  const std::vector<Case> cases = {
      {WS_OVERLAPPEDWINDOW, 0},
      {WS_POPUP | WS_BORDER, 0},
      {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW},
      {WS_POPUP, 0},
      {WS_OVERLAPPEDWINDOW | WS_VSCROLL, 0},  // scroll bars never count
  };
  for (const Case& c : cases) {
    RECT plain{100, 100, 300, 250}, with_menu = plain;
    ASSERT_TRUE(AdjustWindowRectEx(&plain, c.style, FALSE, c.ex_style));
    ASSERT_TRUE(AdjustWindowRectEx(&with_menu, c.style, TRUE, c.ex_style));
    // The style is printed in hex so a failure names its case's style bits.
    EXPECT_EQ(with_menu.top, plain.top - GetSystemMetrics(SM_CYMENU)) << std::hex << c.style;
    EXPECT_EQ(with_menu.left, plain.left);
    EXPECT_EQ(with_menu.right, plain.right);
    EXPECT_EQ(with_menu.bottom, plain.bottom);
  }
  EXPECT_FALSE(AdjustWindowRectEx(nullptr, WS_POPUP, TRUE, 0));
}

}  // namespace
}  // namespace usertest
