// The push button: pushed state under the mouse and the Space key, clicks, focus and owner
// drawing. Painting is in button_paint.cpp.
#include "platform/controls/button.h"
#include "platform/controls/button_state.h"
#include "platform/controls/paint_message.h"
#include "platform/controls/window_state.h"
#include "platform/user/user.h"

namespace controls::button {
namespace {

WindowStates<State>& States() {
  static WindowStates<State> states;
  return states;
}

// Repaints only when the pushed look actually changes, so repeated WM_MOUSEMOVE or BM_SETSTATE
// with the same value causes no extra painting. FALSE skips erasing, since the paint fills the
// whole client area.
void SetPushed(HWND hwnd, State& s, bool pushed) {
  if (s.pushed == pushed) return;
  s.pushed = pushed;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// lparam carries client coordinates, and GET_X_LPARAM/GET_Y_LPARAM keep their sign. While the
// mouse is captured, a pointer left of or above the button gives negative values and tests as
// outside. PtInRect excludes the right and bottom edges.
bool PointerInside(HWND hwnd, LPARAM lparam) {
  RECT client{};
  GetClientRect(hwnd, &client);
  return PtInRect(&client, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
}

// BN_CLICKED to the parent. The button may be gone when it returns.
void Click(HWND hwnd) {
  // A disabled button or one without a parent sends nothing, which also covers BM_CLICK and Enter
  // on a disabled button. The control ID goes in the low word of wParam and BN_CLICKED in the high
  // word.
  const HWND parent = GetParent(hwnd);
  if (!parent || !IsWindowEnabled(hwnd)) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

LRESULT OnMouse(HWND hwnd, State& s, UINT msg, LPARAM lparam) {
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // SetFocus sends focus messages that can run arbitrary code, so the state is looked up again
      // rather than trusting s. A double click is handled as a second press, which CS_DBLCLKS
      // makes arrive as WM_LBUTTONDBLCLK.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (State* again = Find(hwnd)) {
        again->mouse_down = true;
        SetCapture(hwnd);
        SetPushed(hwnd, *again, true);
      }
      return 0;
    case WM_MOUSEMOVE: {
      const bool inside = PointerInside(hwnd, lparam);
      // hot is set once on entry, and TrackMouseEvent then asks for the WM_MOUSELEAVE that clears
      // it.
      if (!s.hot && inside) {
        s.hot = true;
        TRACKMOUSEEVENT tme;
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = hwnd;
        TrackMouseEvent(&tme);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      // While held, the pushed look follows the pointer in and out of the button.
      if (s.mouse_down && GetCapture() == hwnd) SetPushed(hwnd, s, inside);
      return 0;
    }
    case WM_MOUSELEAVE:
      s.hot = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      // A release counts only when the press began on this button; a release after pressing
      // elsewhere is ignored.
      if (!s.mouse_down) return 0;
      const bool inside = PointerInside(hwnd, lparam);
      // mouse_down is cleared before ReleaseCapture, so the WM_CAPTURECHANGED it sends finds
      // nothing to cancel. Click comes last because the parent may destroy the button.
      s.mouse_down = false;
      SetPushed(hwnd, s, false);
      if (GetCapture() == hwnd) ReleaseCapture();
      if (inside) Click(hwnd);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Losing capture mid-press, for example to another window, cancels the press without a
      // click.
      if (s.mouse_down) {
        s.mouse_down = false;
        SetPushed(hwnd, s, false);
      }
      return 0;
    default: return 0;
  }
}

LRESULT OnKey(HWND hwnd, State& s, UINT msg, WPARAM key, LPARAM lparam) {
  if (msg == WM_KEYDOWN) {
    // Bit 30 of lparam is set on autorepeat, so only the first Space press counts. Space is also
    // ignored while the mouse holds the button.
    if (key == VK_SPACE && !(lparam & (LPARAM(1) << 30)) && !s.mouse_down) {
      s.space_down = true;
      SetPushed(hwnd, s, true);
    } else if (key == VK_RETURN) {
      Click(hwnd);
    } else if (s.space_down && key != VK_SPACE) {
      // Another key while Space is held lets the button go without a click.
      s.space_down = false;
      SetPushed(hwnd, s, false);
    }
    return 0;
  }
  if (key == VK_SPACE && s.space_down) {
    s.space_down = false;
    // The release clicks only if the look is still pushed. BM_SETSTATE FALSE during the hold
    // therefore cancels the click. The value is read before SetPushed clears it.
    const bool was_pushed = s.pushed;
    SetPushed(hwnd, s, false);
    if (was_pushed) Click(hwnd);
  }
  return 0;
}

LRESULT OnFocus(HWND hwnd, State& s, bool gained) {
  s.focused = gained;
  // Losing focus while Space is held drops the press without a click. pushed is set directly
  // because the InvalidateRect below repaints anyway.
  if (!gained && s.space_down) {
    s.space_down = false;
    s.pushed = false;
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  // Focus notifications reach the parent only with BS_NOTIFY.
  if (GetWindowLong(hwnd, GWL_STYLE) & BS_NOTIFY) {
    if (const HWND parent = GetParent(hwnd))
      SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), gained ? BN_SETFOCUS : BN_KILLFOCUS),
                  reinterpret_cast<LPARAM>(hwnd));
  }
  return 0;
}

}  // namespace

// Returns null for a window with no state, e.g. before WM_NCCREATE or after WM_NCDESTROY.
State* Find(HWND hwnd) { return States().Find(hwnd); }

}  // namespace controls::button

namespace controls {

using namespace button;

LRESULT ButtonWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // State is created on WM_NCCREATE and destroyed on WM_NCDESTROY. Any message outside that span,
  // or for a window without state, goes to DefWindowProc.
  if (msg == WM_NCDESTROY) {
    States().Destroy(hwnd);
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  if (msg == WM_NCCREATE) States().Create(hwnd);
  State* s = Find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT: return PaintClientMessage(hwnd, msg, wparam, Paint);
    case WM_ERASEBKGND: return 1;  // the paint fills every pixel
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_CAPTURECHANGED: return OnMouse(hwnd, *s, msg, lparam);
    case WM_KEYDOWN:
    case WM_KEYUP: return OnKey(hwnd, *s, msg, wparam, lparam);
    case WM_SETFOCUS: return OnFocus(hwnd, *s, true);
    case WM_KILLFOCUS: return OnFocus(hwnd, *s, false);
    case WM_GETDLGCODE: {
      const DWORD type = DWORD(GetWindowLong(hwnd, GWL_STYLE)) & BS_TYPEMASK;
      // The dialog manager uses DLGC_DEFPUSHBUTTON versus DLGC_UNDEFPUSHBUTTON to find and move
      // the default button.
      return DLGC_BUTTON | (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    }
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      if (lparam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: {
      const LRESULT r = DefWindowProc(hwnd, msg, wparam, lparam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_ENABLE:
      // Disabling mid-press cancels it without a click. Clearing the flags first makes the
      // WM_CAPTURECHANGED from ReleaseCapture a no-op.
      if (!wparam && (s->mouse_down || s->space_down)) {
        s->mouse_down = s->space_down = false;
        s->pushed = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_STYLECHANGED:
    case WM_SIZE:
    case WM_UPDATEUISTATE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return DefWindowProc(hwnd, msg, wparam, lparam);
    case BM_GETSTATE:
      // The check value occupies the low bits, beside the flag bits. For example, pushed, focused
      // and checked gives 4 | 8 | 1 = 0x0D.
      return (s->pushed ? BST_PUSHED : 0) | (s->focused ? BST_FOCUS : 0) | (s->hot ? BST_HOT : 0) | LRESULT(s->check);
    case BM_SETSTATE: SetPushed(hwnd, *s, wparam != 0); return 0;
    case BM_GETCHECK: return LRESULT(s->check);
    case BM_SETCHECK:
      // Only the low two bits are kept, so the stored check is 0 to 3.
      s->check = UINT(wparam & 3);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case BM_SETSTYLE: {
      // Only the low 16 bits (the BS_* styles) are replaced and the WS_* high word is kept. For
      // example, 0x50010000 with wparam 1 becomes 0x50010001.
      const DWORD style = (DWORD(GetWindowLong(hwnd, GWL_STYLE)) & ~0xFFFFu) | (DWORD(wparam) & 0xFFFF);
      SetWindowLong(hwnd, GWL_STYLE, LONG(style));
      if (lparam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case BM_CLICK:
      // BM_CLICK shows no pushed look and is dropped while BM_SETDONTCLICK is on.
      if (!s->dont_click) Click(hwnd);
      return 0;
    case BM_SETDONTCLICK: s->dont_click = wparam != 0; return 0;
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

bool RegisterButtonClass() {
  WNDCLASS existing;
  // An existing registration counts as success without registering again. CS_HREDRAW and
  // CS_VREDRAW repaint the whole face on resize.
  if (GetClassInfo(nullptr, WC_BUTTON, &existing)) return true;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ButtonWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = WC_BUTTON;
  return RegisterClass(&wc) != 0;
}

}  // namespace controls
