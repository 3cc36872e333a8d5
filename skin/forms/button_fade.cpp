/*
 * Drives one caption button's fade overlay. Start sets the target state and the step size, Show
 * repaints the layered overlay at a given alpha, and Tick moves the alpha one step. Tick is called
 * from the overlay's own WM_TIMER, through a window property that points back at the object.
 * Rising, the alpha climbs to full strength and Tick then polls the cursor against the button
 * rectangle; falling, it drops to zero and the overlay is destroyed. state_ ends at -1 when the
 * fade has finished or been stopped.
 */
#include "skin/forms/button_fade.h"

#include <algorithm>
#include <utility>

#include "platform/gdi/gdi.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"

namespace skinforms {

namespace {

constexpr const char* kOverlayClass = "TacButtonFade";
constexpr const char* kFadeProp = "ACBTNFADE";
constexpr UINT_PTR kTimerId = 1;

LRESULT OverlayProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_TIMER:
      if (wparam == kTimerId)
        if (auto* fade = static_cast<ButtonFade*>(GetProp(hwnd, kFadeProp))) fade->Tick();
      return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

void RegisterOverlayClass() {
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = OverlayProc;
    wc.lpszClassName = kOverlayClass;
    RegisterClass(&wc);
    return true;
  }();
  (void)registered;
}

}  // namespace

ButtonFade::ButtonFade(HWND form, RECT button) : form_(form), button_(button) {}

ButtonFade::~ButtonFade() { Stop(); }

void ButtonFade::Stop() {
  StopTimer();
  FreeOverlay();
  state_ = -1;
}

void ButtonFade::FreeOverlay() {
  if (overlay_ != nullptr) {
    RemoveProp(overlay_, kFadeProp);
    DestroyWindow(std::exchange(overlay_, nullptr));
  }
}

void ButtonFade::StartTimer() {
  if (overlay_ != nullptr && !timer_) timer_ = SetTimer(overlay_, kTimerId, kFadeInterval, nullptr) != 0;
}

void ButtonFade::StopTimer() {
  if (timer_ && overlay_ != nullptr) KillTimer(overlay_, kTimerId);
  timer_ = false;
}

void ButtonFade::Show(int alpha) {
  alpha_ = std::clamp(alpha, 0, 255);
  if (look_.empty() || !IsWindow(form_)) return;
  RECT wr{};
  GetWindowRect(form_, &wr);
  // The overlay is centred on the button in screen coordinates. A button at left 40, 30 wide, with
  // a 20-wide look, puts the overlay at the form's left + 45.
  const POINT at{wr.left + button_.left + (button_.Width() - look_.width()) / 2,
                 wr.top + button_.top + (button_.Height() - look_.height()) / 2};
  if (overlay_ == nullptr) {
    RegisterOverlayClass();
    overlay_ = CreateWindowEx(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kOverlayClass,
                              "", WS_POPUP, at.x, at.y, look_.width(), look_.height(), form_, nullptr, nullptr,
                              nullptr);
    if (overlay_ == nullptr) return;
    SetProp(overlay_, kFadeProp, this);
    constexpr UINT kPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    if (GetWindowLong(form_, GWL_EXSTYLE) & WS_EX_TOPMOST) SetWindowPos(overlay_, HWND_TOPMOST, 0, 0, 0, 0, kPlace);
    // Inserting after the window just above the form puts the overlay directly over the form, or
    // at the top when nothing is above the form.
    HWND above = GetWindow(form_, GW_HWNDPREV);
    SetWindowPos(overlay_, above != nullptr && above != overlay_ ? above : HWND_TOP, 0, 0, 0, 0, kPlace);
  }
  // Premultiplied on the way to the layered window; the look itself stays straight.
  base::Surface32 picture = look_;
  for (base::Bgra& p : picture.pixels()) {
    p.r = std::uint8_t(p.r * p.a / 255);
    p.g = std::uint8_t(p.g * p.a / 255);
    p.b = std::uint8_t(p.b * p.a / 255);
  }
  user::ScopedGdiObject<HBITMAP> bitmap(gdi::CreateBitmapFromSurface(std::move(picture)));
  user::ScopedMemoryDC mem(nullptr);
  user::ScopedSelectObject select(mem.get(), bitmap.get());
  SIZE size{look_.width(), look_.height()};
  POINT src{0, 0};
  BLENDFUNCTION blend{AC_SRC_OVER, 0, BYTE(alpha_), AC_SRC_ALPHA};
  UpdateLayeredWindow(overlay_, nullptr, &at, &size, mem.get(), &src, 0, &blend, ULW_ALPHA);
  if (!IsWindowVisible(overlay_)) ShowWindow(overlay_, SW_SHOWNOACTIVATE);
}

void ButtonFade::Start(int state, int steps, base::Surface32 look) {
  steps = std::max(1, steps);
  // A fresh start happens when there is no overlay, or when the fade has ended or is resting
  // (state_ 0 or less).
  const bool fresh = overlay_ == nullptr || state_ <= 0;
  if (fresh) {
    if (state == 0) return;  // resting already
    StopTimer();
    look_ = std::move(look);
    state_ = state;
    up_ = true;
    max_iterations_ = steps;
    // With 10 steps: step_ is 25 and the first Show is at 25. Ticks at levels 2 to 9 show 50 to
    // 225, and level 10 shows 255 and starts polling.
    step_ = 255 / steps;
    level_ = 1;
    Show(std::min(255, step_ * level_));
    level_ = 2;
    if (max_iterations_ <= 1) max_iterations_ = -1;  // one step: straight to polling
    StartTimer();
    return;
  }
  if (state != 0) {
    state_ = state;
    look_ = std::move(look);
  }
  // On a running fade, state 0 turns it downward and keeps the current look. Any other state turns
  // it upward with the new look, and level_ = steps makes the next tick show 255.
  up_ = state != 0;
  max_iterations_ = steps;
  step_ = 255 / steps;
  level_ = steps;
  StartTimer();
}

void ButtonFade::Tick() {
  if (overlay_ == nullptr) {
    StopTimer();
    return;
  }
  if (up_) {
    if (max_iterations_ < 0) {
      // Full strength: wait for the pointer to leave the button.
      POINT cursor{};
      GetCursorPos(&cursor);
      RECT wr{};
      GetWindowRect(form_, &wr);
      const POINT p{cursor.x - wr.left, cursor.y - wr.top};
      // The rectangle is half-open and in window coordinates. Once the pointer has left, the timer
      // stops but the overlay stays at 255 until the form calls Start or Stop.
      const bool inside = p.x >= button_.left && p.x < button_.right && p.y >= button_.top && p.y < button_.bottom;
      if (!inside) {
        StopTimer();
        if (IsWindow(form_)) SendMessage(form_, WM_MOUSELEAVE, 0, 0);
      }
      return;
    }
    if (level_ < max_iterations_) {
      Show(std::min(255, step_ * level_));
      ++level_;
    } else {
      Show(255);
      max_iterations_ = -1;
    }
    return;
  }
  // Falling from level_ = 10 with step 25, the alpha goes 250, 225, and so on down to 25, and the
  // overlay is freed after the level-1 step.
  Show(std::clamp(step_ * level_, 0, 255));
  --level_;
  if (level_ <= 0) {
    StopTimer();
    FreeOverlay();
    state_ = -1;
  }
}

}  // namespace skinforms
