#pragma once
// TTimer: raises OnTimer every Interval milliseconds while Enabled, through a platform timer
// on a hidden window of its own. An error leaving OnTimer is reported by the application.
//
// A timer that is done frees itself from its own OnTimer with ReleaseLater(timer)
// (deferred_release.h): it fires no more from then on and is destroyed once the tick's message
// has been handled. Deleting it outright from its own OnTimer is not allowed.
#include "platform/framework/component.h"
#include "platform/framework/control.h"
#include "platform/user/types.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  std::string_view ClassName() const override { return "TTimer"; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Milliseconds; 0 stops the timer.
  UINT Interval() const { return interval_; }
  void SetInterval(UINT interval);

  TNotifyEvent OnTimer;
  void Loaded() override;

 protected:
  virtual void Timer();

 private:
  friend LRESULT TimerWindowProc(HWND, UINT, WPARAM, LPARAM);
  void UpdateTimer();

  bool enabled_ = true;
  UINT interval_ = 1000;
  HWND window_ = nullptr;
  bool running_ = false;
};
