#pragma once
// A control for fades: a top-level window whose look is one colour per state, painted from its
// cache as a skinned control paints, with counters of what the fade asked of it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/headless/headless_display.h"
#include "platform/user/user.h"
#include "skin/effects/anim_timer.h"
#include "skin/effects/fade.h"
#include "skin/effects/fade_target.h"
#include "skin/effects/glow.h"

namespace effectstest {

inline constexpr base::Bgra kLook[3] = {
    {200, 40, 0, 255},   // normal
    {0, 60, 240, 255},   // hot
    {30, 220, 10, 255},  // pressed
};

class FakeControl : public effects::FadeTarget {
 public:
  explicit FakeControl(RECT r, int state = 0);
  ~FakeControl() override;

  HWND Window() const override { return window_; }
  base::Surface32* Cache() override { return has_cache_ ? &cache_ : nullptr; }
  bool BGChanged() const override { return bg_changed_; }
  void SetBGChanged(bool changed) override { bg_changed_ = changed; }
  LRESULT PrepareCache(int state) override;
  bool Skinned() const override { return skinned_; }
  bool AllowAnimation() const override { return allow_animation_; }
  bool MouseAbove() const override { return mouse_above_; }
  bool Destroying() const override { return false; }
  void Invalidate() override;
  int GlowID() const override { return glow_id_; }
  void SetGlowID(int id) override { glow_id_ = id; }
  int ShowGlow(int alpha) override;
  effects::TacThreadedTimer* Timer() override { return timer_.get(); }
  effects::TacThreadedTimer& NewTimer() override {
    timer_ = std::make_unique<effects::TacThreadedTimer>(this);
    return *timer_;
  }

  void Paint();

  int state_ = 0;  // the state the control is in (what a plain repaint shows)
  bool has_cache_ = true;
  bool bg_changed_ = false;
  bool skinned_ = true;
  bool allow_animation_ = true;
  bool mouse_above_ = false;
  bool fail_prepare_ = false;
  bool has_glow_ = false;
  int prepare_calls_ = 0;
  int invalidations_ = 0;

 private:
  HWND window_ = nullptr;
  base::Surface32 cache_;
  int glow_id_ = -1;
  std::unique_ptr<effects::TacThreadedTimer> timer_;
};

// A 9 x 9 glow mask: a grey frame 3 px wide, no centre.
struct GlowMask {
  GlowMask();
  skindata::TsMaskData mask;
  base::Surface32 image;
};
const GlowMask& TheGlowMask();

class EffectsTest : public ::testing::Test {
 protected:
  EffectsTest() : display_(SIZE{400, 300}), session_(display_) {
    effects::FadingForbidden = false;
    effects::aSkinChanging = false;
  }
  ~EffectsTest() override {
    effects::ClearGlows();
    effects::FadingForbidden = false;
    effects::aSkinChanging = false;
  }
  base::Bgra Screen(int x, int y) { return display_.Screenshot().At(x, y); }
  // One 12 ms tick of the clock and whatever falls due.
  void Tick() {
    display_.AdvanceClock(12);
    user::PumpMessages();
  }

  display::HeadlessDisplay display_;
  user::Session session_;
};

}  // namespace effectstest
