#include "platform/controls/status_bar.h"
#include "platform/user/user.h"

namespace controls {

LRESULT StatusBarWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

bool RegisterStatusBarClass() { return false; }

}  // namespace controls
