#pragma once
// WM_PAINT and WM_PRINTCLIENT for a control class that paints its whole client area with one
// function: into the DC that wParam carries when there is one, else between BeginPaint and
// EndPaint, which runs however the painting is left.
#include "platform/user/scoped.h"
#include "platform/user/user.h"

namespace controls {

inline LRESULT PaintClientMessage(HWND hwnd, UINT msg, WPARAM wparam, void (*paint)(HWND, HDC)) {
  if (msg != WM_PAINT || wparam) {
    paint(hwnd, reinterpret_cast<HDC>(wparam));
    return 0;
  }
  user::ScopedPaint ps(hwnd);
  if (ps.dc()) paint(hwnd, ps.dc());
  return 0;
}

}  // namespace controls
