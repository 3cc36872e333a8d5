#pragma once
// A skinned control's skin data seen as a fade target: what the fades and glows ask of a control
// answered from its TsCommonData. The control keeps one ControlFade beside its skin data and
// declares it after the skin data, so it goes first: its destruction frees the running fade
// (whose steps point at it) and the glow, and unhooks the glow callbacks it gave the skin data.
//
// The control repaints its cache for a state when it gets AC_PREPARECACHE with that state in the
// high part of the command (MakeAcWParam's argument); an answer other than 0 says it could not.
#include "skin/controls/common/common_data.h"
#include "skin/effects/anim_timer.h"
#include "skin/effects/fade_target.h"

namespace effects {

class ControlFade final : public FadeTarget {
 public:
  // Also gives `data` its GlowShow and GlowHide.
  explicit ControlFade(skincontrols::TsCommonData& data);
  ~ControlFade() override;
  ControlFade(const ControlFade&) = delete;
  ControlFade& operator=(const ControlFade&) = delete;

  skincontrols::TsCommonData& Data() const { return data_; }

  HWND Window() const override;
  base::Surface32* Cache() override;
  bool BGChanged() const override { return data_.BGChanged; }
  void SetBGChanged(bool changed) override { data_.BGChanged = changed; }
  LRESULT PrepareCache(int state) override;
  bool Skinned() const override { return data_.Skinned(); }
  bool AllowAnimation() const override;
  bool MouseAbove() const override { return data_.FMouseAbove; }
  bool Destroying() const override { return data_.OwnerDestroying(); }
  void Invalidate() override { data_.Invalidate(); }
  int GlowID() const override { return data_.GlowID; }
  void SetGlowID(int id) override { data_.GlowID = id; }
  // The section's glow ("GLOW0" of its masks) around the control, when the section has glows,
  // the manager allows glowing and the control has a window on the screen.
  int ShowGlow(int alpha) override;
  TacThreadedTimer* Timer() override;
  TacThreadedTimer& NewTimer() override;

 private:
  skincontrols::TsCommonData& data_;
};

}  // namespace effects
