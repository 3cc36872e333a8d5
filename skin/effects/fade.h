#pragma once
// Fading a control from its old look to its new one: the decision (EventEnabled,
// DoChangePaint), the pictures (AnimChange), the steps the timer runs (UpdateWindow_CB,
// UpdateGlowing_CB) and stopping.
#include <memory>

#include "skin/effects/anim_timer.h"
#include "skin/effects/fade_target.h"

namespace effects {

// Switch fading off for the whole program; aSkinChanging is set while a skin change is animated.
inline bool FadingForbidden = false;
inline bool aSkinChanging = false;

enum TacAnimatEvent : unsigned { aeMouseEnter = 1, aeMouseLeave = 2, aeMouseDown = 4, aeMouseUp = 8, aeGlobalDef = 16 };
// The manager's button event of each: the first four one to one, aeGlobalDef to mouse-up
// (bit values of the skin manager's TacBtnEvent).
unsigned acBtnEvent(TacAnimatEvent event);

// True when `event` is in the control's set; else, when the set holds aeGlobalDef, when the
// manager's button events (`manager_events`) hold acBtnEvent(event).
bool EventEnabled(TacAnimatEvent event, unsigned control_events, unsigned manager_events);

// The control's timer: a missing one is made (Glow 255 for state 0) and 0 returned; for an existing one
// max((12 when its State is 0, else 6) - Iteration, 0).
int GetNewTimer(FadeTarget* owner, int state);

// Starts the fade of `data` to `state`: nothing when already heading there; BmpFrom = the
// cache, the cache repainted for the state (a control that cannot gets its timer disabled and
// is repainted plainly), BmpTo = the cache, InitData, the first frame shown at once.
void AnimChange(FadeTarget* data, int state, TacAnimProc proc, bool half);

// Nothing for an unskinned control. Fades when `animate`, no skin change is animated,
// FadingForbidden is off, the control has a cache that is not stale and animation is allowed
// (showing a glow at opacity 0 first with `show_glow` and state < 100). Otherwise the control
// is invalidated; with `show_glow` and the mouse above, a missing glow is shown at full
// opacity (state < 100); without the mouse above the glow is hidden.
void DoChangePaint(FadeTarget* data, int state, TacAnimProc proc, bool show_glow, bool half, bool animate = true);

// One cross-fade step: BmpOut = BmpFrom mixed with BmpTo, weight of the old picture w = 255 - v
// for state 1 and v otherwise (v = round(Glow) in 0..255, Glow moved by GlowStep: up for state 1,
// down for 0 and 2, 255 - Iteration / Iterations * 255 for any other), shown in the control's
// window at (0, 0). True while Iteration < Iterations. At the end, a fade to 0 still above 0 is
// finished at once, one step at a time, so it always ends on the new picture; state 0 then
// stops the timer and every state but 1 hides the glow.
bool UpdateWindow_CB(FadeTarget* data, int iteration);
// A glow-only step: the glow's opacity follows Glow (up for state 1, down otherwise); at the last
// iteration the glow is hidden (unless state 1), state 0 stops the timer, and the answer is false.
bool UpdateGlowing_CB(FadeTarget* data, int iteration);

// On the control: stop (State -1, bitmaps freed), jump to the last frame, and whether a fade runs.
void StopTimer(FadeTarget* data);
void FinishTimer(TacThreadedTimer* timer);
bool TimerIsActive(FadeTarget* data);

}  // namespace effects
