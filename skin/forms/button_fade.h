#pragma once
// The fade of one caption button: its hot or pressed look shown in a small layered,
// click-through window over the button while the frame cache keeps the resting look under it.
// A 12 ms timer steps the overlay's alpha by 255 div steps: fading in it rises to 255, then the
// fade polls the pointer and, once it has left the button, tells the form (WM_MOUSELEAVE);
// fading out it falls to 0 and the overlay goes. A press shows the pressed look at full
// strength on the next step.
//
// The overlay is owned by the form's window (so it stays above it) and is destroyed with the
// fade object, with Stop, or when the fade has ended; the fade never frees itself.
#include <cstdint>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "platform/user/types.h"

namespace skinforms {

inline constexpr UINT kFadeInterval = 12;
inline constexpr int kFadeSteps = 10;

class ButtonFade {
 public:
  // `form`: the form's window; `button`: the button in window coordinates.
  ButtonFade(HWND form, RECT button);
  ~ButtonFade();
  ButtonFade(const ButtonFade&) = delete;
  ButtonFade& operator=(const ButtonFade&) = delete;

  // Heads for `state` (0 resting, 1 hot, 2 pressed) over `steps` steps (at least 1), showing
  // `look` (the button's picture in that state, the size of the button) for states 1 and 2.
  void Start(int state, int steps, base::Surface32 look);
  // Frees the timer and the overlay at once.
  void Stop();
  // One timer step (public for the timer's window procedure).
  void Tick();

  // The overlay's current alpha, -1 without an overlay; the state it shows, -1 when ended.
  int Alpha() const { return overlay_ != nullptr ? alpha_ : -1; }
  int State() const { return state_; }
  bool Running() const { return timer_; }
  HWND Overlay() const { return overlay_; }
  void SetButtonRect(RECT button) { button_ = button; }

 private:
  void Show(int alpha);
  void FreeOverlay();
  void StartTimer();
  void StopTimer();

  HWND form_;
  RECT button_;
  HWND overlay_ = nullptr;
  base::Surface32 look_;
  int state_ = 0;
  int level_ = 0;
  int max_iterations_ = 1;  // -1: full strength reached, polling the pointer
  int step_ = 255;
  int alpha_ = 0;
  bool up_ = true;
  bool timer_ = false;
};

}  // namespace skinforms
