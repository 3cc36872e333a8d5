// Timers: the table of every timer set, what the loop takes from it when one falls due, and
// which WM_TIMER messages are calls of a timer procedure. The table is this file's own.
#include <algorithm>
#include <vector>

#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT interval = 0;
  TIMERPROC proc = nullptr;
  std::int64_t due = 0;
};

// Ids given to window-less timers start far above any a program names itself.
constexpr UINT_PTR kFirstThreadTimerId = 0x7FFF0000;

struct TimerTable {
  std::vector<Timer> timers;  // order of first setting: the earlier one wins a tie
  UINT_PTR last_thread_id = kFirstThreadTimerId;
};

TimerTable& Table() { return user::SessionRecord<TimerTable>(); }

bool WindowMatches(HWND filter, HWND hwnd) { return !filter || hwnd == filter || IsChild(filter, hwnd); }

}  // namespace

std::optional<std::int64_t> NextTimerDue() {
  std::optional<std::int64_t> next;
  for (const Timer& t : Table().timers)
    if (!next || t.due < *next) next = t.due;
  return next;
}

bool TakeDueTimer(HWND filter, bool remove, MSG* out) {
  const std::int64_t now = NowMs();
  Timer* due = nullptr;
  for (Timer& t : Table().timers) {
    if (t.due > now || !WindowMatches(filter, t.hwnd)) continue;
    if (!due || t.due < due->due) due = &t;
  }
  if (!due) return false;
  *out = MSG{};
  out->hwnd = due->hwnd;
  out->message = WM_TIMER;
  out->wParam = due->id;
  out->lParam = reinterpret_cast<LPARAM>(due->proc);
  out->time = DWORD(now);
  if (remove) due->due = now + due->interval;
  return true;
}

bool IsTimerProcOf(HWND hwnd, WPARAM id, LPARAM proc) {
  const std::vector<Timer>& timers = Table().timers;
  return std::any_of(timers.begin(), timers.end(), [&](const Timer& t) {
    return t.hwnd == hwnd && t.id == id && reinterpret_cast<LPARAM>(t.proc) == proc;
  });
}

void RemoveTimersOf(HWND hwnd) {
  std::erase_if(Table().timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}  // namespace user::internal

using namespace user::internal;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  if (hwnd && !Get(hwnd)) return 0;
  TimerTable& table = Table();
  if (!hwnd) {
    // Window-less timers get an id of their own unless an existing one is named.
    const bool existing = std::any_of(table.timers.begin(), table.timers.end(),
                                      [id](const Timer& t) { return !t.hwnd && t.id == id; });
    if (!existing) id = ++table.last_thread_id;
  }
  const UINT interval = std::clamp<UINT>(elapse_ms, 10, 0x7FFFFFFF);
  for (Timer& t : table.timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.interval = interval;
      t.proc = proc;
      t.due = NowMs() + interval;
      return id ? id : 1;
    }
  }
  table.timers.push_back(Timer{hwnd, id, interval, proc, NowMs() + interval});
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  const auto n = std::erase_if(Table().timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  return n ? TRUE : FALSE;
}
