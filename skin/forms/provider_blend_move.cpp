// TsSkinProvider: dragging the form semi-transparently. The form turns layered, its opacity
// falls to the effect's blend value in 12 ms steps over the effect's time, the move loop runs,
// and when it ends (the loop's WM_EXITSIZEMOVE, which also comes when a window manager ran the
// move) the former opacity and style come back.
#include <algorithm>
#include <cmath>

#include "platform/user/user.h"
#include "skin/forms/skin_provider.h"

namespace skinforms {
namespace {

constexpr UINT kBlendTickMs = 12;

}  // namespace

bool TsSkinProvider::BlendOnMovingWanted() const {
  const skindata::TsSkinManager* manager = skin_data_->GetSkinManager();
  HWND h = Handle();
  if (manager == nullptr || h == nullptr || form_ == nullptr || !AllowBlendOnMoving) return false;
  if (form_->Parent() != nullptr || IsIconic(h) || IsZoomed(h)) return false;
  const skindata::TacBlendOnMoving& effect = manager->AnimEffects.BlendOnMoving;
  return effect.Active && effect.BlendValue < 255;
}

void TsSkinProvider::MoveSemiTransparent(LPARAM at) {
  HWND h = Handle();
  const skindata::TacBlendOnMoving& effect = skin_data_->GetSkinManager()->AnimEffects.BlendOnMoving;
  const LONG ex_style = LONG(GetWindowLongPtr(h, GWL_EXSTYLE));
  blend_ = BlendedMove{};
  blend_.moving = true;
  blend_.was_layered = (ex_style & WS_EX_LAYERED) != 0;
  blend_.restore = form_->AlphaBlend() ? form_->AlphaBlendValue() : BYTE(255);
  blend_.alpha = blend_.restore;
  blend_.started = GetTickCount64();
  blend_.target = std::clamp(effect.BlendValue, 0, 255);
  if (!blend_.was_layered) SetWindowLongPtr(h, GWL_EXSTYLE, ex_style | WS_EX_LAYERED);
  if (effect.Time < 13 || blend_.alpha <= blend_.target) {
    blend_.step = 0;
    blend_.alpha = std::min(blend_.alpha, blend_.target);
  } else {
    blend_.step = (255.0 - blend_.target) / (double(effect.Time) / kBlendTickMs);
    SetTimer(h, kBlendTimer, kBlendTickMs, nullptr);
  }
  SetLayeredWindowAttributes(h, 0, BYTE(std::lround(blend_.alpha)), LWA_ALPHA);
  const std::shared_ptr<bool> alive = alive_;
  SendMessage(h, WM_SYSCOMMAND, SC_MOVE | WPARAM(HTCAPTION), at);
  // A loop that never started (the button was up already) sends no WM_EXITSIZEMOVE.
  if (*alive && blend_.moving && !blend_.loop_entered) EndBlendedMove();
}

// The opacity of the steps due by now: timer messages wait behind the pointer's while the form
// is dragged, so each move of the drag catches up too.
void TsSkinProvider::BlendStep() {
  HWND h = Handle();
  if (!blend_.moving || h == nullptr || blend_.step <= 0) return;
  const std::uint64_t steps = (GetTickCount64() - blend_.started) / kBlendTickMs;
  const double due = std::max(double(blend_.restore) - blend_.step * double(steps), blend_.target);
  if (due >= blend_.alpha) return;
  blend_.alpha = due;
  SetLayeredWindowAttributes(h, 0, BYTE(std::lround(blend_.alpha)), LWA_ALPHA);
  if (blend_.alpha <= blend_.target) KillTimer(h, kBlendTimer);
}

void TsSkinProvider::EndBlendedMove() {
  if (!blend_.moving) return;
  blend_.moving = false;
  HWND h = Handle();
  if (h == nullptr) return;
  KillTimer(h, kBlendTimer);
  if (form_ != nullptr && form_->AlphaBlend()) {
    SetLayeredWindowAttributes(h, 0, blend_.restore, LWA_ALPHA);
  } else if (!blend_.was_layered) {
    SetWindowLongPtr(h, GWL_EXSTYLE, GetWindowLongPtr(h, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_LAYERED));
  } else {
    SetLayeredWindowAttributes(h, 0, 255, LWA_ALPHA);
  }
}

}  // namespace skinforms
