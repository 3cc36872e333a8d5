// Message-only windows (parent HWND_MESSAGE): messages and timers without anything on the
// screen, and the Win32 rules of finding and walking them.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using MessageOnly = UserTest;

// Creates a window of the logging class whose parent is HWND_MESSAGE. WS_VISIBLE is the default so
// the tests can check that the style is dropped, and the name is what FindWindowEx and FindWindow
// match in the tests below.
HWND MessageWindow(const char* name = "ticker", DWORD style = WS_VISIBLE) {
  return CreateWindowEx(0, LoggingClass(), name, style, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

// Enumeration callback: lparam carries a std::vector<HWND>*, and each window handed in is
// appended. Returning TRUE keeps the walk going, so the vector ends up with every window
// enumerated, in order.
BOOL Collect(HWND hwnd, LPARAM lparam) {
  reinterpret_cast<std::vector<HWND>*>(lparam)->push_back(hwnd);
  return TRUE;
}

TEST_F(MessageOnly, ItsTimerTicksUnderVirtualTimeAndNothingOfItReachesTheScreen) {
  TopLevel({10, 10, 110, 110});
  // Counted after the top-level window exists, so the later comparisons show that the message-only
  // window added no backend window.
  const std::size_t backend_windows = display_.StackingOrder().size();
  HWND ticker = MessageWindow();  // WS_VISIBLE asked for, never given
  ASSERT_NE(ticker, nullptr);
  // WM_SHOWWINDOW is in the filter but must not appear: creating with WS_VISIBLE produces no show
  // for a message-only window.
  EXPECT_EQ(TheLog().MessagesOf(ticker, {WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW}),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
  EXPECT_EQ(display_.StackingOrder().size(), backend_windows);
  EXPECT_EQ(user::BackendWindow(ticker), 0u);
  EXPECT_FALSE(IsWindowVisible(ticker));

  // A timer on a window returns the id it was given, 3 here, on success.
  ASSERT_EQ(SetTimer(ticker, 3, 12, nullptr), 3u);
  user::PumpMessages();
  // Pumped once and cleared so that only ticks after the clock starts moving are counted.
  TheLog().Clear();
  // Each frame advances the virtual clock by exactly the 12 ms period, so one WM_TIMER per frame
  // gives 5 after five frames.
  for (int frame = 0; frame < 5; ++frame) {
    display_.AdvanceClock(12);
    user::PumpMessages();
  }
  EXPECT_EQ(TheLog().Count(ticker, WM_TIMER), 5);
  EXPECT_EQ(TheLog().Count(ticker, WM_PAINT), 0);

  // Sent and posted messages arrive; painting and showing do nothing.
  EXPECT_EQ(SendMessage(ticker, WM_USER + 1, 0, 0), 0);
  EXPECT_TRUE(PostMessage(ticker, WM_USER + 2, 0, 0));
  InvalidateRect(ticker, nullptr, TRUE);
  // ShowWindow returns whether the window was visible before, which is FALSE, and the window stays
  // hidden.
  EXPECT_FALSE(ShowWindow(ticker, SW_SHOW));
  // Even SWP_SHOWWINDOW neither shows it nor creates a backend window.
  SetWindowPos(ticker, nullptr, 0, 0, 40, 40, SWP_SHOWWINDOW | SWP_NOZORDER);
  user::PumpMessages();
  EXPECT_EQ(TheLog().MessagesOf(ticker, {WM_USER + 1, WM_USER + 2, WM_PAINT, WM_SHOWWINDOW}),
            (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  EXPECT_FALSE(IsWindowVisible(ticker));
  EXPECT_EQ(display_.StackingOrder().size(), backend_windows);
  DestroyWindow(ticker);
  EXPECT_FALSE(IsWindow(ticker));
}

TEST_F(MessageOnly, FindingAndWalkingKeepItApartFromTheTopLevelWindows) {
  HWND form = TopLevel({10, 10, 110, 110});
  HWND first = MessageWindow("first");
  HWND second = MessageWindow("second");

  std::vector<HWND> enumerated;
  // Both EnumWindows and EnumChildWindows(nullptr) list only the top-level form and skip both
  // message-only windows.
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&enumerated));
  EXPECT_EQ(enumerated, (std::vector<HWND>{form}));
  enumerated.clear();
  EnumChildWindows(nullptr, Collect, reinterpret_cast<LPARAM>(&enumerated));
  EXPECT_EQ(enumerated, (std::vector<HWND>{form}));

  struct Find {
    HWND parent;
    HWND after;
    const char* name;
    HWND found;
  };
  // Each row is a FindWindowEx query: the parent, the child to start after, the window name
  // (nullptr matches any) and the expected result. Under HWND_MESSAGE the newest window comes
  // first, so the order is second, then first, then nothing.
  const Find finds[] = {
      {nullptr, nullptr, "first", nullptr},  // FindWindowEx(NULL, ...) is FindWindow: top-level only
      {nullptr, nullptr, "top", form},
      {HWND_MESSAGE, nullptr, "first", first},
      {HWND_MESSAGE, nullptr, nullptr, second},  // the newest leads
      {HWND_MESSAGE, second, nullptr, first},
      {HWND_MESSAGE, first, nullptr, nullptr},
      {HWND_MESSAGE, nullptr, "top", nullptr},
  };
  for (const Find& f : finds)
    EXPECT_EQ(FindWindowEx(f.parent, f.after, nullptr, f.name), f.found) << (f.name ? f.name : "any");
  EXPECT_EQ(FindWindow(nullptr, "first"), nullptr);
  // The message-only windows share the logging class, yet a search by class alone still finds only
  // the top-level form.
  EXPECT_EQ(FindWindow(LoggingClass(), nullptr), form);

  // GetWindow walks the message-only windows among themselves, never into the top-level ones.
  EXPECT_EQ(GetWindow(first, GW_HWNDFIRST), second);
  EXPECT_EQ(GetWindow(first, GW_HWNDLAST), first);
  EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), nullptr);
  // The form is alone among the top-level windows, so it is both first and last there.
  EXPECT_EQ(GetWindow(form, GW_HWNDFIRST), form);
  EXPECT_EQ(GetWindow(form, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetTopWindow(nullptr), form);
  EXPECT_EQ(GetParent(first), nullptr);
  EXPECT_EQ(GetWindow(first, GW_OWNER), nullptr);

  // Broadcasts are for top-level windows.
  TheLog().Clear();
  // The broadcast is counted on the form, while the message-only window never receives it.
  SendMessage(HWND_BROADCAST, WM_USER + 5, 0, 0);
  EXPECT_EQ(TheLog().Count(form, WM_USER + 5), 1);
  EXPECT_EQ(TheLog().Count(first, WM_USER + 5), 0);
}

TEST_F(MessageOnly, SetParentMovesAWindowBetweenTheScreenAndTheMessageWindows) {
  HWND form = TopLevel({10, 10, 110, 110});
  const display::WindowId backend = user::BackendWindow(form);
  ASSERT_NE(backend, 0u);
  // SetParent returns the previous parent, expected nullptr for a top-level window. The window
  // becomes hidden and loses its backend window.
  EXPECT_EQ(SetParent(form, HWND_MESSAGE), nullptr);
  EXPECT_FALSE(IsWindowVisible(form));
  // The old backend id no longer resolves to a display window.
  EXPECT_EQ(display_.Window(backend), nullptr);  // its backend window is gone
  EXPECT_EQ(user::BackendWindow(form), 0u);
  EXPECT_EQ(FindWindowEx(HWND_MESSAGE, nullptr, nullptr, "top"), form);
  EXPECT_EQ(FindWindow(nullptr, "top"), nullptr);
  EXPECT_NE(GetActiveWindow(), form);

  // Returning to top level gives the window a new backend window and takes it off the message-only
  // list, but leaves it hidden until ShowWindow.
  SetParent(form, nullptr);
  EXPECT_NE(user::BackendWindow(form), 0u);
  EXPECT_EQ(FindWindow(nullptr, "top"), form);
  EXPECT_EQ(FindWindowEx(HWND_MESSAGE, nullptr, nullptr, nullptr), nullptr);
  ShowWindow(form, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(form));
  EXPECT_TRUE(display_.Window(user::BackendWindow(form))->visible);
}

TEST_F(MessageOnly, TheSessionsEndDestroysThem) {
  HWND ticker = MessageWindow();
  TheLog().Clear();
  {
    // Creating a new Session on another display destroys the message-only window left from the
    // current session.
    display::HeadlessDisplay other(SIZE{100, 100});
    user::Session next(other);  // a new session starts clean
    EXPECT_FALSE(IsWindow(ticker));
  }
  // The destruction still sends WM_DESTROY, then WM_NCDESTROY, to the window's log.
  EXPECT_EQ(TheLog().MessagesOf(ticker, {WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
}

}  // namespace
}  // namespace usertest
