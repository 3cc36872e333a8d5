// Default answers that set state besides returning it: control colours set the DC's colours,
// redraw off takes WS_VISIBLE away without hiding.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using DefaultProc = UserTest;

TEST_F(DefaultProc, ControlColoursSetTheDcTextAndBackgroundWithTheBrush) {
  HWND w = TopLevel({0, 0, 50, 50});
  struct Case {
    UINT msg;
    int text, background, brush;
  };
  const Case cases[] = {
      {WM_CTLCOLOREDIT, COLOR_WINDOWTEXT, COLOR_WINDOW, COLOR_WINDOW},
      {WM_CTLCOLORLISTBOX, COLOR_WINDOWTEXT, COLOR_WINDOW, COLOR_WINDOW},
      {WM_CTLCOLORBTN, COLOR_WINDOWTEXT, COLOR_3DFACE, COLOR_3DFACE},
      {WM_CTLCOLORDLG, COLOR_WINDOWTEXT, COLOR_3DFACE, COLOR_3DFACE},
      {WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_3DFACE, COLOR_3DFACE},
      {WM_CTLCOLORSCROLLBAR, COLOR_3DFACE, COLOR_3DHILIGHT, COLOR_SCROLLBAR},
  };
  HDC dc = CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    SetTextColor(dc, RGB(1, 2, 3));  // no system colour
    SetBkColor(dc, RGB(4, 5, 6));
    const LRESULT brush = SendMessage(w, c.msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(w));
    EXPECT_EQ(brush, reinterpret_cast<LRESULT>(GetSysColorBrush(c.brush))) << std::hex << c.msg;
    EXPECT_EQ(GetTextColor(dc), GetSysColor(c.text)) << std::hex << c.msg;
    EXPECT_EQ(GetBkColor(dc), GetSysColor(c.background)) << std::hex << c.msg;
  }
  DeleteDC(dc);
}

TEST_F(DefaultProc, RedrawOffValidatesAndTakesVisibilityWithoutHiding) {
  HWND top = TopLevel({0, 0, 200, 200});
  HWND list = Child(top, {10, 10, 110, 110});
  HWND item = Child(list, {5, 5, 50, 50});
  user::PumpMessages();
  InvalidateRect(list, nullptr, TRUE);
  TheLog().Clear();
  SendMessage(list, WM_SETREDRAW, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_FALSE(IsWindowVisible(item));
  EXPECT_EQ(TheLog().Count(list, WM_SHOWWINDOW), 0);  // not hidden: no show messages at all
  EXPECT_EQ(TheLog().Count(list, WM_WINDOWPOSCHANGED), 0);
  RECT update{};
  EXPECT_FALSE(GetUpdateRect(list, &update, FALSE));  // validated with its children

  // Neither its own invalidation nor its parent's reaches it or its children.
  InvalidateRect(list, nullptr, TRUE);
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(list, WM_PAINT), 0);
  EXPECT_EQ(TheLog().Count(item, WM_PAINT), 0);
  EXPECT_EQ(TheLog().Count(top, WM_PAINT), 1);

  // Redraw on gives WS_VISIBLE back and paints nothing by itself.
  TheLog().Clear();
  SendMessage(list, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_TRUE(IsWindowVisible(item));
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(list, WM_PAINT), 0);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(list, WM_PAINT), 1);
  EXPECT_EQ(TheLog().Count(item, WM_PAINT), 1);
}

TEST_F(DefaultProc, RedrawOffKeepsATopLevelWindowOnTheScreenAndRedrawOnShowsNoHiddenWindow) {
  HWND top = TopLevel({0, 0, 100, 100});
  user::PumpMessages();
  SendMessage(top, WM_SETREDRAW, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(top));
  SetWindowPos(top, nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(display_.Window(user::BackendWindow(top))->visible);
  SendMessage(top, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(IsWindowVisible(top));

  // A window hidden before redraw went off stays hidden when it comes back on.
  HWND hidden = TopLevel({0, 0, 10, 10}, WS_POPUP);
  SendMessage(hidden, WM_SETREDRAW, FALSE, 0);
  SendMessage(hidden, WM_SETREDRAW, TRUE, 0);
  EXPECT_FALSE(IsWindowVisible(hidden));
  // Hiding a window with redraw off takes it off the screen.
  SendMessage(top, WM_SETREDRAW, FALSE, 0);
  ShowWindow(top, SW_HIDE);
  EXPECT_FALSE(display_.Window(user::BackendWindow(top))->visible);
}

}  // namespace
}  // namespace usertest
