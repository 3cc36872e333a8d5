// The tick count as the program reads it, and waiting on it without the message loop.
#include <algorithm>

#include "platform/user/desktop.h"
#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

// A loop that waits for the count to change reads it far more often than this within one
// millisecond of a real clock; code that only timestamps things reads it a few times.
constexpr int kReadsBeforeTheClockMoves = 64;
// WaitUntilTick never blocks longer than this, whatever tick it is asked for.
constexpr std::uint64_t kLongestWaitMs = 1000;

struct TickReads {
  std::int64_t last = -1;
  int unchanged = 0;
};

TickReads& Reads() { return user::SessionRecord<TickReads>(); }

std::int64_t ReadTickCount() {
  TickReads& reads = Reads();
  std::int64_t now = NowMs();
  display::Display* d = S().display;
  if (now != reads.last) {
    reads.last = now;
    reads.unchanged = 0;
    return now;
  }
  if (d && d->clock().IsVirtual() && ++reads.unchanged >= kReadsBeforeTheClockMoves) {
    d->Sleep(1);
    reads.last = now = NowMs();
    reads.unchanged = 0;
  }
  return now;
}

}  // namespace

}  // namespace user::internal

DWORD GetTickCount() { return DWORD(user::internal::ReadTickCount()); }
std::uint64_t GetTickCount64() { return std::uint64_t(user::internal::ReadTickCount()); }

namespace user {

void WaitUntilTick(std::uint64_t tick) {
  const std::int64_t now = internal::NowMs();
  if (now < 0 || tick <= std::uint64_t(now)) return;
  const std::int64_t wait = std::int64_t(std::min<std::uint64_t>(tick - std::uint64_t(now), internal::kLongestWaitMs));
  // A frame drawn through a window DC before the wait is shown before it, as the loop would.
  internal::PresentAllPending();
  if (display::Display* d = internal::S().display) d->Sleep(wait);
}

}  // namespace user
