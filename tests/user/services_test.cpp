// Smaller services: cursor by hit code, update regions by handle, keyboard layout and
// clipboard through the display, coordinate mapping, rectangle helpers.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using Services = UserTest;

TEST_F(Services, CursorFollowsTheHitCodeAndTheClassCursor) {
  HWND sizable = TopLevel({0, 0, 200, 200}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // Creation is tried first; only when it fails is HandClass registered with the hand cursor and
  // creation repeated, so a class already registered earlier in the process is reused.
  HWND hand = CreateWindowEx(0, "HandClass", "", WS_CHILD | WS_VISIBLE, 50, 50, 50, 50, sizable, nullptr, nullptr,
                             nullptr);
  if (!hand) {
    WNDCLASS wc;
    wc.lpfnWndProc = LoggingProc;
    wc.hCursor = LoadCursor(nullptr, IDC_HAND);
    wc.lpszClassName = "HandClass";
    RegisterClass(&wc);
    hand = CreateWindowEx(0, "HandClass", "", WS_CHILD | WS_VISIBLE, 50, 50, 50, 50, sizable, nullptr, nullptr, nullptr);
  }
  ASSERT_TRUE(hand);
  user::PumpMessages();
  const display::HeadlessWindow* backend = display_.Window(user::BackendWindow(sizable));
  // x = 1 lies on the left sizing border of the 200 x 200 overlapped window, so the hit code asks
  // for the east-west cursor.
  display_.InjectPointerMove({1, 100});
  user::PumpMessages();
  EXPECT_EQ(backend->cursor, display::CursorShape::kSizeWE);
  display_.InjectPointerMove({199, 199});
  user::PumpMessages();
  EXPECT_EQ(backend->cursor, display::CursorShape::kSizeNWSE);
  // The offsets put the client origin at (4, 27), so this is client (60, 60), inside the child at
  // 50..100, whose class cursor is the hand.
  display_.InjectPointerMove({4 + 60, 27 + 60});
  user::PumpMessages();
  EXPECT_EQ(backend->cursor, display::CursorShape::kHand);
  // Client (146, 123) is past the child, so the top-level class cursor, the arrow, applies.
  display_.InjectPointerMove({150, 150});
  user::PumpMessages();
  EXPECT_EQ(backend->cursor, display::CursorShape::kArrow);
  // A parent that answers WM_SETCURSOR decides for its children.
  TheLog().handler = [sizable](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h == sizable && m == WM_SETCURSOR) {
      SetCursor(LoadCursor(nullptr, IDC_WAIT));
      return TRUE;
    }
    return std::nullopt;
  };
  // Client (70, 70) is over the hand child again, but the parent's TRUE answer to WM_SETCURSOR
  // leaves the wait cursor in place.
  display_.InjectPointerMove({4 + 70, 27 + 70});
  user::PumpMessages();
  EXPECT_EQ(backend->cursor, display::CursorShape::kWait);
}

TEST_F(Services, UpdateRegionsByHandle) {
  HWND w = TopLevel({0, 0, 100, 100});
  user::PumpMessages();
  HRGN a = CreateRectRgn(0, 0, 10, 10);
  HRGN b = CreateRectRgn(50, 50, 60, 60);
  // Two disjoint squares make a complex region; validating the first one later leaves a single
  // rectangle, hence SIMPLEREGION and the bounding box 50..60.
  CombineRgn(a, a, b, RGN_OR);
  DeleteObject(b);
  EXPECT_TRUE(InvalidateRgn(w, a, FALSE));
  HRGN update = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetUpdateRgn(w, update, FALSE), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(update, 55, 55));
  EXPECT_FALSE(PtInRegion(update, 30, 30));
  HRGN part = CreateRectRgn(0, 0, 10, 10);
  ValidateRgn(w, part);
  EXPECT_EQ(GetUpdateRgn(w, update, FALSE), SIMPLEREGION);
  RECT box;
  EXPECT_TRUE(GetUpdateRect(w, &box, FALSE));
  EXPECT_EQ(box, (RECT{50, 50, 60, 60}));
  // A handle value that no region call returned must fail rather than invalidate anything.
  EXPECT_FALSE(InvalidateRgn(w, reinterpret_cast<HRGN>(std::intptr_t(12345)), FALSE));
  EXPECT_EQ(GetUpdateRgn(w, nullptr, FALSE), ERROR);
  DeleteObject(a);
  DeleteObject(part);
  DeleteObject(update);
}

TEST_F(Services, KeyboardLayoutAndClipboardGoThroughTheDisplay) {
  EXPECT_NE(LoadKeyboardLayout("00000419", KLF_ACTIVATE), nullptr);
  EXPECT_EQ(display_.KeyboardLayoutsActivated(), (std::vector<std::string>{"00000419"}));
  EXPECT_EQ(LoadKeyboardLayout(nullptr, KLF_ACTIVATE), nullptr);
  ASSERT_TRUE(SetClipboardText("Музей"));
  // Each Cyrillic letter takes two bytes in UTF-8: three letters use 6 bytes, 7 with the
  // terminator, and a fourth would need 9 of the 8.
  char buffer[8];
  ASSERT_TRUE(GetClipboardText(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "Муз");  // cut to the buffer at a character boundary
}

TEST_F(Services, CoordinatesMapBetweenWindowsAndTheScreen) {
  // With the 1 px border the top window's client origin is (101, 51); the child's window rect
  // starts at (111, 71) and its 2 px client edge puts its client origin at (113, 73).
  HWND top = TopLevel({100, 50, 300, 250}, WS_POPUP | WS_BORDER | WS_VISIBLE);
  HWND child = Child(top, {10, 20, 60, 70}, WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r, (RECT{111, 71, 161, 121}));
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p, (POINT{113, 73}));
  ScreenToClient(top, &p);
  EXPECT_EQ(p, (POINT{12, 22}));
  POINT pts[2] = {{0, 0}, {5, 5}};
  // The return value packs the offset (113 - 101, 73 - 51) = (12, 22) as low and high words, so
  // (5, 5) becomes (17, 27).
  const int offset = MapWindowPoints(child, top, pts, 2);
  EXPECT_EQ(pts[1], (POINT{17, 27}));
  EXPECT_EQ(LOWORD(std::uint32_t(offset)), 12);
  EXPECT_EQ(HIWORD(std::uint32_t(offset)), 22);
  // pts[0] already holds (12, 22) and is mapped again as a child point: 12 + 113 = 125, 22 + 73 =
  // 95.
  MapWindowPoints(child, nullptr, pts, 1);
  EXPECT_EQ(pts[0], (POINT{125, 95}));
  // 21 / 2 = 10.5 rounds away from zero to 11 and -10.5 to -11; a zero divisor yields -1.
  EXPECT_EQ(MulDiv(7, 3, 2), 11);
  EXPECT_EQ(MulDiv(-7, 3, 2), -11);
  EXPECT_EQ(MulDiv(1, 1, 0), -1);
  RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, out;
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_EQ(out, (RECT{5, 5, 10, 10}));
  RECT far{50, 50, 60, 60};
  EXPECT_FALSE(IntersectRect(&out, &a, &far));
  EXPECT_TRUE(IsRectEmpty(&out));
}

TEST_F(Services, DestroyingTheCaptureOrFocusWindowClearsThem) {
  HWND top = TopLevel({0, 0, 100, 100});
  HWND child = Child(top, {0, 0, 10, 10});
  SetFocus(child);
  SetCapture(child);
  TheLog().Clear();
  DestroyWindow(child);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetFocus(), top);  // the focus falls back to the parent
  EXPECT_EQ(TheLog().Count(child, WM_CAPTURECHANGED), 1);
  EXPECT_EQ(TheLog().Count(child, WM_KILLFOCUS), 1);
  // The display-level pointer grab is dropped along with the capture.
  EXPECT_EQ(display_.PointerGrab(), 0u);
}

TEST_F(Services, HidingOrDestroyingTheActiveWindowActivatesTheNextOne) {
  HWND a = TopLevel({0, 0, 100, 100});
  HWND b = TopLevel({0, 0, 100, 100});
  EXPECT_EQ(GetActiveWindow(), b);
  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), a);
  DestroyWindow(a);
  // With b hidden and a destroyed no top-level window is left to activate, in the user layer or on
  // the display.
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(display_.ActiveWindow(), 0u);
}

}  // namespace
}  // namespace usertest

namespace usertest {
namespace {

TEST_F(Services, CaretBlinksByInversionAndSurvivesPainting) {
  HWND w = TopLevel({0, 0, 100, 100});
  user::PumpMessages();
  const base::Bgra white = Bgr(GetSysColor(COLOR_WINDOW)), black{0, 0, 0, 255};
  ASSERT_TRUE(CreateCaret(w, nullptr, 2, 16));
  SetCaretPos(10, 10);
  EXPECT_EQ(ScreenPixel(10, 10), white);  // a caret starts hidden
  ShowCaret(w);
  EXPECT_EQ(ScreenPixel(10, 10), black);
  EXPECT_EQ(ScreenPixel(12, 10), white);
  // Each blink interval on the virtual clock toggles the caret.
  display_.AdvanceClock(GetCaretBlinkTime());
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(10, 10), white);  // blinked off
  display_.AdvanceClock(GetCaretBlinkTime());
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(10, 10), black);
  // A repaint underneath keeps exactly one caret.
  InvalidateRect(w, nullptr, TRUE);
  user::PumpMessages();
  EXPECT_EQ(ScreenPixel(10, 10), black);
  SetCaretPos(40, 40);
  EXPECT_EQ(ScreenPixel(10, 10), white);
  EXPECT_EQ(ScreenPixel(40, 40), black);
  HideCaret(w);
  EXPECT_EQ(ScreenPixel(40, 40), white);
  ShowCaret(w);
  DestroyCaret();
  // DestroyCaret removes a shown caret from the screen, and afterwards there is no caret left for
  // ShowCaret.
  EXPECT_EQ(ScreenPixel(40, 40), white);
  EXPECT_FALSE(ShowCaret(w));
  EXPECT_FALSE(CreateCaret(nullptr, nullptr, 1, 1));
}

TEST_F(Services, ScrollWindowRepaintsTheAreaAndMovesChildren) {
  HWND w = TopLevel({0, 0, 100, 100});
  HWND child = Child(w, {10, 10, 20, 20}, WS_CHILD | WS_VISIBLE, 0, 42);
  user::PumpMessages();
  EXPECT_EQ(GetDlgItem(w, 42), child);
  EXPECT_EQ(GetDlgCtrlID(child), 42);
  // The whole client area moves up 5, so the child goes from top 10 to 5, and the bottom strip
  // becomes the update area.
  EXPECT_EQ(ScrollWindowEx(w, 0, -5, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_SCROLLCHILDREN), SIMPLEREGION);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.top, 5);
  EXPECT_TRUE(GetUpdateRect(w, &r, FALSE));
  EXPECT_EQ(ScrollWindowEx(nullptr, 0, 1, nullptr, nullptr, nullptr, nullptr, 0), ERROR);
}

}  // namespace
}  // namespace usertest
