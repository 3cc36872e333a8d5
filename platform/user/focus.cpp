// Focus, activation and capture.
#include <algorithm>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace user::internal {
namespace {

void SetAppActive(bool active, HWND except_first) {
  State& s = S();
  if (s.app_active == active) return;
  s.app_active = active;
  if (except_first) Send(except_first, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
  const std::vector<HWND> tops = s.top_levels;
  for (HWND t : tops)
    if (t != except_first) Send(t, WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
}

void DropFocusOutside(HWND top) {
  State& s = S();
  if (s.focus && TopLevelOf(s.focus) != top) {
    const HWND old = s.focus;
    s.focus = nullptr;
    Send(old, WM_KILLFOCUS, 0, 0);
  }
}

// Asks the backend to activate a window (0: none of ours) and notes the focus events it will
// report for the change, so that they are not taken for changes made outside the program.
void RequestBackendActivation(display::WindowId window) {
  State& s = S();
  if (!s.display) return;
  const display::WindowId before = s.display->ActiveWindow();
  s.display->Activate(window);
  const display::WindowId after = s.display->ActiveWindow();
  if (before == after) return;  // refused, or nothing to change: nothing will be reported
  if (before) s.focus_echoes.push_back(FocusEcho{before, false});
  if (after) s.focus_echoes.push_back(FocusEcho{after, true});
  // Echoes are reported at once; a backend that drops some must not make us drop real changes
  // for ever.
  constexpr std::size_t kMaxEchoes = 16;
  while (s.focus_echoes.size() > kMaxEchoes) s.focus_echoes.pop_front();
}

// True, and the echo forgotten, when the event is the report of one of our own requests.
// Echoes come in the order of the requests; the ones before a matched echo were never sent.
bool TakeEcho(display::WindowId window, bool in) {
  auto& echoes = S().focus_echoes;
  const auto it = std::find_if(echoes.begin(), echoes.end(),
                               [&](const FocusEcho& e) { return e.window == window && e.in == in; });
  if (it == echoes.end()) return false;
  echoes.erase(echoes.begin(), it + 1);
  return true;
}

}  // namespace

void BackendFocusChanged(display::WindowId window, HWND hwnd, bool in) {
  // Without this, activating A and then B inside one handler saw A's report come back after B
  // was active: A was activated again, the whole program deactivated, and B activated last.
  if (TakeEcho(window, in)) return;
  State& s = S();
  if (in && hwnd && hwnd != s.active) ActivateWindow(hwnd, false, true);
  if (in || !hwnd || hwnd != s.active) return;
  // Focus moving from one of our windows to another is reported as a loss and a gain; the
  // program stays active through it (no WM_ACTIVATEAPP), the gain hands activation over.
  const display::WindowId now_active = s.display ? s.display->ActiveWindow() : 0;
  if (now_active && now_active != window) {
    for (HWND t : s.top_levels)
      if (Window* o = Get(t); o && o->backend == now_active) return;
  }
  DeactivateFromBackend(hwnd);
}

void ActivateWindow(HWND hwnd, bool by_click, bool from_backend) {
  State& s = S();
  Window* w = Get(hwnd);
  if (!w || w->parent || s.active == hwnd) return;
  const HWND old = s.active;
  if (old) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
    if (!Get(hwnd)) return;
  }
  s.active = hwnd;
  SetAppActive(true, hwnd);
  if (!(w = Get(hwnd)) || s.active != hwnd) return;
  RestackWithOwned(hwnd, HWND_TOP);
  if (!from_backend && w->backend) RequestBackendActivation(w->backend);
  Send(hwnd, WM_NCACTIVATE, TRUE, 0);
  if (!Get(hwnd) || s.active != hwnd) return;
  Send(hwnd, WM_ACTIVATE, MAKEWPARAM(by_click ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(hwnd) ? 1 : 0),
       reinterpret_cast<LPARAM>(old));
  if (s.active == hwnd) DropFocusOutside(hwnd);
}

void DeactivateFromBackend(HWND hwnd) {
  State& s = S();
  if (!hwnd || s.active != hwnd) return;
  s.active = nullptr;
  Send(hwnd, WM_NCACTIVATE, FALSE, 0);
  Send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
  DropFocusOutside(nullptr);
  SetAppActive(false, nullptr);
}

void WindowGone(HWND hwnd) {
  State& s = S();
  if (s.active != hwnd) return;
  Window* w = Get(hwnd);
  HWND next = nullptr;
  auto usable = [hwnd](HWND h) {
    Window* o = Get(h);
    return o && h != hwnd && !o->destroying && (o->style & WS_VISIBLE) && !(o->style & (WS_MINIMIZE | WS_DISABLED)) &&
           !(o->ex_style & WS_EX_NOACTIVATE);
  };
  if (w && usable(w->owner)) next = w->owner;
  if (!next) {
    for (HWND t : s.top_levels)
      if (usable(t)) {
        next = t;
        break;
      }
  }
  if (next) {
    ActivateWindow(next, false, false);
    return;
  }
  s.active = nullptr;
  if (Get(hwnd)) {
    Send(hwnd, WM_NCACTIVATE, FALSE, 0);
    Send(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
  }
  DropFocusOutside(nullptr);
  SetAppActive(false, nullptr);
  RequestBackendActivation(0);
}

}  // namespace user::internal

using namespace user::internal;

HWND SetFocus(HWND hwnd) {
  State& s = S();
  const HWND prev = s.focus;
  if (!hwnd) {
    if (prev) {
      s.focus = nullptr;
      Send(prev, WM_KILLFOCUS, 0, 0);
    }
    return prev;
  }
  Window* w = Get(hwnd);
  if (!w) return nullptr;
  for (Window* a = w; a; a = Get(a->parent))
    if (a->style & WS_DISABLED) return nullptr;
  if (hwnd == prev) return prev;
  const HWND top = TopLevelOf(hwnd);
  if (top != s.active) {
    ActivateWindow(top, false, false);
    if (!Get(hwnd) || s.active != top) return nullptr;
    if (s.focus == hwnd) return prev;
  }
  const HWND old = s.focus;
  s.focus = hwnd;
  if (old) Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (s.focus == hwnd && Get(hwnd)) Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return prev;
}

HWND GetFocus() { return S().focus; }

HWND SetActiveWindow(HWND hwnd) {
  State& s = S();
  Window* w = Get(hwnd);
  if (!w || w->parent) return nullptr;
  const HWND prev = s.active;
  ActivateWindow(hwnd, false, false);
  return prev;
}

HWND GetActiveWindow() { return S().active; }

BOOL SetForegroundWindow(HWND hwnd) {
  Window* w = Get(TopLevelOf(hwnd));
  if (!w) return FALSE;
  ActivateWindow(w->handle, false, false);
  return TRUE;
}

HWND GetForegroundWindow() { return S().active; }

HWND SetCapture(HWND hwnd) {
  State& s = S();
  const HWND prev = s.capture;
  if (!Get(hwnd) || hwnd == prev) return prev;
  s.capture = hwnd;
  if (s.display) {
    if (Window* oldtop = TopLevelWindowOf(prev)) s.display->SetPointerGrab(oldtop->backend, false);
    if (Window* top = TopLevelWindowOf(hwnd)) s.display->SetPointerGrab(top->backend, true);
  }
  if (prev) Send(prev, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return prev;
}

BOOL ReleaseCapture() {
  State& s = S();
  const HWND prev = s.capture;
  if (!prev) return TRUE;
  s.capture = nullptr;
  if (s.display) {
    if (Window* top = TopLevelWindowOf(prev)) s.display->SetPointerGrab(top->backend, false);
    else s.display->SetPointerGrab(0, false);
  }
  Send(prev, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return S().capture; }
