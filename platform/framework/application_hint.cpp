// The hint window's state machine: which control's hint is due, the pauses before it shows and
// before it goes, and where it shows.
#include <algorithm>

#include "platform/framework/application.h"
#include "platform/framework/hint_window.h"
#include "platform/user/user.h"

namespace {

constexpr UINT_PTR kHintShowTimer = 1;
constexpr UINT_PTR kHintHideTimer = 2;
// The widest a hint is laid out before its words wrap.
constexpr int kHintMaxWidth = 300;

// The control whose hint the pointer over `control` brings up: the first one with a hint from
// it up through its parents, when hints are on for it; nullptr otherwise.
TControl* HintSource(TControl* control, bool application_shows_hints) {
  if (!application_shows_hints) return nullptr;
  for (TControl* c = control; c; c = c->Parent()) {
    if (c->Hint().empty()) continue;
    return c->ShowHint() && !GetShortHint(c->Hint()).empty() ? c : nullptr;
  }
  return nullptr;
}

}  // namespace

void TApplication::UpdateHintControl(bool pointer_moved) {
  TControl* source = HintSource(mouse_control_, show_hint_);
  if (source != hint_control_) {
    const bool was_shown = hint_state_ == HintState::kShown;
    HideHintWindow();
    hint_control_ = source;
    hint_state_ = HintState::kIdle;
    if (!source) return;
    hint_state_ = HintState::kPending;
    SetTimer(Handle(), kHintShowTimer, UINT(was_shown ? hint_short_pause_ : hint_pause_), nullptr);
    return;
  }
  // Cancelled or timed out over this control: a move of the pointer brings the hint back.
  if (source && hint_state_ == HintState::kDone && pointer_moved) {
    hint_state_ = HintState::kPending;
    SetTimer(Handle(), kHintShowTimer, UINT(hint_pause_), nullptr);
  }
}

void TApplication::HintTimerExpired(UINT_PTR id) {
  if (handle_) KillTimer(handle_, id);
  if (id == kHintShowTimer && hint_state_ == HintState::kPending) {
    ShowHintWindow();
  } else if (id == kHintHideTimer && hint_state_ == HintState::kShown) {
    HideHintWindow();
    hint_state_ = HintState::kDone;
  }
}

void TApplication::ShowHintWindow() {
  if (!hint_control_) return;
  const std::string text = GetShortHint(hint_control_->Hint());
  if (!hint_window_) hint_window_ = std::make_unique<THintWindow>(nullptr);
  RECT r = hint_window_->CalcHintRect(kHintMaxWidth, text);
  // Below the pointer's picture; kept on the screen, above the pointer when there is no room
  // below it.
  POINT p{};
  GetCursorPos(&p);
  const int w = r.Width(), h = r.Height();
  int x = p.x;
  int y = p.y + GetSystemMetrics(SM_CYCURSOR) * 5 / 8;
  const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
  if (x + w > screen_w) x = std::max(0, screen_w - w);
  if (y + h > screen_h) y = std::max(0, p.y - h);
  hint_window_->ActivateHint(RECT{x, y, x + w, y + h}, text);
  hint_state_ = HintState::kShown;
  if (hint_hide_pause_ > 0) SetTimer(Handle(), kHintHideTimer, UINT(hint_hide_pause_), nullptr);
}

void TApplication::HideHintWindow() {
  if (handle_) {
    KillTimer(handle_, kHintShowTimer);
    KillTimer(handle_, kHintHideTimer);
  }
  if (hint_window_) hint_window_->ReleaseHint();
}

void TApplication::CancelHint() {
  if (hint_state_ == HintState::kIdle) return;
  HideHintWindow();
  hint_state_ = hint_control_ ? HintState::kDone : HintState::kIdle;
}
