// Minimised, maximised and restored windows: WM_SIZE once per change with the state, size
// limits asked and honoured, the state told to the backend and taken back from it, and the
// virtual clock behind Sleep.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using WindowStates = UserTest;
using display::WindowState;

// Collects the wparam/lparam pair of each WM_SIZE sent to `hwnd`, in log order, so a test can
// check both how many there were and which kind each was.
std::vector<std::pair<WPARAM, LPARAM>> Sizes(HWND hwnd) {
  std::vector<std::pair<WPARAM, LPARAM>> out;
  for (const Logged& e : TheLog().Of(WM_SIZE))
    if (e.hwnd == hwnd) out.emplace_back(e.wparam, e.lparam);
  return out;
}

// `r` starts as an empty RECT, so a failed GetWindowRect yields {} rather than stray values.
RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

TEST_F(WindowStates, EachStateChangeSendsOneWmSizeWithItsKind) {
  HWND w = TopLevel({30, 40, 230, 140}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  RECT client;
  TheLog().Clear();
  // One WM_SIZE is sent with SIZE_MAXIMIZED. Its lparam packs the client width and height; the
  // client rect starts at 0,0, so right and bottom are that size.
  ShowWindow(w, SW_SHOWMAXIMIZED);
  GetClientRect(w, &client);
  EXPECT_EQ(Sizes(w), (std::vector<std::pair<WPARAM, LPARAM>>{
                          {SIZE_MAXIMIZED, MAKELPARAM(client.right, client.bottom)}}));
  TheLog().Clear();
  ShowWindow(w, SW_SHOWMAXIMIZED);  // already maximised: nothing changes
  EXPECT_TRUE(Sizes(w).empty());
  ShowWindow(w, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w));
  EXPECT_FALSE(IsZoomed(w));
  EXPECT_EQ(Sizes(w), (std::vector<std::pair<WPARAM, LPARAM>>{{SIZE_MINIMIZED, 0}}));
  // Restoring a window minimised from the maximised state maximises it again.
  TheLog().Clear();
  // `client` still holds the maximised client rect, so the restored-to-maximised window must
  // report the same size as before.
  ShowWindow(w, SW_RESTORE);
  EXPECT_TRUE(IsZoomed(w));
  EXPECT_EQ(Sizes(w), (std::vector<std::pair<WPARAM, LPARAM>>{
                          {SIZE_MAXIMIZED, MAKELPARAM(client.right, client.bottom)}}));
  TheLog().Clear();
  ShowWindow(w, SW_RESTORE);
  EXPECT_EQ(WindowRect(w), (RECT{30, 40, 230, 140}));
  // `client` is re-read here, so it now holds the normal client size that the later restore from
  // minimised must report.
  GetClientRect(w, &client);
  EXPECT_EQ(Sizes(w), (std::vector<std::pair<WPARAM, LPARAM>>{
                          {SIZE_RESTORED, MAKELPARAM(client.right, client.bottom)}}));
  // A minimised normal window restores to its place with one WM_SIZE as well.
  ShowWindow(w, SW_MINIMIZE);
  TheLog().Clear();
  ShowWindow(w, SW_RESTORE);
  EXPECT_EQ(Sizes(w), (std::vector<std::pair<WPARAM, LPARAM>>{
                          {SIZE_RESTORED, MAKELPARAM(client.right, client.bottom)}}));
  EXPECT_EQ(WindowRect(w), (RECT{30, 40, 230, 140}));
}

TEST_F(WindowStates, TheBackendIsToldAndAMinimisedWindowLeavesTheScreen) {
  HWND w = TopLevel({30, 40, 230, 140}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const display::WindowId id = user::BackendWindow(w);
  ShowWindow(w, SW_MAXIMIZE);
  ShowWindow(w, SW_MINIMIZE);
  ShowWindow(w, SW_RESTORE);  // back to maximised
  ShowWindow(w, SW_RESTORE);
  using Request = std::pair<display::WindowId, WindowState>;
  // Each effective state change is passed to the backend once, in order. Restoring from a minimise
  // that followed a maximise asks for kMaximized again, not kNormal.
  EXPECT_EQ(display_.StateRequests(), (std::vector<Request>{{id, WindowState::kMaximized},
                                                            {id, WindowState::kMinimized},
                                                            {id, WindowState::kMaximized},
                                                            {id, WindowState::kNormal}}));
  ShowWindow(w, SW_MINIMIZE);
  user::PumpMessages();
  // After a minimise and a pump, the window does not take the hit test and is not active.
  EXPECT_EQ(display_.WindowAt(POINT{100, 100}), 0u);
  EXPECT_NE(GetActiveWindow(), w);
  // (5,595) lies outside the window's former 30..230 by 40..140 rectangle, so that pixel shows the
  // background; (100,100) must now show the same.
  EXPECT_EQ(display_.Screenshot().At(100, 100), display_.Screenshot().At(5, 595));  // the background
}

TEST_F(WindowStates, MaximisingAsksForTheLimitsAndHonoursTheAnswer) {
  HWND w = TopLevel({30, 40, 230, 140}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  std::vector<MINMAXINFO> asked;
  // The handler copies the defaults before overriding them. Returning 0 marks the message as
  // handled.
  TheLog().handler = [&](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_GETMINMAXINFO) return std::nullopt;
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lparam);
    asked.push_back(*mmi);
    mmi->ptMaxPosition = POINT{100, 50};
    mmi->ptMaxSize = POINT{500, 400};
    return 0;
  };
  ShowWindow(w, SW_MAXIMIZE);
  ASSERT_FALSE(asked.empty());
  // Win32's defaults: the work area with the 4 px sizing frame just outside it.
  EXPECT_EQ(asked[0].ptMaxPosition, (POINT{-4, -4}));
  // 808 = 800 + 2 * 4 and 608 = 600 + 2 * 4: the work area plus the frame on both sides.
  EXPECT_EQ(asked[0].ptMaxSize, (POINT{808, 608}));
  EXPECT_EQ(asked[0].ptMinTrackSize, (POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)}));
  EXPECT_EQ(asked[0].ptMaxTrackSize, (POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)}));
  // The answer's position (100,50) and size (500,400) give 100,50,600,450, both here and on the
  // backend.
  EXPECT_EQ(WindowRect(w), (RECT{100, 50, 600, 450}));
  EXPECT_EQ(display_.Window(user::BackendWindow(w))->bounds, (RECT{100, 50, 600, 450}));
}

TEST_F(WindowStates, SizingASizeableWindowAsksForTheLimitsAndKeepsToThem) {
  struct Case {
    DWORD style;
    RECT asked;             // the size asked through SetWindowPos
    POINT min_track, max_track;  // the window's answer; {0, 0}: the defaults
    bool asks;
    SIZE result;
  };
  // A zero x leaves that field at its default, because the handler only writes limits whose x is
  // non-zero.
  const POINT defaults{0, 0};
  const Case cases[] = {
      {WS_OVERLAPPEDWINDOW, {0, 0, 50, 10}, defaults, defaults, true, {112, 27}},  // Win32's minimum
      {WS_POPUP | WS_THICKFRAME, {0, 0, 50, 10}, {300, 200}, defaults, true, {300, 200}},
      {WS_POPUP | WS_THICKFRAME, {0, 0, 900, 900}, defaults, {400, 300}, true, {400, 300}},
      {WS_OVERLAPPEDWINDOW, {0, 0, 1280, 1000}, defaults, defaults, true, {1280, 1000}},  // the default maximum does not shrink
      {WS_POPUP, {0, 0, 50, 10}, {300, 200}, defaults, false, {50, 10}},  // not sizeable: never asked
  };
  for (const Case& c : cases) {
    HWND w = TopLevel({10, 10, 310, 310}, c.style | WS_VISIBLE);
    int asked = 0;
    // Only this case's window is counted. `asked` is captured by reference and reset before the
    // move below.
    TheLog().handler = [&](HWND hwnd, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
      if (msg != WM_GETMINMAXINFO || hwnd != w) return std::nullopt;
      ++asked;
      auto* mmi = reinterpret_cast<MINMAXINFO*>(lparam);
      if (c.min_track.x) mmi->ptMinTrackSize = c.min_track;
      if (c.max_track.x) mmi->ptMaxTrackSize = c.max_track;
      return 0;
    };
    // Case by case: 50x10 is raised to 112x27, or to the answered 300x200. 900x900 is cut to the
    // answered 400x300. 1280x1000 stays, since the default maximum is larger. A popup with no
    // sizing frame is never asked and keeps 50x10.
    SetWindowPos(w, nullptr, 0, 0, c.asked.Width(), c.asked.Height(), SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(asked > 0, c.asks) << c.style;
    const RECT r = WindowRect(w);
    EXPECT_EQ((SIZE{r.Width(), r.Height()}), c.result) << c.style << " " << c.asked.Width();
    asked = 0;
    SetWindowPos(w, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // a move asks nothing
    EXPECT_EQ(asked, 0);
    // The handler is cleared before the next case so that it cannot count messages with this
    // case's captures.
    TheLog().handler = nullptr;
    DestroyWindow(w);
  }
}

TEST_F(WindowStates, ANewWindowIsHeldToTheMaximumItAsksFor) {
  // The handler is set before creation, so creation asks for the limits as well: the requested
  // 400x400 is cut to 150x120, giving 10,10,160,130.
  TheLog().handler = [](HWND, UINT msg, WPARAM, LPARAM lparam) -> std::optional<LRESULT> {
    if (msg != WM_GETMINMAXINFO) return std::nullopt;
    reinterpret_cast<MINMAXINFO*>(lparam)->ptMaxTrackSize = POINT{150, 120};
    return 0;
  };
  HWND w = TopLevel({10, 10, 410, 410}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  EXPECT_EQ(WindowRect(w), (RECT{10, 10, 160, 130}));
  EXPECT_EQ(display_.Window(user::BackendWindow(w))->bounds, (RECT{10, 10, 160, 130}));
}

TEST_F(WindowStates, TheWindowManagersChangesArriveAsSystemCommands) {
  HWND w = TopLevel({30, 40, 230, 140}, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  const display::WindowId id = user::BackendWindow(w);
  // Pumping first, then clearing, leaves only what the injected state produces in the log.
  user::PumpMessages();
  TheLog().Clear();
  // The injected report reaches the window on the next pump, as SC_MINIMIZE followed by the
  // WM_SIZE of a minimise.
  display_.InjectWindowState(id, WindowState::kMinimized);
  user::PumpMessages();
  EXPECT_TRUE(IsIconic(w));
  ASSERT_EQ(TheLog().Of(WM_SYSCOMMAND).size(), 1u);
  EXPECT_EQ(TheLog().Of(WM_SYSCOMMAND)[0].wparam, SC_MINIMIZE);
  EXPECT_EQ(Sizes(w), (std::vector<std::pair<WPARAM, LPARAM>>{{SIZE_MINIMIZED, 0}}));
  // The report of a state the window already has is an echo: nothing happens.
  TheLog().Clear();
  display_.InjectWindowState(id, WindowState::kMinimized);
  user::PumpMessages();
  EXPECT_TRUE(TheLog().Of(WM_SYSCOMMAND).empty());
  display_.InjectWindowState(id, WindowState::kNormal);
  user::PumpMessages();
  EXPECT_FALSE(IsIconic(w));
  EXPECT_EQ(TheLog().Of(WM_SYSCOMMAND)[0].wparam, SC_RESTORE);
  // A window that refuses keeps its state, and the screen is put back.
  TheLog().handler = [](HWND, UINT msg, WPARAM wparam, LPARAM) -> std::optional<LRESULT> {
    // Returning 0 for SC_MAXIMIZE swallows the command. The window stays normal, and the backend
    // is sent kNormal again to undo the manager's change.
    if (msg == WM_SYSCOMMAND && wparam == SC_MAXIMIZE) return 0;
    return std::nullopt;
  };
  display_.InjectWindowState(id, WindowState::kMaximized);
  user::PumpMessages();
  EXPECT_FALSE(IsZoomed(w));
  EXPECT_EQ(display_.Window(id)->state, WindowState::kNormal);
  EXPECT_EQ(display_.StateRequests().back(), (std::pair<display::WindowId, WindowState>{id, WindowState::kNormal}));
}

TEST_F(WindowStates, SleepMovesTheVirtualClockAndOverdueTimersFireInTheOrderTheyFellDue) {
  HWND w = TopLevel({0, 0, 100, 100});
  user::PumpMessages();
  const DWORD start = GetTickCount();
  SetTimer(w, 1, 300, nullptr);
  SetTimer(w, 2, 100, nullptr);
  SetTimer(w, 3, 200, nullptr);
  // After 1000 virtual ms, all three timers (300, 100 and 200 ms) are overdue. They fire in the
  // order they fell due: 2 at 100, 3 at 200, 1 at 300.
  Sleep(1000);
  EXPECT_EQ(GetTickCount() - start, 1000u);
  TheLog().Clear();
  user::PumpMessages();
  std::vector<WPARAM> fired;
  for (const Logged& e : TheLog().Of(WM_TIMER)) fired.push_back(e.wparam);
  EXPECT_EQ(fired, (std::vector<WPARAM>{2, 3, 1}));  // each once: overdue ticks do not pile up
  // Timer 2 is next due at 1100, so at 1099 nothing fires and one more millisecond fires exactly
  // one timer.
  Sleep(99);
  TheLog().Clear();
  user::PumpMessages();
  EXPECT_TRUE(TheLog().Of(WM_TIMER).empty());
  Sleep(1);
  user::PumpMessages();
  EXPECT_EQ(TheLog().Of(WM_TIMER).size(), 1u);
}

}  // namespace
}  // namespace usertest
