#pragma once
// The process-wide state of a press on a skinned bar (only one capture can exist), private to
// skin/scroll.
#include "skin/scroll/scroll_wnd.h"

namespace skinscroll {

// Forgets whatever the window holds (press, drag, hover) without sending anything: the
// window is going or letting its bars go.
void ForgetTracking(HWND hwnd);
// The start of the thumb being dragged, from the bar's start.
int DraggedThumbStart();

}  // namespace skinscroll
