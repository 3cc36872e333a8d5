#include "platform/controls/button.h"
#include "platform/user/user.h"

namespace controls {

LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

bool RegisterButtonClass() { return false; }

}  // namespace controls
