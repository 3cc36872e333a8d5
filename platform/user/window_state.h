#pragma once
// Minimised, maximised and normal windows: the size limits a window answers in
// WM_GETMINMAXINFO, the state told to the backend and the state changes it reports.
// Private to platform/user.
#include "platform/display/display.h"
#include "platform/user/internal.h"

namespace user::internal {

// Win32's internal SetWindowPos flag of a minimise, maximise or restore: the window gets
// WM_SIZE with its new state even when its client size stays.
constexpr UINT kSwpStateChanged = 0x8000;

// The frame thickness a maximised window pushes off the work area on each side.
int MaximizedFrameInset(DWORD style, DWORD ex_style);

// True for the windows Win32 asks for size limits when they are sized: a sizing frame, or
// neither pop-up nor child.
bool AsksSizeLimits(DWORD style);

// Sends WM_GETMINMAXINFO with Win32's defaults filled in: a maximised window covers the
// work area (a child: its parent's client area) with its frame just outside, tracking sizes
// from SM_CXMINTRACK .. SM_CYMAXTRACK. Returns the answer.
MINMAXINFO QueryMinMaxInfo(HWND hwnd);

// The largest tracking size a window's answer imposes. The default one is not imposed: it
// is screen-sized, and the layout's fixed-size forms keep their size on a smaller screen
// (Win32 would shrink them); a window that asks for a limit gets it.
POINT ImposedMaxTrackSize(const MINMAXINFO& answer);

display::WindowState StateOf(const Window& w);

// A state change the window manager made on its own: the window is asked through
// WM_SYSCOMMAND as if the user had pressed its button; echoes of our own requests drop.
void ApplyBackendWindowState(HWND hwnd, display::WindowState state);

}  // namespace user::internal
