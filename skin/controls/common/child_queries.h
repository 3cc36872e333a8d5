#pragma once
// Small questions about controls that painting and the skin data ask: may it be painted, what
// colour stands for it, which control lies under the pointer. None of them creates a window.
#include "platform/framework/control.h"
#include "platform/framework/win_control.h"

namespace skincontrols {

// Set while a window show or hide animation runs; SetParentUpdated is held back meanwhile.
bool InAnimationProcess();
void SetInAnimationProcess(bool running);
// Sets the flag for a scope and puts the previous value back however the scope is left.
class AnimationProcessScope {
 public:
  AnimationProcessScope() : previous_(InAnimationProcess()) { SetInAnimationProcess(true); }
  ~AnimationProcessScope() { SetInAnimationProcess(previous_); }
  AnimationProcessScope(const AnimationProcessScope&) = delete;
  AnimationProcessScope& operator=(const AnimationProcessScope&) = delete;

 private:
  bool previous_;
};

// False for none, without a parent, windowed without a window, loading, being destroyed,
// reading its state or having its window made.
bool ControlIsReady(const TControl* control);

// The colour a child treats as this control's, resolved to 0x00BBGGRR: a skinned control's
// answer to AC_GETCONTROLCOLOR (LParam clFuchsia), else its Color. clFuchsia for none.
COLORREF GetControlColor(TControl* control);
// The window's answer to AC_GETCONTROLCOLOR, resolved; clFuchsia for no window.
COLORREF GetControlColor(HWND hwnd);

// AC_ENDPARENTUPDATE to every child not being destroyed (a windowed child only when it has a
// window and is showing). Nothing while an animation runs.
void SetParentUpdated(TWinControl* control);
// AC_ENDPARENTUPDATE to every direct child window with WS_CHILD. Nothing while an animation
// runs or for a stale handle.
void SetParentUpdated(HWND hwnd);

// Excludes each visible child's bounds, moved by (x, y), from the DC's clip: windowed children
// always, windowless ones only when the default skin manager exists with StdImgTransparency
// off (else they are see-through and the container must paint under them).
void ExcludeControls(HDC dc, const TWinControl* container, int x, int y);

// The skin manager's active control when it names one of ours; otherwise the control whose
// window is under the pointer, and inside it the last visible child (in child order) whose
// bounds hold the pointer. nullptr over no control. Hidden children are never reported.
TControl* CtrlUnderMouse();

// The pointer's screen position; (0, 0) when the platform cannot tell.
POINT acMousePos();

// True when `other` is `wnd` or one of its ancestors. False for a null `wnd`.
bool ContainsWnd(HWND wnd, HWND other);

// Announces a windowed control that finished loading to its parent form (AC_CONTROLLOADED,
// LParam the control). Nothing for a loading, windowless or formless control.
void AddToAdapter(TControl* control);

}  // namespace skincontrols
