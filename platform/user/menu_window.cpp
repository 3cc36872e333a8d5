// The window of a pop-up menu: paints what the tracker shows in it, never takes the
// activation, and hands its timer and the loss of the capture to the tracker.
#include "platform/user/input.h"
#include "platform/user/menu_internal.h"
#include "platform/user/message.h"
#include "platform/user/scoped.h"
#include "platform/user/window.h"

namespace user::menus {
namespace {

LRESULT PopupProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      ScopedPaint paint(hwnd);
      PopupView view;
      if (paint && ViewOfPopup(hwnd, &view))
        PaintPopup(paint.dc(), *view.menu, *view.layout, *view.fonts, view.selected);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      PopupTimer(hwnd, UINT_PTR(wparam));
      return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lparam) != hwnd) PopupLostCapture(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

}  // namespace

bool RegisterPopupClass() {
  WNDCLASS wc;
  if (GetClassInfo(nullptr, kPopupMenuClass, &wc)) return true;
  wc = WNDCLASS{};
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_MENU + 1));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kPopupMenuClass;
  return RegisterClass(&wc) != 0;
}

}  // namespace user::menus
