/*
 * Drives TTimer from a hidden window of each timer's own: UpdateTimer creates the window on first
 * need, stores the timer in its user data and restarts the platform timer, and TimerWindowProc
 * turns each WM_TIMER back into Timer(), which calls OnTimer. Every change of Enabled or Interval,
 * and the end of loading, goes through UpdateTimer.
 */
#include "platform/framework/timer.h"

#include "platform/framework/application.h"
#include "platform/framework/deferred_release.h"
#include "platform/user/user.h"

namespace {

constexpr const char* kTimerWindowClass = "TTimerWindow";
constexpr UINT_PTR kTimerId = 1;

}  // namespace

LRESULT TimerWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg != WM_TIMER) return DefWindowProc(hwnd, msg, wparam, lparam);
  auto* timer = reinterpret_cast<TTimer*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
  TMessageScope scope(TMessageScope::kHandler, timer);
  if (!timer) return 0;
  try {
    timer->Timer();
  } catch (...) {
    // Without an application object the error propagates out of the window procedure.
    if (!Application) throw;
    Application->HandleException(timer);
  }
  return 0;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  if (!ComponentState().Contains(csLoading)) UpdateTimer();
}

TTimer::~TTimer() {
  if (window_) {
    KillTimer(window_, kTimerId);
    // Cleared first, so TimerWindowProc, which checks for a null timer, cannot reach the dying
    // object.
    SetWindowLongPtr(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(UINT interval) {
  if (interval == interval_) return;
  interval_ = interval;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

void TTimer::Timer() {
  // A timer on its way out fires no more, even when a loop runs before it goes.
  if (IsReleasePending(this)) return;
  // A copy: the handler may replace OnTimer while it runs.
  const TNotifyEvent handler = OnTimer;
  if (handler) handler(this);
}

void TTimer::UpdateTimer() {
  if (ComponentState().Contains(csLoading)) return;
  if (running_ && window_) KillTimer(window_, kTimerId);
  running_ = false;
  // Disabled or a zero interval: the timer stays killed and the window is kept for later.
  if (!enabled_ || interval_ == 0) return;
  if (!window_) {
    WNDCLASS existing;
    if (!GetClassInfo(nullptr, kTimerWindowClass, &existing)) {
      WNDCLASS wc;
      wc.lpfnWndProc = TimerWindowProc;
      wc.lpszClassName = kTimerWindowClass;
      RegisterClass(&wc);
    }
    window_ = CreateWindowEx(WS_EX_TOOLWINDOW, kTimerWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                             nullptr);
    if (!window_) return;
    SetWindowLongPtr(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // running_ records whether SetTimer succeeded, so the next UpdateTimer kills only a timer that
  // exists.
  running_ = SetTimer(window_, kTimerId, interval_, nullptr) != 0;
}
