// Fading a control's change of look through its timer.
#include "skin/effects/fade.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"
#include "skin/effects/glow.h"
#include "skin/paint/bitmap_ops.h"

namespace effects {
namespace {

// A null target and a target without a timer both give nullptr, which every caller here treats as
// nothing to do.
TacThreadedTimer* TimerOf(FadeTarget* data) { return data != nullptr ? data->Timer() : nullptr; }

bool HasCache(FadeTarget* data) {
  const base::Surface32* cache = data->Cache();
  return cache != nullptr && !cache->empty();
}

// HideGlow without animation always writes -1 back into `id`, so the control's GlowID ends at -1
// even when the index named no glow in the list.
void HideGlowOf(FadeTarget* data) {
  int id = data->GlowID();
  if (id < 0) return;
  HideGlow(id, false);
  data->SetGlowID(id);
}

// BmpOut = BmpFrom mixed with BmpTo at weight `w` of the old picture, shown in the window.
void ShowFrame(FadeTarget* data, TacThreadedTimer& t, int w) {
  // The frame size follows the cache, or else the window's outer size. An 80x24 cache with a
  // 100x20 BmpTo mixes only the 80x20 top-left area.
  const base::Surface32* cache = data->Cache();
  int width = 0, height = 0;
  if (cache != nullptr && !cache->empty()) {
    width = cache->width();
    height = cache->height();
  } else {
    RECT r{};
    GetWindowRect(data->Window(), &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
  }
  if (!t.BmpOut || t.BmpOut->width() != width || t.BmpOut->height() != height)
    t.BmpOut = std::make_unique<base::Surface32>(width, height);
  // A BmpFrom of another size is not copied, so the blend goes over whatever BmpOut already held:
  // a new surface or the last frame.
  if (t.BmpFrom && t.BmpFrom->width() == width && t.BmpFrom->height() == height) *t.BmpOut = *t.BmpFrom;
  if (t.BmpTo && !t.BmpTo->empty()) {
    const int cw = std::min(width, t.BmpTo->width()), ch = std::min(height, t.BmpTo->height());
    if (cw > 0 && ch > 0)
      paint::SumBmpRect(*t.BmpOut, *t.BmpTo, std::uint8_t(w), paint::InclusiveRect{0, 0, cw - 1, ch - 1}, POINT{0, 0});
  }
  if (t.BmpOut->empty()) return;
  // The frame goes straight to the window, as the cache covers the whole window.
  user::ScopedBitmap bitmap(gdi::CreateBitmapFromSurface(*t.BmpOut));
  user::ScopedWindowDC dc = user::ScopedWindowDC::ForWindow(data->Window());
  user::ScopedMemoryDC mem(dc.get());
  user::ScopedSelectObject select(mem.get(), bitmap.get());
  if (dc && select) BitBlt(dc.get(), 0, 0, width, height, mem.get(), 0, 0, SRCCOPY);
}

}  // namespace

unsigned acBtnEvent(TacAnimatEvent event) {
  switch (event) {
    case aeMouseEnter: return 1;
    case aeMouseLeave: return 2;
    case aeMouseDown: return 4;
    case aeMouseUp: return 8;
    case aeGlobalDef: return 8;
  }
  return 0;
}

// The control's own bits decide first, and the manager's set counts only through aeGlobalDef.
// control_events = aeGlobalDef with manager_events = 1 enables aeMouseEnter but not aeMouseDown.
bool EventEnabled(TacAnimatEvent event, unsigned control_events, unsigned manager_events) {
  if ((control_events & event) != 0) return true;
  if ((control_events & aeGlobalDef) != 0) return (manager_events & acBtnEvent(event)) != 0;
  return false;
}

// The result is the iteration a new fade starts from. An existing timer at State 0, Iteration 4
// gives 8; one at State 1, Iteration 10 gives 0; a newly made timer gives 0.
int GetNewTimer(FadeTarget* owner, int state) {
  TacThreadedTimer* timer = owner->Timer();
  if (timer == nullptr) {
    TacThreadedTimer& made = owner->NewTimer();
    if (state == 0) made.Glow = 255.0;
    return 0;
  }
  return std::max((timer->State == 0 ? 12 : 6) - timer->Iteration, 0);
}

void AnimChange(FadeTarget* data, int state, TacAnimProc proc, bool half) {
  if (data == nullptr || !HasCache(data)) return;
  const int start = GetNewTimer(data, state);
  TacThreadedTimer& t = *data->Timer();
  if (t.State != -1 && t.State == state) return;
  const base::Surface32& cache = *data->Cache();
  if (t.BmpOut && (t.BmpOut->width() != cache.width() || t.BmpOut->height() != cache.height())) t.BmpOut.reset();
  // BmpFrom must be copied before PrepareCache repaints the cache for the new state; the copy
  // taken after it becomes BmpTo.
  t.BmpFrom = std::make_unique<base::Surface32>(cache);
  if (data->PrepareCache(state) != 0 || !HasCache(data)) {
    t.SetEnabled(false);
    data->Invalidate();
    return;
  }
  t.BmpTo = std::make_unique<base::Surface32>(*data->Cache());
  // ThreadType 0 marks a cross-fade, which HideGlow leaves running instead of starting a glow-only
  // fade through the same timer.
  t.ThreadType = 0;
  t.InitData(data, start, half, state, proc);
  t.TimeHandler();
}

void DoChangePaint(FadeTarget* data, int state, TacAnimProc proc, bool show_glow, bool half, bool animate) {
  if (data == nullptr || !data->Skinned()) return;
  if (animate && !aSkinChanging && !FadingForbidden && HasCache(data) && !data->BGChanged() &&
      data->AllowAnimation()) {
    if (show_glow && state < 100 && data->GlowID() < 0) data->SetGlowID(data->ShowGlow(0));
    data->SetBGChanged(true);
    AnimChange(data, state, proc, half);
    return;
  }
  data->Invalidate();
  // Without animation the glow jumps: it is shown at 255 with show_glow and the mouse above, and
  // hidden without the mouse. With the mouse above but no show_glow it is left as it is.
  if (show_glow && data->MouseAbove()) {
    if (data->GlowID() < 0 && state < 100) data->SetGlowID(data->ShowGlow(255));
  } else if (!data->MouseAbove()) {
    HideGlowOf(data);
  }
}

bool UpdateWindow_CB(FadeTarget* data, int iteration) {
  (void)iteration;
  TacThreadedTimer* timer = TimerOf(data);
  if (timer == nullptr || timer->Destroyed || timer->Iterations <= 0 || data->Window() == nullptr ||
      !IsWindow(data->Window()))
    return false;
  TacThreadedTimer& t = *timer;
  auto step = [&] {
    switch (t.State) {
      case 0:
      case 2: t.Glow -= t.GlowStep; break;
      case 1: t.Glow += t.GlowStep; break;
      // Traced with GlowStep 25: State 0 from Glow 255 gives v 230 and an old-picture weight of
      // 230. State 1 from Glow 0 gives v 25 and a weight of 230. Any other state at Iteration 3 of
      // 12 gives Glow 191.25.
      default: t.Glow = 255 - double(t.Iteration) / t.Iterations * 255; break;
    }
    const int v = RoundClamp(t.Glow);
    ShowFrame(data, t, t.State == 1 ? 255 - v : v);
    return v;
  };
  int v = step();
  if (t.Iteration < t.Iterations) {
    if (data->GlowID() >= 0) {
      SetGlowAlpha(data->GlowID(), std::uint8_t(v));
      if (t.State == 0 && v < 10) {
        HideGlowOf(data);
        t.Glow = 0;
      }
    }
    return true;
  }
  if (t.State == 0) {
    // The last tick may come before the weight reached 0: the rest is shown at once. A step that
    // cannot move any more (no GlowStep) lands on 0 directly.
    while (v > 0) {
      if (data->GlowID() >= 0) SetGlowAlpha(data->GlowID(), std::uint8_t(v));
      // Each pass pins Iteration just short of the end and steps again, so the loop stops only at
      // v 0. With no GlowStep, Glow is forced to 0 so the next step yields 0.
      t.Iteration = t.Iterations - 1;
      if (t.GlowStep <= 0) t.Glow = 0;
      v = step();
    }
    StopTimer(data);
  }
  if (t.State != 1) HideGlowOf(data);
  return false;
}

bool UpdateGlowing_CB(FadeTarget* data, int iteration) {
  (void)iteration;
  TacThreadedTimer* timer = TimerOf(data);
  if (timer == nullptr || data->Destroying() || timer->Iterations <= 0) return false;
  TacThreadedTimer& t = *timer;
  if (t.Iteration >= t.Iterations) {
    if (t.State != 1) HideGlowOf(data);
    if (t.State == 0) StopTimer(data);
    return false;
  }
  // Without a glow nothing moves, but the answer stays true until the iteration count is reached.
  if (data->GlowID() < 0) return true;
  t.Glow += t.State == 1 ? t.GlowStep : -t.GlowStep;
  SetGlowAlpha(data->GlowID(), std::uint8_t(RoundClamp(t.Glow)));
  return true;
}

void StopTimer(FadeTarget* data) {
  if (TacThreadedTimer* t = TimerOf(data)) t->Stop();
}

// Iteration is set one short of Iterations and Glow to its end value (0 for State 0 or -1, 255
// otherwise). Then the disabled timer's handler runs once more, and BmpOut is freed afterwards.
void FinishTimer(TacThreadedTimer* timer) {
  if (timer == nullptr) return;
  timer->Iteration = timer->Iterations - 1;
  timer->Glow = timer->State <= 0 ? 0 : 255;
  timer->SetEnabled(false);
  timer->TimeHandler();
  timer->BmpOut.reset();
}

bool TimerIsActive(FadeTarget* data) {
  const TacThreadedTimer* t = TimerOf(data);
  return t != nullptr && t->Enabled() && t->State != -1;
}

}  // namespace effects
