#pragma once
// TacThreadedTimer: a control's fade timer. Despite the name there is no thread: the ticks are
// WM_TIMER messages of the platform's timer, on the loop's clock (virtual on the headless
// display). The timer's window is a message-only window of its own, made when the timer is
// first armed, so no window manager or window list ever sees it. The platform timer is armed
// only while Enabled, Interval > 0 and there is something to call (AnimProc or OnTimer), so a
// control at rest has no timer set.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/base/surface.h"
#include "platform/user/types.h"
#include "skin/controls/common/common_data.h"

namespace effects {

class FadeTarget;

// One step of a fade: (control, iteration); false ends the fade.
using TacAnimProc = bool (*)(FadeTarget* data, int iteration);

// Held in the control skin data's AnimTimer, which only ever stops it.
class TacThreadedTimer : public skincontrols::TacAnimTimer {
 public:
  // Enabled, Interval 1000, Iterations 6, State, IntState and OldState -1. `owner` is the
  // control the timer animates (AnimData), may be null.
  explicit TacThreadedTimer(FadeTarget* owner);
  ~TacThreadedTimer() override;
  TacThreadedTimer(const TacThreadedTimer&) = delete;
  TacThreadedTimer& operator=(const TacThreadedTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned value);
  // Called per tick when there is no AnimProc.
  void SetOnTimer(std::function<void()> handler);
  // Whether the platform timer is set right now.
  bool Armed() const { return armed_; }
  // The window the ticks go to (nullptr until first armed); for tests.
  HWND TimerWindow() const { return window_; }

  // Fade parameters (data, start iteration, half length, target state s):
  //  Iterations 6 (3 half); s 0 doubles it and GlowStep = Glow / Iterations; s 2: GlowStep =
  //  Glow / Iterations; else Iterations = round((255 - Glow) * 6 / 255) after a state <= 0
  //  (else 6), at least 1, GlowStep = (255 - Glow) / Iterations. Glow clamped to 0..255 first.
  //  ValueStep = (255 - Value) / Iterations with Value 0. For s 2, or s 1 after 2, a BmpOut
  //  present becomes BmpFrom. Start Iteration: s 1 after <= 0: round(Glow * 6 / 255); s 0 after
  //  1: round((255 - Glow) * Iterations / 255) (0 for Glow 0); else 0 with a BmpOut, else
  //  `start`. Interval 12, AnimProc = proc, OldState = State, State = s; armed.
  // Rounding is to nearest, ties to even.
  void InitData(FadeTarget* data, int start, bool half, int state, TacAnimProc proc);
  // Calls AnimProc(AnimData, Iteration) once now; false disables the timer and sets State -1.
  void TimeHandler();
  // Disables the timer, State -1, ThreadType 0 and the three bitmaps freed.
  void Stop() override;

  // ---- Fields the fade steps share ----
  double Glow = 0;  // fade position 0..255, also the glow's opacity
  double Value = 0;
  double GlowStep = 0, ValueStep = 0;
  int State = -1;  // target of the running fade: 0 normal, 1 hot, 2 pressed, -1 none
  int Iteration = 0;
  int IntState = -1, OldState = -1;
  int Iterations = 6;
  int ThreadType = 0;  // 1 while a glow-only fade runs
  std::unique_ptr<base::Surface32> BmpTo, BmpFrom, BmpOut;
  FadeTarget* AnimData = nullptr;
  TacAnimProc AnimProc = nullptr;
  bool InHandler = false;
  bool Destroyed = false;

  // The WM_TIMER of the timer's window.
  void Tick();

 private:
  void Rearm();

  bool enabled_ = true;
  bool executing_ = false;
  bool armed_ = false;
  unsigned interval_ = 1000;
  std::function<void()> on_timer_;
  HWND window_ = nullptr;
  // Expires with the timer: a step that frees the control (and the timer) is noticed.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

// max(lo, min(hi, round(x))), ties to even.
int RoundClamp(double x, int lo = 0, int hi = 255);

}  // namespace effects
