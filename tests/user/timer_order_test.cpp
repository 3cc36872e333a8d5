// Overdue timers fire in the order they fell due; a timer procedure is called only for a timer
// that was given one.
#include "tests/user/user_test_support.h"

namespace usertest {
namespace {

using TimerOrder = UserTest;

struct OrderCase {
  const char* name;
  std::vector<std::pair<UINT_PTR, UINT>> timers;  // id, interval, set in this order at time 0
  std::vector<std::pair<UINT_PTR, UINT>> resets;  // set again at time 0, after the first ones
  std::vector<UINT_PTR> expected;                 // ids in firing order after a long stall
};

TEST_F(TimerOrder, OverdueTimersFireInTheOrderTheyFellDue) {
  const OrderCase cases[] = {
      {"later set, earlier due", {{1, 100}, {2, 50}}, {}, {2, 1}},
      {"earlier set, earlier due", {{1, 50}, {2, 100}}, {}, {1, 2}},
      {"same moment: the first set", {{1, 70}, {2, 70}}, {}, {1, 2}},
      {"reset moves a timer back", {{1, 30}, {2, 60}}, {{1, 100}}, {2, 1}},
      {"three apart", {{3, 90}, {1, 10}, {2, 40}}, {}, {1, 2, 3}},
  };
  for (const OrderCase& c : cases) {
    HWND w = TopLevel({0, 0, 10, 10}, WS_POPUP);
    const std::int64_t start = display_.clock().NowMs();
    for (const auto& [id, interval] : c.timers) SetTimer(w, id, interval, nullptr);
    for (const auto& [id, interval] : c.resets) SetTimer(w, id, interval, nullptr);
    std::vector<UINT_PTR> fired;
    TheLog().handler = [&](HWND h, UINT m, WPARAM id, LPARAM) -> std::optional<LRESULT> {
      if (h == w && m == WM_TIMER) fired.push_back(id);
      return std::nullopt;
    };
    display_.virtual_clock().Set(start + 1000);  // every timer overdue, each once
    user::PumpMessages();
    EXPECT_EQ(fired, c.expected) << c.name;
    TheLog().handler = nullptr;
    DestroyWindow(w);
  }
}

int stray_calls = 0;
void StrayProc(HWND, UINT, UINT_PTR, DWORD) { ++stray_calls; }
int timer_calls = 0;
void RealProc(HWND, UINT, UINT_PTR, DWORD) { ++timer_calls; }

TEST_F(TimerOrder, APostedTimerMessageIsNotATimerProcedureCall) {
  HWND w = TopLevel({0, 0, 10, 10}, WS_POPUP);
  stray_calls = timer_calls = 0;
  PostMessage(w, WM_TIMER, 7, reinterpret_cast<LPARAM>(&StrayProc));
  ASSERT_TRUE(SetTimer(w, 3, 10, RealProc));
  // A real procedure's address under another timer's id is not that timer either.
  PostMessage(w, WM_TIMER, 4, reinterpret_cast<LPARAM>(&RealProc));
  TheLog().Clear();
  user::PumpMessages();
  EXPECT_EQ(stray_calls, 0);
  EXPECT_EQ(timer_calls, 0);
  const auto seen = TheLog().Of(WM_TIMER);
  ASSERT_EQ(seen.size(), 2u);  // both went to the window procedure as they were
  EXPECT_EQ(seen[0].wparam, 7u);
  EXPECT_EQ(seen[0].lparam, reinterpret_cast<LPARAM>(&StrayProc));
  EXPECT_EQ(seen[1].wparam, 4u);

  display_.AdvanceClock(10);
  TheLog().Clear();
  user::PumpMessages();
  EXPECT_EQ(timer_calls, 1);  // the timer made with a procedure calls it
  EXPECT_EQ(TheLog().Count(w, WM_TIMER), 0);
}

}  // namespace
}  // namespace usertest
