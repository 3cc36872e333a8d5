// The icon a top-level window shows in the task bar and the window switcher.
#include "platform/user/internal.h"
#include "platform/user/window.h"

using namespace user::internal;

BOOL SetWindowIconPixels(HWND hwnd, const std::vector<base::Surface32>& pictures) {
  Window* w = Get(hwnd);
  // Only a window of its own on the screen has an icon there; a child window has none.
  if (!w || !w->backend) return FALSE;
  State& s = S();
  if (!s.display) return FALSE;
  s.display->SetIcon(w->backend, pictures);
  return TRUE;
}
