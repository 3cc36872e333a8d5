// The default non-client area: client rectangles from the style bits, hit codes, system
// commands, scroll bar room, the system menu and the metrics table.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using NonClient = UserTest;

// Worked numbers: a tool window with a fixed frame has a 3-pixel dialog frame on each side and a
// 23-pixel small caption. The width is 1280 - 3 - 3 = 1274 and the height is 1000 - 3 - 23 - 3 =
// 971. The client origin is at (3, 3 + 23) = (3, 26), and AdjustWindowRectEx grows the client back
// by the same amounts.
TEST_F(NonClient, FixedFrameToolWindowOf1280x1000HasA1274x971Client) {
  HWND w = TopLevel({0, 0, 1280, 1000}, WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW);
  RECT c;
  GetClientRect(w, &c);
  EXPECT_EQ(c, (RECT{0, 0, 1274, 971}));
  POINT origin{0, 0};
  ClientToScreen(w, &origin);
  EXPECT_EQ(origin, (POINT{3, 26}));
  RECT adjusted{0, 0, 1274, 971};
  AdjustWindowRectEx(&adjusted, WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_TOOLWINDOW);
  EXPECT_EQ(adjusted, (RECT{-3, -26, 1277, 974}));
}

// A screen point and the WM_NCHITTEST code expected there.
struct HitCase {
  POINT point;
  LRESULT hit;
};

TEST_F(NonClient, HitCodesOfAFixedFrameToolWindow) {
  HWND w = TopLevel({100, 100, 1380, 1100}, WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW);
  // The window spans screen x 100..1379 and y 100..1099. Rows 0..2 are the frame, which reads
  // HTBORDER because it is not a sizing frame. Rows 3..25 are the caption, and row 26 is the first
  // client row. Row 996 is the last client row (1000 - 3 - 1). One pixel past either outer edge
  // reads HTNOWHERE.
  const HitCase cases[] = {
      {{100 + 640, 100 + 0}, HTBORDER},   {{100 + 640, 100 + 2}, HTBORDER},  // the top frame is a border
      {{100 + 0, 100 + 500}, HTBORDER},   {{100 + 1279, 100 + 999}, HTBORDER},
      {{100 + 640, 100 + 3}, HTCAPTION},  {{100 + 640, 100 + 25}, HTCAPTION},
      {{100 + 640, 100 + 26}, HTCLIENT},  {{100 + 3, 100 + 996}, HTCLIENT},
      {{100 + 1270, 100 + 10}, HTCLOSE},  {{100 + 10, 100 + 10}, HTCAPTION},  // tool windows have no icon
      {{99, 100}, HTNOWHERE},             {{100 + 1280, 100 + 10}, HTNOWHERE},
  };
  for (const HitCase& c : cases) {
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(c.point.x, c.point.y)), c.hit)
        << "at " << c.point.x << "," << c.point.y;
  }
  // Clearing WS_SYSMENU removes the close button, so the same point reads as plain caption.
  SetWindowLong(w, GWL_STYLE, GetWindowLong(w, GWL_STYLE) & ~LONG(WS_SYSMENU));
  EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(100 + 1270, 100 + 10)), HTCAPTION);
}

TEST_F(NonClient, SizingFrameAndButtonsOfAnOverlappedWindow) {
  // The sizing frame takes 8 pixels across each axis, and the caption takes another 23 vertically.
  HWND w = TopLevel({0, 0, 400, 300}, WS_OVERLAPPEDWINDOW);
  RECT c;
  GetClientRect(w, &c);
  EXPECT_EQ(c, (RECT{0, 0, 400 - 8, 300 - 8 - 23}));
  // Corners and edges of the sizing frame give the directional codes. From the right, the caption
  // holds the close, maximise and minimise buttons, and the icon at the left reads HTSYSMENU.
  const HitCase cases[] = {
      {{0, 0}, HTTOPLEFT},     {{200, 0}, HTTOP},          {{399, 0}, HTTOPRIGHT}, {{0, 150}, HTLEFT},
      {{399, 150}, HTRIGHT},   {{0, 299}, HTBOTTOMLEFT},   {{200, 299}, HTBOTTOM}, {{399, 299}, HTBOTTOMRIGHT},
      {{390, 10}, HTCLOSE},    {{370, 10}, HTMAXBUTTON},   {{345, 10}, HTMINBUTTON}, {{10, 10}, HTSYSMENU},
      {{200, 10}, HTCAPTION},  {{200, 200}, HTCLIENT},
  };
  for (const HitCase& h : cases)
    EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(h.point.x, h.point.y)), h.hit)
        << "at " << h.point.x << "," << h.point.y;
}

// Each case runs WM_NCCALCSIZE on a 100x100 rectangle. WS_BORDER and WS_EX_STATICEDGE take 1 per
// side, WS_EX_CLIENTEDGE takes 2, the two together take 3, and WS_DLGFRAME takes 3. A vertical bar
// takes 17 from the right (100 - 17 = 83); with a client edge and both bars, 98 - 17 = 81 on each
// axis.
TEST_F(NonClient, EdgesBordersAndScrollBarsTakeTheirRoom) {
  struct Case {
    DWORD style, ex_style;
    RECT client;
  } cases[] = {
      {WS_CHILD, 0, {0, 0, 100, 100}},
      {WS_CHILD | WS_BORDER, 0, {1, 1, 99, 99}},
      {WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 98, 98}},
      {WS_CHILD, WS_EX_STATICEDGE, {1, 1, 99, 99}},
      {WS_CHILD | WS_BORDER, WS_EX_CLIENTEDGE, {3, 3, 97, 97}},
      {WS_CHILD | WS_DLGFRAME, 0, {3, 3, 97, 97}},
      {WS_CHILD | WS_VSCROLL, 0, {0, 0, 83, 100}},
      {WS_CHILD | WS_VSCROLL | WS_HSCROLL, WS_EX_CLIENTEDGE, {2, 2, 81, 81}},
  };
  HWND parent = TopLevel({0, 0, 300, 300});
  for (const Case& c : cases) {
    HWND w = Child(parent, {0, 0, 100, 100}, c.style, c.ex_style);
    RECT r{0, 0, 100, 100};
    // With wParam FALSE, lParam points at one rectangle, which is replaced by the client
    // rectangle.
    SendMessage(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r, c.client) << std::hex << c.style << " " << c.ex_style;
    // Each child is destroyed so the cases do not accumulate windows under the parent.
    DestroyWindow(w);
  }
}

TEST_F(NonClient, SetScrollInfoTogglesTheBarAndTheClientButDrawsNothing) {
  HWND parent = TopLevel({0, 0, 300, 300});
  HWND w = Child(parent, {0, 0, 100, 100}, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
  user::PumpMessages();
  TheLog().Clear();
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = 99;
  si.nPage = 10;
  si.nPos = 500;
  // Worked numbers: 99 - 10 + 1 = 90, so the requested position 500 becomes 90. A range larger
  // than the page also adds WS_VSCROLL.
  EXPECT_EQ(SetScrollInfo(w, SB_VERT, &si, TRUE), 90);  // clamped to max - page + 1
  EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
  RECT c;
  GetClientRect(w, &c);
  // The client edge leaves 96, and the new bar takes 17.
  EXPECT_EQ(c.right, 96 - 17);
  EXPECT_EQ(TheLog().Count(w, WM_NCPAINT), 0);  // nothing drawn by the call itself
  // The call recalculates the frame once (one WM_NCCALCSIZE) but paints nothing.
  EXPECT_EQ(TheLog().Count(w, WM_NCCALCSIZE), 1);
  SCROLLINFO out;
  out.fMask = SIF_ALL;
  GetScrollInfo(w, SB_VERT, &out);
  EXPECT_EQ(out.nMax, 99);
  EXPECT_EQ(out.nPage, 10u);
  EXPECT_EQ(out.nPos, 90);
  EXPECT_EQ(SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(2 + 80 + 5, 50)), HTVSCROLL);
  // The content fits: the bar goes, unless it is asked to stay disabled.
  si.fMask = SIF_PAGE;
  // A page of 200 covers the whole range of 100, so the bar is removed.
  si.nPage = 200;
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_FALSE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
  // SIF_DISABLENOSCROLL keeps the bar, marked unavailable instead of removed.
  si.fMask = SIF_PAGE | SIF_DISABLENOSCROLL;
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_TRUE(GetWindowLong(w, GWL_STYLE) & WS_VSCROLL);
  SCROLLBARINFO sbi;
  ASSERT_TRUE(GetScrollBarInfo(w, OBJID_VSCROLL, &sbi));
  EXPECT_TRUE(sbi.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
  // A null window or an unknown bar code makes SetScrollInfo return 0.
  EXPECT_EQ(SetScrollInfo(nullptr, SB_VERT, &si, TRUE), 0);
  EXPECT_EQ(SetScrollInfo(w, 7, &si, TRUE), 0);
}

// The system menu exists even without WS_SYSMENU. It has seven items, and the separator at
// position 5 has id 0.
TEST_F(NonClient, SystemMenuExistsWithoutSysMenuStyleAndAnswersQueries) {
  HWND w = TopLevel({0, 0, 200, 100}, WS_CAPTION);
  HMENU m = GetSystemMenu(w, FALSE);
  ASSERT_TRUE(IsMenu(m));
  const UINT ids[] = {UINT(SC_RESTORE), UINT(SC_MOVE), UINT(SC_SIZE), UINT(SC_MINIMIZE), UINT(SC_MAXIMIZE), 0, UINT(SC_CLOSE)};
  ASSERT_EQ(GetMenuItemCount(m), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GetMenuItemID(m, i), ids[i]) << i;
  EXPECT_TRUE(GetMenuState(m, 5, MF_BYPOSITION) & MF_SEPARATOR);
  char text[64];
  EXPECT_GT(GetMenuString(m, UINT(SC_CLOSE), text, sizeof text, MF_BYCOMMAND), 0);
  EXPECT_STREQ(text, "&Close\tAlt+F4");
  EXPECT_EQ(GetMenuState(m, UINT(SC_CLOSE), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), 0u);
  // SC_SIZE is grayed because the window has no sizing frame.
  EXPECT_TRUE(GetMenuState(m, UINT(SC_SIZE), MF_BYCOMMAND) & MF_GRAYED);  // not sizeable
  // EnableMenuItem returns the previous state. Fetching the system menu again with FALSE shows
  // that the change was kept.
  EXPECT_EQ(EnableMenuItem(m, UINT(SC_CLOSE), MF_BYCOMMAND | MF_GRAYED), BOOL(MF_ENABLED));
  EXPECT_TRUE(GetMenuState(GetSystemMenu(w, FALSE), UINT(SC_CLOSE), MF_BYCOMMAND) & MF_GRAYED);
  // An unknown command id reads as 0xFFFFFFFF, and a null menu has a count of -1.
  EXPECT_EQ(GetMenuState(m, 0x1234, MF_BYCOMMAND), 0xFFFFFFFFu);
  EXPECT_EQ(GetMenuItemCount(nullptr), -1);
}

TEST_F(NonClient, MetricsTable) {
  // These values give the sizes used above: a 3-pixel frame, a 23-pixel small caption and 17-pixel
  // scroll bars. The screen is 800x600, and the work area is the whole screen.
  EXPECT_EQ(GetSystemMetrics(SM_CXDLGFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CYDLGFRAME), 3);
  EXPECT_EQ(GetSystemMetrics(SM_CYSMCAPTION), 23);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 17);
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  EXPECT_GT(GetSystemMetrics(SM_CYMENU), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
  // An unknown metric index returns 0.
  EXPECT_EQ(GetSystemMetrics(9999), 0);
  NONCLIENTMETRICS ncm;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0));
  EXPECT_STREQ(ncm.lfCaptionFont.lfFaceName, "Tahoma");
  BOOL full = FALSE;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETDRAGFULLWINDOWS, 0, &full, 0));
  EXPECT_TRUE(full);
  RECT work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work, (RECT{0, 0, 800, 600}));
  // SPI_GETWORKAREA fails when given no buffer.
  EXPECT_FALSE(SystemParametersInfo(SPI_GETWORKAREA, 0, nullptr, 0));
}

TEST_F(NonClient, CaptionDragBecomesAMoveCommandBracketedBySizeMove) {
  HWND w = TopLevel({100, 100, 400, 300}, WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_EX_TOOLWINDOW);
  user::PumpMessages();
  TheLog().Clear();
  // The point is 10 pixels below the window top, inside the caption.
  display_.InjectButtonDown({200, 110});
  user::PumpMessages();
  const auto sc = TheLog().Of(WM_SYSCOMMAND);
  ASSERT_EQ(sc.size(), 1u);
  // The SC_MOVE command carries the hit code in its low bits.
  EXPECT_EQ(sc[0].wparam, SC_MOVE | WPARAM(HTCAPTION));
  EXPECT_EQ(TheLog().MessagesOf(w, {WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  // The move itself is handed to the display as a move request.
  ASSERT_EQ(display_.MoveRequests().size(), 1u);
  EXPECT_EQ(display_.MoveRequests()[0].first, user::BackendWindow(w));
  // The window manager reports where the window went.
  display_.InjectButtonUp({200, 110});
  display_.InjectMoved(user::BackendWindow(w), RECT{150, 120, 450, 320});
  user::PumpMessages();
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r, (RECT{150, 120, 450, 320}));
  EXPECT_GE(TheLog().Count(w, WM_MOVE), 1);
}

TEST_F(NonClient, CloseButtonCloseRequestAndAltF4DestroyTheWindow) {
  HWND w = TopLevel({0, 0, 300, 200}, WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_EX_TOOLWINDOW);
  user::PumpMessages();
  // At x = 300 - 3 - 5, the point is 5 pixels left of the inner frame edge, inside the close
  // button, with y 10 in the caption.
  display_.InjectClick({300 - 3 - 5, 10});
  user::PumpMessages();
  EXPECT_FALSE(IsWindow(w));

  w = TopLevel({0, 0, 300, 200}, WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  // A close request from the display backend also destroys the window.
  display_.InjectCloseRequest(user::BackendWindow(w));
  user::PumpMessages();
  EXPECT_FALSE(IsWindow(w));

  w = TopLevel({0, 0, 300, 200}, WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  user::PumpMessages();
  // Alt held around F4 gives Alt+F4, which closes the window.
  display_.InjectKeyDown(VK_MENU);
  display_.InjectKey(VK_F4);
  display_.InjectKeyUp(VK_MENU);
  user::PumpMessages();
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(NonClient, AltSpaceAsksForTheSystemMenu) {
  HWND w = TopLevel({0, 0, 300, 200}, WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
  user::PumpMessages();
  TheLog().Clear();
  display_.InjectKeyDown(VK_MENU);
  display_.InjectKey(VK_SPACE, U' ');
  display_.InjectKeyUp(VK_MENU);
  user::PumpMessages();
  // Alt+Space produces one SC_KEYMENU whose lParam is the space character.
  const auto sc = TheLog().Of(WM_SYSCOMMAND);
  ASSERT_EQ(sc.size(), 1u);
  // The low four bits of the wParam are masked off before comparing the command.
  EXPECT_EQ(sc[0].wparam & 0xFFF0, SC_KEYMENU);
  EXPECT_EQ(sc[0].lparam, ' ');
  // Both Alt and Space arrive as WM_SYSKEYDOWN, and the space arrives as WM_SYSCHAR rather than
  // WM_CHAR.
  EXPECT_EQ(TheLog().Count(w, WM_SYSKEYDOWN), 2);
  EXPECT_EQ(TheLog().Count(w, WM_SYSCHAR), 1);
  EXPECT_EQ(TheLog().Count(w, WM_CHAR), 0);
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

using TitleButtons = UserTest;

TEST_F(TitleButtons, AButtonActsWhenReleasedOverTheButtonItWasPressedOn) {
  HWND w = TopLevel({0, 0, 400, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND other = TopLevel({500, 0, 900, 300}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Logging WM_SYSCOMMAND and returning 0 stops the command from acting, so w survives every case.
  TheLog().handler = [](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_SYSCOMMAND) return 0;  // seen, not carried out
    return std::nullopt;
  };
  struct Case {
    const char* name;
    HWND pressed_on;
    LRESULT press, release;
    WPARAM command;  // 0: none
  };
  const Case cases[] = {
      {"close", w, HTCLOSE, HTCLOSE, SC_CLOSE},
      {"minimise", w, HTMINBUTTON, HTMINBUTTON, SC_MINIMIZE},
      {"maximise", w, HTMAXBUTTON, HTMAXBUTTON, SC_MAXIMIZE},
      {"slid to another button", w, HTCLOSE, HTMAXBUTTON, 0},
      {"slid off the buttons", w, HTMINBUTTON, HTCAPTION, 0},
      {"pressed on another window", other, HTCLOSE, HTCLOSE, 0},
      {"released with no press", nullptr, 0, HTCLOSE, 0},
  };
  for (const Case& c : cases) {
    TheLog().Clear();
    // A press is sent only when the case has one; the release always goes to w.
    if (c.pressed_on) SendMessage(c.pressed_on, WM_NCLBUTTONDOWN, WPARAM(c.press), MAKELPARAM(10, 10));
    SendMessage(w, WM_NCLBUTTONUP, WPARAM(c.release), MAKELPARAM(10, 10));
    const std::vector<Logged> commands = TheLog().Of(WM_SYSCOMMAND);
    if (c.command) {
      ASSERT_EQ(commands.size(), 1u) << c.name;
      EXPECT_EQ(commands[0].hwnd, w) << c.name;
      EXPECT_EQ(commands[0].wparam & 0xFFF0, c.command) << c.name;
    } else {
      EXPECT_TRUE(commands.empty()) << c.name;
    }
    // A release ends the press whatever it did.
    SendMessage(w, WM_NCLBUTTONUP, WPARAM(c.release), MAKELPARAM(10, 10));
    SendMessage(other, WM_NCLBUTTONUP, WPARAM(c.release), MAKELPARAM(10, 10));
  }
  TheLog().Clear();
  // A press then a release yields one command, and the second release finds no press and yields
  // nothing.
  SendMessage(w, WM_NCLBUTTONDOWN, WPARAM(HTCLOSE), MAKELPARAM(10, 10));
  SendMessage(w, WM_NCLBUTTONUP, WPARAM(HTCLOSE), MAKELPARAM(10, 10));
  SendMessage(w, WM_NCLBUTTONUP, WPARAM(HTCLOSE), MAKELPARAM(10, 10));
  EXPECT_EQ(TheLog().Of(WM_SYSCOMMAND).size(), 1u) << "a second release has no press";
}

}  // namespace
}  // namespace usertest
