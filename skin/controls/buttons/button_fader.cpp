/*
 * Adapts the effects' control fade to ButtonFader: one ControlFade built over the skin data
 * receives each FadeTo, while Running and Stop go to that fade's timer and Frame hands out the
 * timer's last output picture.
 */
#include "skin/controls/buttons/button_fader.h"

#include "skin/effects/control_fade.h"
#include "skin/effects/fade.h"

namespace skinbuttons {
namespace {

// Cross-fades through the control's fade timer; the skin data answers as the fade's target.
class SkinDataFader final : public ButtonFader {
 public:
  explicit SkinDataFader(skincontrols::TsCommonData& data) : target_(data) {}

  void FadeTo(int state, bool glow, bool half) override {
    effects::DoChangePaint(&target_, state, effects::UpdateWindow_CB, glow, half);
  }
  // The effects functions take a non-const fade, hence the casts in these const members.
  bool Running() const override { return effects::TimerIsActive(const_cast<effects::ControlFade*>(&target_)); }
  void Stop() override { effects::StopTimer(&target_); }
  const base::Surface32* Frame() const override {
    const effects::TacThreadedTimer* timer = const_cast<effects::ControlFade&>(target_).Timer();
    // nullptr when there is no timer or no output picture yet; PaintTo then falls back to the
    // cache.
    return timer && timer->BmpOut ? timer->BmpOut.get() : nullptr;
  }

 private:
  effects::ControlFade target_;
};

}  // namespace

std::unique_ptr<ButtonFader> MakeButtonFader(skincontrols::TsCommonData& data, TacButtonFace& /*face*/) {
  return std::make_unique<SkinDataFader>(data);
}

}  // namespace skinbuttons
