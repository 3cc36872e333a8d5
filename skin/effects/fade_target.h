#pragma once
// What a fade needs from the control it animates. The control's skin data implements it (an
// adapter over the control skin data), tests use a fake. The control owns its timer through
// Timer(): destroying the control destroys the timer, which ends any fade silently.
#include "platform/base/surface.h"
#include "platform/user/types.h"

namespace effects {

class TacThreadedTimer;

class FadeTarget {
 public:
  virtual ~FadeTarget() = default;

  // The control's window; nullptr when it has none (yet) or is being destroyed.
  virtual HWND Window() const = 0;
  // The control's cache bitmap (its whole window); nullptr or empty when it has none.
  virtual base::Surface32* Cache() = 0;
  virtual bool BGChanged() const = 0;
  virtual void SetBGChanged(bool changed) = 0;
  // Repaints the cache for `state` (AC_PREPARECACHE); non-zero when the control cannot.
  virtual LRESULT PrepareCache(int state) = 0;
  virtual bool Skinned() const = 0;
  // The skin manager's AllowAnimation.
  virtual bool AllowAnimation() const = 0;
  virtual bool MouseAbove() const = 0;
  virtual bool Destroying() const = 0;
  // Repaints the control through the normal paint path (no fade).
  virtual void Invalidate() = 0;

  // The glow of the control: GlowID (-1 none), and a new glow window at `alpha` made from the
  // control's section (its index, -1 when the section has no glow or glows are unavailable).
  virtual int GlowID() const = 0;
  virtual void SetGlowID(int id) = 0;
  virtual int ShowGlow(int alpha) = 0;

  // The control's fade timer (its AnimTimer): nullptr before the first fade. NewTimer makes one
  // (owned by the control, replacing any other) and returns it.
  virtual TacThreadedTimer* Timer() = 0;
  virtual TacThreadedTimer& NewTimer() = 0;
};

}  // namespace effects
