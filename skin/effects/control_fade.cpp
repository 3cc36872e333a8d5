/*
 * Connects a control's common skin data to the fade and glow effects, acting as the FadeTarget
 * those effects call back. The constructor installs the GlowShow and GlowHide callbacks, which
 * capture this object. The destructor removes them and the animation timer before the glow is
 * hidden, so nothing can call into a destroyed ControlFade.
 */
#include "skin/effects/control_fade.h"

#include <algorithm>
#include <memory>

#include "platform/user/user.h"
#include "skin/data/engine_messages.h"
#include "skin/effects/fade.h"
#include "skin/effects/glow.h"

namespace effects {

ControlFade::ControlFade(skincontrols::TsCommonData& data) : data_(data) {
  data_.GlowHide = [this](bool animated) { effects::HideGlow(data_.GlowID, animated && AllowAnimation()); };
  data_.GlowShow = [this](bool animated) {
    // A glow already shown (GlowID >= 0) is left as it is.
    if (data_.GlowID >= 0) return;
    const bool fade_in = animated && AllowAnimation();
    // An animated show starts the glow fully transparent and lets the timer raise Glow, and with
    // it the opacity, from 0 toward 255. Otherwise the glow appears at 255.
    data_.GlowID = ShowGlow(fade_in ? 0 : 255);
    if (!fade_in || data_.GlowID < 0) return;
    // A glow-only fade in: the cross-fade machinery is not involved, the glow's opacity is.
    GetNewTimer(this, 1);
    TacThreadedTimer& timer = *Timer();
    timer.Glow = 0;
    timer.ThreadType = 1;
    timer.InitData(this, 0, false, 1, UpdateGlowing_CB);
  };
}

ControlFade::~ControlFade() {
  data_.GlowShow = nullptr;
  data_.GlowHide = nullptr;
  // The running fade's steps and the glow's fade-out both point here.
  data_.AnimTimer.reset();
  effects::HideGlow(data_.GlowID, false);
}

HWND ControlFade::Window() const { return data_.OwnerHandle(); }

base::Surface32* ControlFade::Cache() {
  TBitmap* cache = data_.FCacheBmp();
  // Returns null when there is no cache bitmap or it holds nothing yet.
  if (cache == nullptr || data_.CacheEmpty()) return nullptr;
  return &cache->Surface();
}

LRESULT ControlFade::PrepareCache(int state) {
  return data_.SendToOwner(skindata::AC_PREPARECACHE, 0, state);
}

bool ControlFade::AllowAnimation() const {
  const skindata::TsSkinManager* manager = data_.GetSkinManager();
  return manager != nullptr && manager->Effects.AllowAnimation;
}

int ControlFade::ShowGlow(int alpha) {
  const skindata::TsSkinManager* manager = data_.GetSkinManager();
  const skindata::Skin* skin = data_.CurrentSkin();
  const skindata::TsGeneralData* section = data_.Section();
  HWND window = Window();
  // Returns -1, meaning no glow, when any prerequisite is missing, glowing is off, the section has
  // no glow or the window is hidden.
  if (manager == nullptr || skin == nullptr || section == nullptr || window == nullptr) return -1;
  if (!manager->Effects.AllowGlowing || section->GlowCount <= 0 || !IsWindowVisible(window)) return -1;
  RECT screen{};
  GetWindowRect(window, &screen);
  const GlowLook look{data_.FColorTone, data_.FHUEOffset, data_.FSaturation};
  return effects::ShowGlow(screen, *skin, data_.SkinIndex, "GLOW", {}, this, window,
                           std::uint8_t(std::clamp(alpha, 0, 255)), section->GlowMargin, look);
}

// Returns null when there is no timer or the data holds a timer of another kind.
TacThreadedTimer* ControlFade::Timer() { return dynamic_cast<TacThreadedTimer*>(data_.AnimTimer.get()); }

TacThreadedTimer& ControlFade::NewTimer() {
  auto timer = std::make_unique<TacThreadedTimer>(this);
  TacThreadedTimer& result = *timer;
  // Replacing AnimTimer destroys any previous timer, which stops its ticks.
  data_.AnimTimer = std::move(timer);
  return result;
}

}  // namespace effects
