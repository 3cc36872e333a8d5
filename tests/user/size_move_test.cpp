// The move and size loop of SC_MOVE and SC_SIZE, driven by injected pointer and key input on
// the headless screen: its message order, handlers steering WM_MOVING, WM_SIZING and
// WM_WINDOWPOSCHANGING, Escape, the keyboard, a lost capture, and the window manager taking
// the move over.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using SizeMove = UserTest;

// Passed to MessagesOf as the messages to keep, so each expected sequence below names only the
// loop's own traffic and leaves out hit tests, pointer messages and everything else the window
// receives.
const std::vector<UINT> kLoopMessages = {WM_NCLBUTTONDOWN, WM_SYSCOMMAND,    WM_ENTERSIZEMOVE, WM_MOVING,
                                         WM_SIZING,        WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                                         WM_MOVE,          WM_SIZE,          WM_CAPTURECHANGED, WM_EXITSIZEMOVE};

// Zero-initialised so that a failed GetWindowRect compares as an empty rectangle rather than
// leftover stack bytes.
RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// A tool window with a caption: the caption row is y 100..123 of the window at (100, 100).
HWND CaptionWindow() {
  // At (100, 100) with size 300 x 200 it starts as {100, 100, 400, 300}, the rectangle that Escape
  // and the other cases measure from.
  return CreateWindowEx(WS_EX_TOOLWINDOW, LoggingClass(), "moved", WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100,
                        300, 200, nullptr, nullptr, nullptr, nullptr);
}

// The pointer goes 200,110 to 210,115 to 260,140, so the unsteered window moves first by (10, 5)
// and then by (60, 30) in all, ending at {160, 130, 460, 330}.
TEST_F(SizeMove, ACaptionDragMovesTheWindowWhereTheHandlersSteerIt) {
  struct Case {
    const char* name;
    std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler;
    RECT final_rect;
  };
  const Case cases[] = {
      {"followed as dragged", nullptr, {160, 130, 460, 330}},
      {"WM_MOVING holds the left edge at 140",
       [](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
         if (msg != WM_MOVING) return std::nullopt;
         auto* r = reinterpret_cast<RECT*>(lparam);
         // Only the second proposal is shifted: its left of 160 becomes 140, while the first, at
         // 110, passes unchanged.
         if (r->left > 140) OffsetRect(r, 140 - r->left, 0);
         return TRUE;
       },
       {140, 130, 440, 330}},
      {"WM_WINDOWPOSCHANGING snaps the top to 50s",
       [](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
         if (msg != WM_WINDOWPOSCHANGING) return std::nullopt;
         auto* wp = reinterpret_cast<WINDOWPOS*>(lparam);
         // Integer division floors each proposed y to a multiple of 50: 105 and 130 both become
         // 100, so only the horizontal drag shows in the final rectangle.
         wp->y = wp->y / 50 * 50;
         return 0;
       },
       {160, 100, 460, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = CaptionWindow();
    user::PumpMessages();
    TheLog().Clear();
    std::vector<RECT> proposed;
    // The proposal is copied before the case's handler can rewrite the rectangle through the same
    // pointer, so proposed holds the unsteered values.
    TheLog().handler = [&](HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) -> std::optional<LRESULT> {
      if (msg == WM_MOVING) proposed.push_back(*reinterpret_cast<const RECT*>(lparam));
      return c.handler ? c.handler(hwnd, msg, wparam, lparam) : std::nullopt;
    };
    display_.InjectButtonDown({200, 110});
    display_.InjectPointerMove({210, 115});
    display_.InjectPointerMove({260, 140});
    display_.InjectButtonUp({260, 140});
    user::PumpMessages();
    // Cleared before the checks and DestroyWindow run, because the lambda holds references to
    // proposed and to c, and both end with this iteration.
    TheLog().handler = nullptr;
    EXPECT_EQ(TheLog().MessagesOf(w, kLoopMessages),
              (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE,
                                 WM_MOVING, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE,
                                 WM_MOVING, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE,
                                 WM_CAPTURECHANGED, WM_EXITSIZEMOVE}));
    // WM_MOVING proposes the dragged place in screen coordinates, before any steering.
    EXPECT_EQ(proposed, (std::vector<RECT>{{110, 105, 410, 305}, {160, 130, 460, 330}}));
    EXPECT_EQ(WindowRect(w), c.final_rect);
    // The backend window's bounds must match too: the move has to reach the display, not only the
    // window layer's own rectangle.
    EXPECT_EQ(display_.Window(user::BackendWindow(w))->bounds, c.final_rect);
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(w);
  }
}

// Each press lands just inside a border of the window {100, 100, 400, 300}, at x 398 or 101 and y
// 298 or 101. The drag is split into a half-way move and then the full one.
TEST_F(SizeMove, ASizingBorderDragsItsEdgesWithinTheTrackingSizesAndWhatWmSizingAllows) {
  // Width at most 320: the dragged side gives way.
  const auto at_most_320 = [](HWND, UINT msg, WPARAM edge, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_SIZING) return std::nullopt;
    auto* r = reinterpret_cast<RECT*>(lparam);
    if (r->right - r->left > 320) {
      // A left-side edge keeps the right fixed. In "left held", a drag of -80 gives left 20 and
      // width 380, so left becomes 400 - 320 = 80. A right-side drag of 100 instead gets right =
      // 100 + 320 = 420.
      if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) r->left = r->right - 320;
      else r->right = r->left + 320;
    }
    return TRUE;
  };
  struct Case {
    const char* name;
    POINT press;
    POINT drag;  // pointer travel
    bool clamp_width;
    WPARAM edge;
    RECT final_rect;
  };
  // In the top-left minimum case the 300 px drag would cross the right and bottom edges, so the
  // tracking size stops the edges at 400 - 112 = 288 and 300 - 27 = 273.
  const Case cases[] = {
      {"right", {398, 200}, {50, 30}, false, WMSZ_RIGHT, {100, 100, 450, 300}},
      {"left", {101, 200}, {-30, 10}, false, WMSZ_LEFT, {70, 100, 400, 300}},
      {"top", {200, 101}, {5, -20}, false, WMSZ_TOP, {100, 80, 400, 300}},
      {"bottom right", {398, 298}, {50, 40}, false, WMSZ_BOTTOMRIGHT, {100, 100, 450, 340}},
      // Past the smallest tracking size (112 x 27): the edges stop there.
      {"top left past the minimum", {101, 101}, {300, 300}, false, WMSZ_TOPLEFT, {288, 273, 400, 300}},
      {"bottom right held by WM_SIZING", {398, 298}, {100, 40}, true, WMSZ_BOTTOMRIGHT, {100, 100, 420, 340}},
      {"left held by WM_SIZING", {101, 200}, {-80, 0}, true, WMSZ_LEFT, {80, 100, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = TopLevel({100, 100, 400, 300}, WS_POPUP | WS_THICKFRAME | WS_VISIBLE);
    user::PumpMessages();
    TheLog().Clear();
    if (c.clamp_width) TheLog().handler = at_most_320;
    display_.InjectButtonDown(c.press);
    // Integer halving: in the left case, -30 / 2 puts the midpoint at x 86.
    display_.InjectPointerMove({c.press.x + c.drag.x / 2, c.press.y + c.drag.y / 2});
    display_.InjectPointerMove({c.press.x + c.drag.x, c.press.y + c.drag.y});
    display_.InjectButtonUp({c.press.x + c.drag.x, c.press.y + c.drag.y});
    user::PumpMessages();
    TheLog().handler = nullptr;
    const std::vector<Logged> sizing = TheLog().Of(WM_SIZING);
    ASSERT_FALSE(sizing.empty());
    for (const Logged& e : sizing) EXPECT_EQ(e.wparam, c.edge);
    // The WMSZ edge added to SC_SIZE is how the system command names the border that was pressed,
    // and it must agree with the edge in every WM_SIZING.
    EXPECT_EQ(TheLog().Of(WM_SYSCOMMAND)[0].wparam, SC_SIZE + c.edge);
    // A size drag sends no WM_MOVING, even when the left or top edge moves the window's origin.
    EXPECT_TRUE(TheLog().Of(WM_MOVING).empty());
    EXPECT_EQ(WindowRect(w), c.final_rect);
    RECT client{};
    GetClientRect(w, &client);
    const std::vector<Logged> sizes = TheLog().Of(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    // GetClientRect's left and top are 0, so right and bottom are the client width and height,
    // which the last WM_SIZE packs into its low and high words.
    EXPECT_EQ(sizes.back().lparam, MAKELPARAM(client.right, client.bottom));
    EXPECT_EQ(TheLog().MessagesOf(w, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}),
              (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
    DestroyWindow(w);
  }
}

// Only the move to (250, 150) runs inside the loop. Escape puts the window back at its start,
// which adds the second WM_WINDOWPOSCHANGED.
TEST_F(SizeMove, EscapePutsTheWindowBackWhereItStarted) {
  HWND w = CaptionWindow();
  user::PumpMessages();
  TheLog().Clear();
  display_.InjectButtonDown({200, 110});
  display_.InjectPointerMove({250, 150});
  display_.InjectKey(VK_ESCAPE);
  display_.InjectPointerMove({300, 200});  // after the loop: an ordinary move
  display_.InjectButtonUp({300, 200});
  user::PumpMessages();
  EXPECT_EQ(WindowRect(w), (RECT{100, 100, 400, 300}));
  EXPECT_EQ(TheLog().MessagesOf(w, {WM_MOVING, WM_WINDOWPOSCHANGED, WM_EXITSIZEMOVE}),
            (std::vector<UINT>{WM_MOVING, WM_WINDOWPOSCHANGED, WM_WINDOWPOSCHANGED, WM_EXITSIZEMOVE}));
  // The key never reached the window: the loop took it.
  EXPECT_TRUE(TheLog().Of(WM_KEYDOWN).empty());
}

// The keys are queued before WM_SYSCOMMAND is sent, so the loop runs inside SendMessage and reads
// them. "move" goes 3 x 8 right and 8 down to {124, 108}, and Ctrl steps by 1 to {99, 98}. Sizing
// spends its first arrow choosing the edge, so three rights move it 2 x 8 = 16.
TEST_F(SizeMove, TheKeyboardMovesAndSizesByEightPixelsOrOneWithCtrl) {
  struct Case {
    const char* name;
    WPARAM command;
    DWORD style;
    std::vector<UINT> keys;  // each pressed and released
    bool ctrl;
    RECT final_rect;
  };
  const Case cases[] = {
      {"move", SC_MOVE, WS_POPUP, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, false, {124, 108, 424, 308}},
      {"move with ctrl", SC_MOVE, WS_POPUP, {VK_LEFT, VK_UP, VK_UP, VK_RETURN}, true, {99, 98, 399, 298}},
      // The first arrow of a size chooses the edge, the next ones move it.
      {"size the right edge", SC_SIZE, WS_POPUP | WS_THICKFRAME, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}, false,
       {100, 100, 416, 300}},
      {"size the top edge", SC_SIZE, WS_POPUP | WS_THICKFRAME, {VK_UP, VK_UP, VK_RETURN}, false, {100, 92, 400, 300}},
      {"escape after moving", SC_MOVE, WS_POPUP, {VK_RIGHT, VK_ESCAPE}, false, {100, 100, 400, 300}},
      {"not sizeable", SC_SIZE, WS_POPUP, {VK_RIGHT, VK_RIGHT, VK_RETURN}, false, {100, 100, 400, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = TopLevel({100, 100, 400, 300}, c.style | WS_VISIBLE);
    user::PumpMessages();
    TheLog().Clear();
    // Control is pressed before the arrows and released after them, so every arrow arrives with it
    // held down.
    if (c.ctrl) display_.InjectKeyDown(VK_CONTROL);
    for (UINT vk : c.keys) display_.InjectKey(vk);
    if (c.ctrl) display_.InjectKeyUp(VK_CONTROL);
    SendMessage(w, WM_SYSCOMMAND, c.command, 0);
    // Checked straight after SendMessage and before any pumping, since the loop has already ended
    // when the call returns.
    EXPECT_EQ(WindowRect(w), c.final_rect);
    // Pumping delivers whatever queued input the loop left before this window is destroyed and the
    // next case queues its keys.
    user::PumpMessages();
    DestroyWindow(w);
  }
}

// The drag makes moves of 10, 20 and 30 px along the caption. The cancel comes inside the second
// WM_MOVING, yet that move still lands, so the window ends 20 px right and the third move starts
// no WM_MOVING.
TEST_F(SizeMove, LosingTheCaptureEndsTheLoopWhereTheWindowIs) {
  HWND w = CaptionWindow();
  user::PumpMessages();
  TheLog().Clear();
  int moving = 0;
  TheLog().handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Short-circuit evaluation counts WM_MOVING only. WM_CANCELMODE takes the capture away, and
    // the loop treats that as its end.
    if (msg == WM_MOVING && ++moving == 2) SendMessage(hwnd, WM_CANCELMODE, 0, 0);  // releases the capture
    return std::nullopt;
  };
  display_.InjectButtonDown({200, 110});
  display_.InjectPointerMove({210, 110});
  display_.InjectPointerMove({220, 110});
  display_.InjectPointerMove({230, 110});
  display_.InjectButtonUp({230, 110});
  user::PumpMessages();
  TheLog().handler = nullptr;
  EXPECT_EQ(moving, 2);
  EXPECT_EQ(WindowRect(w), (RECT{120, 100, 420, 300}));
  EXPECT_EQ(TheLog().Count(w, WM_EXITSIZEMOVE), 1);
}

TEST_F(SizeMove, TimersRunDuringTheLoopAndItEndsWhenNothingMoreCanArrive) {
  HWND w = CaptionWindow();
  HWND ticker = TopLevel({500, 500, 520, 520});
  user::PumpMessages();
  TheLog().Clear();
  SetTimer(ticker, 7, 10, nullptr);
  TheLog().handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Advancing the virtual clock inside the single WM_MOVING makes exactly one 10 ms timer period
    // fall due while the loop runs.
    if (msg == WM_MOVING && hwnd == w) display_.AdvanceClock(10);  // time passes while dragging
    return std::nullopt;
  };
  const DWORD start = GetTickCount();
  // The press and one move, and no release: the virtual screen has nothing more to give.
  display_.InjectButtonDown({200, 110});
  display_.InjectPointerMove({220, 120});
  // No release is queued, so the checks below expect the loop to have ended for lack of input,
  // with the capture released and WM_EXITSIZEMOVE sent.
  user::PumpMessages();
  TheLog().handler = nullptr;
  EXPECT_EQ(TheLog().Count(ticker, WM_TIMER), 1);
  // The one move, (20, 10) from the press at (200, 110), is applied before the loop ends.
  EXPECT_EQ(WindowRect(w), (RECT{120, 110, 420, 310}));
  EXPECT_EQ(TheLog().Count(w, WM_EXITSIZEMOVE), 1);
  EXPECT_EQ(GetTickCount() - start, 10u);  // the loop did not spin the clock on its own
  EXPECT_EQ(GetCapture(), nullptr);
  KillTimer(ticker, 7);
}

// When the window manager runs moves, the press yields one move request carrying the backend
// window and the press point. The loop brackets it with WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE but
// sends no WM_MOVING or positioning of its own.
TEST_F(SizeMove, AWindowManagerThatTakesTheMoveGetsItBetweenTheSameBrackets) {
  display_.SetMovesByWindowManager(true);
  HWND w = CaptionWindow();
  user::PumpMessages();
  TheLog().Clear();
  display_.InjectButtonDown({200, 110});
  user::PumpMessages();
  ASSERT_EQ(display_.MoveRequests().size(), 1u);
  EXPECT_EQ(display_.MoveRequests()[0], (std::pair<display::WindowId, POINT>{user::BackendWindow(w), POINT{200, 110}}));
  EXPECT_EQ(TheLog().MessagesOf(w, kLoopMessages),
            (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_SYSCOMMAND, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
  EXPECT_EQ(GetCapture(), nullptr);
  // Where the window manager put it comes back as an ordinary change of place.
  TheLog().Clear();
  // The release and the new bounds both come from the display as input. Only InjectMoved changes
  // the window, moving it by (50, 40) to {150, 140, 450, 340}.
  display_.InjectButtonUp({250, 150});
  display_.InjectMoved(user::BackendWindow(w), RECT{150, 140, 450, 340});
  user::PumpMessages();
  EXPECT_EQ(WindowRect(w), (RECT{150, 140, 450, 340}));
  EXPECT_EQ(TheLog().MessagesOf(w, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
  // A tool pop-up is no window the window manager moves: the loop runs. It draws its own
  // caption and answers the hit test for it.
  HWND popup = TopLevel({500, 100, 700, 200}, WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW);
  // Set before the pump and the press, so every hit test of the popup answers HTCAPTION and the
  // press starts a move.
  TheLog().handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (msg == WM_NCHITTEST && hwnd == popup) return HTCAPTION;
    return std::nullopt;
  };
  ASSERT_EQ(display_.Window(user::BackendWindow(popup))->spec.kind, display::WindowKind::kPopup);
  user::PumpMessages();
  TheLog().Clear();
  display_.InjectButtonDown({550, 110});
  display_.InjectPointerMove({560, 130});
  display_.InjectButtonUp({560, 130});
  user::PumpMessages();
  TheLog().handler = nullptr;
  // The drag from (550, 110) to (560, 130) moves the popup by (10, 20) under the loop itself.
  EXPECT_EQ(WindowRect(popup), (RECT{510, 120, 710, 220}));
  EXPECT_EQ(display_.MoveRequests().size(), 2u);  // offered, and refused
}

// After the press is handed to the window manager, the window layer treats the left button as up:
// GetAsyncKeyState's down bit is clear, and later WM_MOUSEMOVE messages lack MK_LBUTTON.
TEST_F(SizeMove, TheButtonAWindowManagerTookForTheMoveCountsAsReleased) {
  // The window manager gets the release of a move it runs; none reaches the window layer.
  display_.SetMovesByWindowManager(true);
  HWND w = CaptionWindow();
  user::PumpMessages();
  display_.InjectButtonDown({200, 110});
  user::PumpMessages();
  ASSERT_EQ(display_.MoveRequests().size(), 1u);
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0);
  std::vector<WPARAM> move_keys;
  TheLog().handler = [&](HWND hwnd, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
    if (hwnd == w && msg == WM_MOUSEMOVE) move_keys.push_back(wparam);
    return std::nullopt;
  };
  display_.InjectPointerMove({200, 200});
  user::PumpMessages();
  // A drag move asked for now has no pressed button to follow: no loop starts.
  TheLog().Clear();
  // SC_MOVE | HTCAPTION is the form a caption press sends, and it follows a held button. With the
  // button counted as released, it starts neither a loop nor a new move request.
  SendMessage(w, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
  TheLog().handler = nullptr;
  ASSERT_FALSE(move_keys.empty());
  EXPECT_EQ(move_keys.back() & MK_LBUTTON, 0u);
  EXPECT_TRUE(TheLog().MessagesOf(w, {WM_ENTERSIZEMOVE}).empty());
  // The count is still the single request made by the press.
  EXPECT_EQ(display_.MoveRequests().size(), 1u);
}

}  // namespace
}  // namespace usertest
