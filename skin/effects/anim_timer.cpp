// The fade timer: its platform timer, its window and the fade parameters.
#include "skin/effects/anim_timer.h"

#include <algorithm>
#include <cmath>

#include "platform/user/user.h"
#include "skin/effects/fade_target.h"

namespace effects {
namespace {

constexpr UINT_PTR kTickId = 1;
constexpr const char* kTimerClass = "TacThreadedTimerWindow";

// The timer object is found through the window's user data. After the destructor clears it, a late
// WM_TIMER is swallowed without calling anything.
LRESULT TimerWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_TIMER && wparam == kTickId) {
    if (auto* timer = reinterpret_cast<TacThreadedTimer*>(GetWindowLongPtr(hwnd, GWLP_USERDATA))) timer->Tick();
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

void RegisterTimerClass() {
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = TimerWindowProc;
    wc.lpszClassName = kTimerClass;
    RegisterClass(&wc);
    return true;
  }();
  (void)registered;
}

}  // namespace

// NaN answers lo, and clamping before the conversion keeps huge values from overflowing int. Ties
// go to even under the default rounding mode: 2.5 gives 2, 3.5 gives 4, 300.0 gives 255.
int RoundClamp(double x, int lo, int hi) {
  if (!(x == x)) return lo;  // NaN
  const double r = std::nearbyint(std::clamp(x, double(lo), double(hi)));
  return std::clamp(int(r), lo, hi);
}

TacThreadedTimer::TacThreadedTimer(FadeTarget* owner) : AnimData(owner) {}

TacThreadedTimer::~TacThreadedTimer() {
  // The timer is marked destroyed and alive_ dropped first, so a Tick or TimeHandler running
  // further up the stack sees the timer gone and touches nothing more.
  Destroyed = true;
  alive_.reset();
  if (window_ != nullptr) {
    // A stale handle (the session already gone) is refused harmlessly.
    SetWindowLongPtr(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void TacThreadedTimer::SetEnabled(bool value) {
  enabled_ = value;
  Rearm();
}

void TacThreadedTimer::SetInterval(unsigned value) {
  interval_ = value;
  Rearm();
}

void TacThreadedTimer::SetOnTimer(std::function<void()> handler) {
  on_timer_ = std::move(handler);
  Rearm();
}

// The platform timer is killed and set again each time. A changed interval therefore takes effect
// at once, and a disabled or idle timer leaves none behind.
void TacThreadedTimer::Rearm() {
  const bool want = !Destroyed && enabled_ && interval_ > 0 && (AnimProc != nullptr || on_timer_);
  if (armed_ && window_ != nullptr) KillTimer(window_, kTickId);
  armed_ = false;
  if (!want) return;
  // The window is made on first need, or again if the handle no longer names a window. If no
  // window can be made, armed_ stays false.
  if (window_ == nullptr || !IsWindow(window_)) {
    RegisterTimerClass();
    window_ = CreateWindowEx(0, kTimerClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (window_ == nullptr) return;
    SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  armed_ = SetTimer(window_, kTickId, interval_, nullptr) != 0;
}

namespace {

// Clears the executing flag however the step ends (a handler may throw), unless the step freed
// the timer.
class ExecutingScope {
 public:
  ExecutingScope(bool& flag, std::weak_ptr<int> alive) : flag_(flag), alive_(std::move(alive)) { flag_ = true; }
  ~ExecutingScope() {
    if (!alive_.expired()) flag_ = false;
  }
  ExecutingScope(const ExecutingScope&) = delete;
  ExecutingScope& operator=(const ExecutingScope&) = delete;
  bool Expired() const { return alive_.expired(); }

 private:
  bool& flag_;
  std::weak_ptr<int> alive_;
};

}  // namespace

void TacThreadedTimer::Tick() {
  // A tick arriving while a step still runs, as from a nested message loop, is dropped rather than
  // run twice.
  if (executing_ || Destroyed) return;
  ExecutingScope scope(executing_, alive_);
  bool go_on = true;
  if (AnimProc != nullptr) {
    // Iteration is counted before the step, so the steps see 1..Iterations and the tick after the
    // last stops the timer.
    ++Iteration;
    if (Iteration > Iterations)
      go_on = false;
    else
      go_on = AnimProc(AnimData, Iteration);
  } else if (on_timer_) {
    // A copy is called, so a handler that replaces OnTimer does not destroy the function while it
    // runs.
    auto handler = on_timer_;
    handler();
  }
  if (scope.Expired()) return;  // the step freed the control and this timer with it
  // A step answering false ends the ticking as running past the last iteration does.
  if (!go_on) SetEnabled(false);
}

void TacThreadedTimer::InitData(FadeTarget* data, int start, bool half, int state, TacAnimProc proc) {
  // The timer is disabled first so no tick lands between the parameter changes.
  SetEnabled(false);
  AnimData = data;
  Value = 0;
  Glow = std::clamp(Glow, 0.0, 255.0);
  Iterations = half ? 3 : 6;
  // Example with Glow 102, old State -1 and target 1: Iterations = round(153 * 6 / 255) =
  // round(3.6) = 4, GlowStep = 153 / 4 = 38.25 and ValueStep = 63.75. The start Iteration =
  // round(102 * 6 / 255) = round(2.4) = 2, so the fade resumes from where the glow stands. With
  // target 0 at full length, Iterations becomes 12, and Glow 204 gives GlowStep 17.
  if (state == 0) {
    Iterations *= 2;
    GlowStep = Glow / Iterations;
  } else if (state == 2) {
    GlowStep = Glow / Iterations;
  } else {
    Iterations = State <= 0 ? int(std::nearbyint((255 - Glow) * 6 / 255)) : 6;
    Iterations = std::max(Iterations, 1);
    GlowStep = (255 - Glow) / Iterations;
  }
  ValueStep = (255 - Value) / Iterations;
  // The bitmap shown so far is copied, not moved, into BmpFrom, so the new fade starts from it.
  if ((state == 2 || (state == 1 && State == 2)) && BmpOut) BmpFrom = std::make_unique<base::Surface32>(*BmpOut);
  if (state == 1 && State <= 0)
    Iteration = int(std::nearbyint(Glow * 6 / 255));
  else if (state == 0 && State == 1)
    Iteration = Glow != 0 ? int(std::nearbyint((255 - Glow) * Iterations / 255)) : 0;
  else
    Iteration = BmpOut ? 0 : start;
  interval_ = 12;
  AnimProc = proc;
  OldState = State;
  State = state;
  SetEnabled(true);
}

// Unlike Tick, this does not advance Iteration.
void TacThreadedTimer::TimeHandler() {
  if (AnimProc == nullptr || Destroyed) return;
  std::weak_ptr<int> alive = alive_;
  const bool go_on = AnimProc(AnimData, Iteration);
  // If the step freed the timer, nothing of it is touched again.
  if (alive.expired() || go_on) return;
  SetEnabled(false);
  State = -1;
}

void TacThreadedTimer::Stop() {
  SetEnabled(false);
  State = -1;
  ThreadType = 0;
  BmpTo.reset();
  BmpFrom.reset();
  BmpOut.reset();
}

}  // namespace effects
