// The manager's settings whose change reaches every form: extended borders, the effect
// switches, the scroll-bar sizes and the scale mode; the scale and sizes they give.
#include <algorithm>

#include "platform/user/user.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/scale.h"
#include "skin/data/skin_manager.h"

namespace skindata {

void TsSkinManager::SetExtendedBorders(bool value) {
  if (value == extended_borders_) return;
  extended_borders_ = value;
  if (!skin_ || ComponentState().Contains(csLoading)) return;
  UpdateCurrentSkin();
  RepaintForms(true);
}

void TsSkinManager::OptionChanged(TacOptionChange what) {
  if (ComponentState().Contains(csLoading)) return;
  switch (what) {
    case TacOptionChange::OuterEffects:
    case TacOptionChange::ButtonsSize:
      RepaintForms(false);
      break;
    case TacOptionChange::DiscoloredGlyphs:
      RepaintForms(true);
      break;
    case TacOptionChange::ScrollSize: {
      TMessage message{SM_ALPHACMD, AC_REINITSCROLLS_HI, reinterpret_cast<LPARAM>(this), 0};
      AppBroadCastS(message);
      break;
    }
    case TacOptionChange::ScaleMode: {
      BeginUpdate();
      // Updates stay suspended and the forms locked only for the rescale; EndUpdate announces.
      LockForms();
      try {
        UpdateAllScale();
        UpdateCurrentSkin();
      } catch (...) {
        UnLockForms(false);
        no_auto_update_ = false;
        throw;
      }
      UnLockForms(false);
      EndUpdate(true);
      break;
    }
  }
}

int TsSkinManager::ScalePercentOf(TacScaleMode mode) const {
  switch (mode) {
    case smOldMode: return 100;
    case smAuto: return aScalePercents[std::size_t(std::clamp(SysFontScale, 0, 3))];
    default: return aScalePercents[std::size_t(std::clamp(int(mode), 0, 3))];
  }
}

void TsSkinManager::ScaleModeChanging(TacScaleMode old_mode, TacScaleMode new_mode) {
  if (OnScaleModeChange) OnScaleModeChange(this, old_mode, new_mode, ScalePercentOf(old_mode), ScalePercentOf(new_mode));
}

void TsSkinManager::UpdateAllScale() {
  const int target = ScalePercentOf(Options.ScaleMode());
  for (TCustomForm* form : LockableForms()) {
    const LRESULT answer = SendAMessage(form, AC_GETSCALE, 0);
    const int current = answer != 0 ? int(answer) : 100;
    if (current == target) continue;
    // The form stores the scale and passes it on to its children.
    SendAMessage(form, AC_SETSCALE, target);
  }
}

int TsSkinManager::GetScale() const {
  switch (Options.ScaleMode()) {
    case smOldMode: return 0;
    case smAuto: return std::clamp(SysFontScale, 0, 3);
    default: return std::clamp(int(Options.ScaleMode()), 0, 3);
  }
}

int TsSkinManager::ScaleInt(int value, int system_scale) const {
  if (Options.ScaleMode() == smOldMode) return value;
  const int current = GetScale();
  if (system_scale == 0) {
    switch (current) {
      case 1: return value + value / 4;
      case 2: return value + value / 2;
      case 3: return value * 2;
      default: return value;
    }
  }
  system_scale = std::clamp(system_scale, 0, 3);
  if (system_scale < current)
    return value * aScalePercents[std::size_t(current)] / aScalePercents[std::size_t(system_scale)];
  return value;
}

int TsSkinManager::GetScrollSize() const {
  return ScrollsOptions.ScrollSize() >= 0 ? ScrollsOptions.ScrollSize() : GetSystemMetrics(SM_CXVSCROLL);
}

int TsSkinManager::GetComboBtnSize() const { return std::min(GetSystemMetrics(SM_CXVSCROLL), GetScrollSize()); }

}  // namespace skindata
