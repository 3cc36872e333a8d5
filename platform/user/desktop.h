#pragma once
// What the desktop offers beyond windows, asked by the skin engine: whether the screen
// composes layered windows, where a minimised window goes, and waiting on the tick count.
// There is no task bar window to ask for the last (FindWindow("Shell_TrayWnd") is NULL).
#include <cstdint>

#include "platform/user/types.h"

// Sent to every top-level window when CompositionEnabled() changes; wParam and lParam 0.
constexpr UINT WM_DWMCOMPOSITIONCHANGED = 0x031E;

namespace user {

// True when the screen blends layered windows itself (per-pixel and constant alpha): on X11
// while a compositing manager runs, on the headless screen unless a test switched it off.
// Without it layered windows still work, composed by the backend over the program's own
// windows only. The counterpart of DwmIsCompositionEnabled.
bool CompositionEnabled();

// The screen rectangle a minimised window's picture flies to: its entry on the task bar when
// the task bar publishes it (X11: _NET_WM_ICON_GEOMETRY), else the empty rectangle at the
// bottom centre of the work area. A child window answers for its top-level window; a bad
// handle gets the work-area fallback.
RECT MinimizeTarget(HWND hwnd);

// Waits, without processing messages, until GetTickCount64() reaches `tick` (at once when it
// has); never longer than a second. Drawing waiting to be shown is shown first. On the
// headless display the virtual clock moves to the tick.
void WaitUntilTick(std::uint64_t tick);

}  // namespace user
