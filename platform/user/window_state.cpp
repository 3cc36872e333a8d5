// Size limits and window state: WM_GETMINMAXINFO with Win32's defaults, the state events of
// the backend, and Sleep on the display's clock.
#include <algorithm>

#include "platform/user/message.h"
#include "platform/user/metrics.h"
#include "platform/user/window.h"
#include "platform/user/window_state.h"

namespace user::internal {

bool AsksSizeLimits(DWORD style) { return (style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD)); }

MINMAXINFO QueryMinMaxInfo(HWND hwnd) {
  MINMAXINFO mmi;
  Window* w = Get(hwnd);
  if (!w) return mmi;
  State& s = S();
  RECT area{};
  if (!w->parent) {
    area = s.display ? s.display->WorkArea() : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  } else if (Window* p = Get(w->parent)) {
    area = RECT{0, 0, p->client.Width(), p->client.Height()};
  }
  const int inset = MaximizedFrameInset(w->style, w->ex_style);
  mmi.ptMaxSize = POINT{area.Width() + 2 * inset, area.Height() + 2 * inset};
  mmi.ptMaxPosition = POINT{area.left - inset, area.top - inset};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

POINT ImposedMaxTrackSize(const MINMAXINFO& answer) {
  POINT limit{base::Surface32::kMaxSide, base::Surface32::kMaxSide};
  if (answer.ptMaxTrackSize.x != GetSystemMetrics(SM_CXMAXTRACK)) limit.x = std::max<LONG>(0, answer.ptMaxTrackSize.x);
  if (answer.ptMaxTrackSize.y != GetSystemMetrics(SM_CYMAXTRACK)) limit.y = std::max<LONG>(0, answer.ptMaxTrackSize.y);
  return limit;
}

display::WindowState StateOf(const Window& w) {
  if (w.style & WS_MINIMIZE) return display::WindowState::kMinimized;
  if (w.style & WS_MAXIMIZE) return display::WindowState::kMaximized;
  return display::WindowState::kNormal;
}

void ApplyBackendWindowState(HWND hwnd, display::WindowState state) {
  Window* w = Get(hwnd);
  if (!w || w->parent || StateOf(*w) == state) return;
  WPARAM command = SC_RESTORE;
  if (state == display::WindowState::kMinimized) command = SC_MINIMIZE;
  // A window minimised from the maximised state comes back maximised: the user restored it.
  else if (state == display::WindowState::kMaximized && !((w->style & WS_MINIMIZE) && w->restore_maximized))
    command = SC_MAXIMIZE;
  Send(hwnd, WM_SYSCOMMAND, command, 0);
  // A window that refused keeps its state, and the screen is told so.
  State& s = S();
  if ((w = Get(hwnd)) && StateOf(*w) != state && w->backend && s.display)
    s.display->SetWindowState(w->backend, StateOf(*w));
}

}  // namespace user::internal

void Sleep(DWORD ms) {
  // A program that sleeps between frames it draws itself (an animation through a window DC)
  // shows each frame before it waits, as the loop would.
  user::internal::PresentAllPending();
  if (display::Display* d = user::internal::S().display) d->Sleep(std::int64_t(ms));
}
