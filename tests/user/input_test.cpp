// Pointer and keyboard input from the display: routing by hit test, capture, leave
// tracking, double clicks, activation by click, click-through, keys and typed text.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using Input = UserTest;

// GET_X_LPARAM and GET_Y_LPARAM sign-extend each 16-bit half, so a point left of or above the
// client origin stays negative.
POINT ClientPoint(const Logged& e) { return POINT{GET_X_LPARAM(e.lparam), GET_Y_LPARAM(e.lparam)}; }

TEST_F(Input, CaptureKeepsMouseMessagesInClientCoordinatesUntilReleased) {
  HWND a = TopLevel({0, 0, 100, 100});
  HWND b = TopLevel({200, 0, 300, 100});
  user::PumpMessages();
  // This handler takes capture on a press and releases it on the release, as drag code does.
  TheLog().handler = [](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_LBUTTONDOWN) SetCapture(h);
    if (m == WM_LBUTTONUP) ReleaseCapture();
    return std::nullopt;
  };
  display_.InjectButtonDown({50, 50});
  display_.InjectPointerMove({250, 50});  // over b, but a holds the capture
  user::PumpMessages();
  EXPECT_EQ(GetCapture(), a);
  EXPECT_EQ(display_.PointerGrab(), user::BackendWindow(a));
  EXPECT_EQ(TheLog().Count(b, WM_MOUSEMOVE), 0);
  const auto moves = TheLog().Of(WM_MOUSEMOVE);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().hwnd, a);
  // The expected point equals the screen point, so this relies on a's client origin being at
  // screen 0,0. Captured moves are still given in a's client coordinates, even though the pointer
  // is over b.
  EXPECT_EQ(ClientPoint(moves.back()), (POINT{250, 50}));
  EXPECT_TRUE(moves.back().wparam & MK_LBUTTON);
  display_.InjectButtonUp({250, 50});
  user::PumpMessages();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(TheLog().Count(a, WM_LBUTTONUP), 1);
  // ReleaseCapture, called from the handler, tells a that it lost capture.
  EXPECT_EQ(TheLog().Count(a, WM_CAPTURECHANGED), 1);
  TheLog().Clear();
  display_.InjectPointerMove({260, 60});
  user::PumpMessages();
  // Once capture is gone, the hit test routes the move to b again.
  EXPECT_EQ(TheLog().Count(b, WM_MOUSEMOVE), 1);

  // Taking the capture from another window tells the loser.
  SetCapture(a);
  TheLog().Clear();
  SetCapture(b);
  ASSERT_EQ(TheLog().Of(WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(TheLog().Of(WM_CAPTURECHANGED)[0].hwnd, a);
  // WM_CAPTURECHANGED goes to the window that loses capture, and its lparam names the new holder.
  EXPECT_EQ(TheLog().Of(WM_CAPTURECHANGED)[0].lparam, reinterpret_cast<LPARAM>(b));
  ReleaseCapture();
}

TEST_F(Input, TrackMouseEventReportsLeavingTheClientAndTheWindow) {
  HWND top = TopLevel({0, 0, 200, 100}, WS_CAPTION | WS_VISIBLE, WS_EX_TOOLWINDOW);
  HWND left = Child(top, {0, 0, 50, 50});
  HWND right = Child(top, {100, 0, 150, 50});
  user::PumpMessages();
  // The pointer is put over left before tracking starts, so the request waits for a real leave
  // instead of being answered at once (see the last block).
  display_.InjectPointerMove({10, 40});
  user::PumpMessages();
  TRACKMOUSEEVENT tme;
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = left;
  ASSERT_TRUE(TrackMouseEvent(&tme));
  TheLog().Clear();
  display_.InjectPointerMove({20, 45});  // still inside
  display_.InjectPointerMove({110, 40});
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(left, WM_MOUSELEAVE), 1);
  EXPECT_EQ(TheLog().Count(right, WM_MOUSEMOVE), 1);

  // Leaving the top-level window altogether.
  tme.hwndTrack = right;
  TrackMouseEvent(&tme);
  TheLog().Clear();
  // This point is outside top altogether, so the child that was being tracked gets its leave.
  display_.InjectPointerMove({500, 500});
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(right, WM_MOUSELEAVE), 1);

  // Non-client tracking ends when the pointer enters the client area.
  display_.InjectPointerMove({100, 10});  // caption
  user::PumpMessages();
  tme.dwFlags = TME_LEAVE | TME_NONCLIENT;
  tme.hwndTrack = top;
  TrackMouseEvent(&tme);
  TheLog().Clear();
  // The move goes from the caption into the client area, which ends non-client tracking with
  // WM_NCMOUSELEAVE.
  display_.InjectPointerMove({180, 80});
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(top, WM_NCMOUSELEAVE), 1);

  // Asking while the pointer is elsewhere answers at once.
  TheLog().Clear();
  // The pointer is still over the client area and not over left, so the leave is posted at once
  // and shows up after the pump.
  tme.dwFlags = TME_LEAVE;
  tme.hwndTrack = left;
  TrackMouseEvent(&tme);
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(left, WM_MOUSELEAVE), 1);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleInTheClientButNotInTheFrame) {
  HWND with = TopLevel({0, 0, 100, 100}, WS_CAPTION | WS_VISIBLE, WS_EX_TOOLWINDOW);
  // Class style 0 leaves out CS_DBLCLKS.
  HWND without = CreateWindowEx(0, LoggingClass("NoDoubleClicks", 0), "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
  user::PumpMessages();
  // Two clicks 200 ms apart form the pair. The extra 1000 ms keeps the next call's first click
  // from pairing with this call's second one.
  auto double_click = [&](POINT p) {
    display_.InjectClick(p);
    display_.AdvanceClock(200);
    display_.InjectClick(p);
    display_.AdvanceClock(1000);
    user::PumpMessages();
  };
  TheLog().Clear();
  double_click({50, 50});
  EXPECT_EQ(TheLog().MessagesOf(with, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}));
  double_click({250, 50});
  EXPECT_EQ(TheLog().MessagesOf(without, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
  SetWindowLong(without, GWL_STYLE, LONG(WS_POPUP | WS_VISIBLE | WS_CAPTION));
  // SWP_FRAMECHANGED makes the new caption take effect, so y=10 lands in the non-client caption.
  SetWindowPos(without, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  TheLog().Clear();
  double_click({250, 10});
  // In the caption, the double click is reported even though the class lacks CS_DBLCLKS.
  EXPECT_EQ(TheLog().MessagesOf(without, {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}),
            (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));
  // Too slow is two single clicks.
  TheLog().Clear();
  display_.InjectClick({50, 50});
  // 800 ms is past the pairing interval that the 200 ms gap above stays within.
  display_.AdvanceClock(800);
  display_.InjectClick({50, 50});
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(with, WM_LBUTTONDBLCLK), 0);
}

TEST_F(Input, ClickActivatesUnlessTheWindowNeverActivates) {
  HWND a = TopLevel({0, 0, 100, 100});
  HWND b = TopLevel({200, 0, 300, 100});
  HWND never = TopLevel({400, 0, 500, 100}, WS_POPUP, WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW);
  // SW_SHOWNA shows the window without activating it, so b, the last window shown with activation,
  // stays active.
  ShowWindow(never, SW_SHOWNA);
  EXPECT_EQ(GetActiveWindow(), b);
  user::PumpMessages();
  TheLog().Clear();
  display_.InjectClick({50, 50});
  user::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(display_.ActiveWindow(), user::BackendWindow(a));
  EXPECT_EQ(TheLog().MessagesOf(a, {WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}),
            (std::vector<UINT>{WM_MOUSEACTIVATE, WM_NCACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}));
  const auto activate = TheLog().Of(WM_ACTIVATE);
  // WA_CLICKACTIVE tells a that a click activated it, not the keyboard or a call.
  EXPECT_EQ(LOWORD(activate.back().wparam), WA_CLICKACTIVE);
  EXPECT_EQ(TheLog().MessagesOf(b, {WM_NCACTIVATE, WM_ACTIVATE}), (std::vector<UINT>{WM_NCACTIVATE, WM_ACTIVATE}));
  // The WS_EX_NOACTIVATE window gets its click but does not take activation from a.
  display_.InjectClick({450, 50});
  user::PumpMessages();
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(TheLog().Count(never, WM_LBUTTONDOWN), 1);
}

TEST_F(Input, TransparentHitsAndClickThroughWindowsPassThePointerOn) {
  HWND below = TopLevel({0, 0, 100, 100});
  HWND glow = TopLevel({0, 0, 100, 100}, WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE);
  user::PumpMessages();
  // An HTTRANSPARENT answer from glow makes the hit test go on to the window beneath it.
  TheLog().handler = [glow](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (h == glow && m == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  };
  TheLog().Clear();
  display_.InjectClick({50, 50});
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(below, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(TheLog().Count(glow, WM_LBUTTONDOWN), 0);

  TheLog().handler = nullptr;
  // Layered plus transparent marks the backend window input-transparent, so glow is skipped before
  // any hit-test message is sent.
  SetWindowLong(glow, GWL_EXSTYLE, LONG(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TRANSPARENT));
  EXPECT_TRUE(display_.Window(user::BackendWindow(glow))->input_transparent);
  TheLog().Clear();
  display_.InjectClick({60, 60});
  user::PumpMessages();
  EXPECT_EQ(TheLog().Count(below, WM_LBUTTONDOWN), 1);
  EXPECT_EQ(TheLog().Count(glow, WM_NCHITTEST), 0);
  EXPECT_EQ(WindowFromPoint(POINT{60, 60}), below);
}

TEST_F(Input, KeysGoToTheFocusAndTranslateTypesTheirCharacters) {
  HWND top = TopLevel({0, 0, 100, 100});
  HWND edit = Child(top, {0, 0, 50, 20});
  SetFocus(edit);
  user::PumpMessages();
  TheLog().Clear();
  // Each InjectKey carries both the key code and the character it types, which need not match, as
  // the Cyrillic letters show.
  display_.InjectKey('A', U'ф');
  display_.InjectKeyDown(VK_SHIFT);
  display_.InjectKey('B', U'И');
  display_.InjectKeyUp(VK_SHIFT);
  display_.InjectText("ё");  // an input method's text comes without a key
  MSG msg;
  bool shift_seen_down = false;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    // GetKeyState is read while B's key-down is being handled. At that point the queue view
    // already reflects the Shift press retrieved before it.
    if (msg.message == WM_KEYDOWN && msg.wParam == 'B') shift_seen_down = GetKeyState(VK_SHIFT) < 0;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_TRUE(shift_seen_down);
  EXPECT_GE(GetKeyState(VK_SHIFT), 0);
  std::u32string typed;
  for (const Logged& e : TheLog().Of(WM_CHAR)) {
    EXPECT_EQ(e.hwnd, edit);
    typed += char32_t(e.wparam);
  }
  EXPECT_EQ(typed, U"фИё");
  // Nine messages: A down, char, up; Shift down and up; B down, char, up; and the single char of
  // the injected text.
  EXPECT_EQ(TheLog().MessagesOf(edit, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}).size(), 9u);

  // Without TranslateMessage no characters appear.
  TheLog().Clear();
  display_.InjectKey('C', U'с');
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_EQ(TheLog().Count(edit, WM_CHAR), 0);
  EXPECT_EQ(TheLog().Count(edit, WM_KEYDOWN), 1);
}

TEST_F(Input, WheelGoesToTheFocusAndBubblesToTheParent) {
  HWND top = TopLevel({0, 0, 100, 100});
  HWND child = Child(top, {0, 0, 50, 50});
  SetFocus(child);
  user::PumpMessages();
  TheLog().Clear();
  // The pointer is at 80,80, outside the child's 0..50 area, but the wheel still goes to the
  // focused child. The child does not handle it, so it is passed on to the parent as a second
  // message.
  display_.InjectWheel({80, 80}, -120);
  user::PumpMessages();
  const auto wheel = TheLog().Of(WM_MOUSEWHEEL);
  ASSERT_EQ(wheel.size(), 2u);
  EXPECT_EQ(wheel[0].hwnd, child);
  EXPECT_EQ(wheel[1].hwnd, top);
  // The high word of wparam is the signed delta, so it is cast to short before comparing.
  EXPECT_EQ(short(HIWORD(wheel[0].wparam)), -120);
}

TEST_F(Input, FocusMovesWithMessagesAndLeavesHiddenAndDisabledWindows) {
  HWND top = TopLevel({0, 0, 100, 100});
  HWND a = Child(top, {0, 0, 10, 10});
  HWND b = Child(top, {20, 0, 30, 10});
  SetFocus(a);
  TheLog().Clear();
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(TheLog().MessagesOf(a, {WM_KILLFOCUS}).size(), 1u);
  // WM_SETFOCUS carries the window that lost focus in wparam.
  EXPECT_EQ(TheLog().Of(WM_SETFOCUS).back().wparam, reinterpret_cast<WPARAM>(a));
  ShowWindow(b, SW_HIDE);
  // Hiding the focused child passes focus to its parent.
  EXPECT_EQ(GetFocus(), top);
  SetFocus(a);
  EnableWindow(a, FALSE);
  // Disabling the focused window leaves no window with focus, not even the parent.
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(SetFocus(a), nullptr);  // a disabled window takes no focus
  EXPECT_EQ(GetFocus(), nullptr);
  // A handle that names no window gets no focus and returns null.
  EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(std::intptr_t(77))), nullptr);
}

}  // namespace
}  // namespace usertest
