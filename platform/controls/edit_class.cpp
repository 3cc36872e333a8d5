#include "platform/controls/edit.h"
#include "platform/user/user.h"

namespace controls {

LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

bool RegisterEditClass() { return false; }

}  // namespace controls
