// Mouse, keyboard and scroll commands of the list box. A drop-down list tracks the pointer
// under capture with the highlight following it and leaves every decision to its combo box.
#include <algorithm>

#include "platform/base/utf8.h"
#include "platform/controls/list_box_internal.h"

namespace controls::list_box {
namespace {

constexpr int kWheelRows = 3;

bool Notifies(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & LBS_NOTIFY) != 0; }

// Selects `index` as the user did: LBN_SELCHANGE when it changed.
void UserSelect(HWND hwnd, int index) {
  State* s = States().Find(hwnd);
  if (!s || index < 0 || index >= int(s->items.size())) return;
  const bool changed = index != s->selected;
  SetSelection(hwnd, index);
  if (changed && Notifies(hwnd) && !IsDropDownList(hwnd)) support::NotifyCommand(hwnd, LBN_SELCHANGE);
}

POINT PointOf(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

void Wheel(HWND hwnd, WPARAM wparam) {
  const State* s = States().Find(hwnd);
  if (!s) return;
  const int notches = int(std::int16_t(HIWORD(wparam))) / WHEEL_DELTA;
  SetTop(hwnd, s->top - notches * kWheelRows);
}

// The list holds the capture while open, so a press on its own scroll bar arrives here as a
// client press outside the rows. It goes to the bar as the non-client press it is (through
// the window procedure, so a subclass painting its own bar gets it) instead of closing the list.
bool PressOnOwnBar(HWND hwnd, POINT client) {
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  const LPARAM where = MAKELPARAM(screen.x, screen.y);
  const LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, where);
  if (hit != HTVSCROLL && hit != HTHSCROLL) return false;
  State* s = States().Find(hwnd);
  if (!s) return true;
  s->bar_pressed = true;
  SendMessage(hwnd, WM_NCLBUTTONDOWN, WPARAM(hit), where);
  // A bar that tracked and let go at once (or a subclass that took nothing) hands back here.
  if ((s = States().Find(hwnd)) && s->bar_pressed && GetCapture() != hwnd) PostMessage(hwnd, LBCB_RECAPTURE, 0, 0);
  return true;
}

LRESULT DropDownMouse(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  State* s = States().Find(hwnd);
  if (!s) return 0;
  const HWND combo = Owner(hwnd);
  bool outside = false;
  const int row = RowAt(hwnd, PointOf(lparam), &outside);
  switch (msg) {
    case WM_MOUSEMOVE:
      if (!outside && row >= 0 && row != s->selected) SetSelection(hwnd, row);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (outside && PressOnOwnBar(hwnd, PointOf(lparam))) return 0;
      if (outside) SendMessage(combo, LBCB_CANCEL, 0, 0);
      else if (row >= 0) SetSelection(hwnd, row);
      return 0;
    case WM_LBUTTONUP:
      if (!outside && row >= 0) SendMessage(combo, LBCB_CHOOSE, WPARAM(row), 0);
      return 0;
    case WM_MOUSEWHEEL: Wheel(hwnd, wparam); return 0;
    case WM_CAPTURECHANGED:
      if (s->tracking && s->bar_pressed) {
        // The bar let go of the pointer (or took it over): not a reason to close.
        PostMessage(hwnd, LBCB_RECAPTURE, 0, 0);
        return 0;
      }
      if (s->tracking && reinterpret_cast<HWND>(lparam) != hwnd) {
        s->tracking = false;
        SendMessage(combo, LBCB_CANCEL, 0, 0);
      }
      return 0;
    case WM_CANCELMODE: SendMessage(combo, LBCB_CANCEL, 0, 0); return 0;
    default: return 0;
  }
}

}  // namespace

LRESULT OnMouse(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (IsDropDownList(hwnd)) return DropDownMouse(hwnd, msg, wparam, lparam);
  State* s = States().Find(hwnd);
  if (!s) return 0;
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!(s = States().Find(hwnd))) return 0;
      s->tracking = true;
      SetCapture(hwnd);
      UserSelect(hwnd, RowAt(hwnd, PointOf(lparam), nullptr));
      if (msg == WM_LBUTTONDBLCLK && Notifies(hwnd)) support::NotifyCommand(hwnd, LBN_DBLCLK);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!s->tracking) return 0;
      const POINT p = PointOf(lparam);
      RECT client{};
      GetClientRect(hwnd, &client);
      // Dragging past an edge scrolls one row a move, as the selection follows.
      if (p.y < 0) UserSelect(hwnd, std::max(0, s->top - 1));
      else if (p.y >= client.bottom) UserSelect(hwnd, std::min(int(s->items.size()) - 1, s->top + VisibleRows(hwnd, *s)));
      else UserSelect(hwnd, RowAt(hwnd, p, nullptr));
      return 0;
    }
    case WM_LBUTTONUP:
      if (s->tracking) {
        s->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
      s->tracking = false;
      if (msg == WM_CANCELMODE && GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_MOUSEWHEEL: Wheel(hwnd, wparam); return 0;
    default: return 0;
  }
}

LRESULT OnKeyDown(HWND hwnd, WPARAM key) {
  State* s = States().Find(hwnd);
  if (!s || s->items.empty()) return 0;
  const int last = int(s->items.size()) - 1;
  const int page = std::max(1, VisibleRows(hwnd, *s) - 1);
  const int cur = s->selected;
  int next = cur;
  switch (key) {
    case VK_UP:
    case VK_LEFT: next = cur < 0 ? 0 : cur - 1; break;
    case VK_DOWN:
    case VK_RIGHT: next = cur + 1; break;
    case VK_PRIOR: next = cur < 0 ? 0 : cur - page; break;
    case VK_NEXT: next = cur < 0 ? page : cur + page; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = last; break;
    default: return 0;
  }
  UserSelect(hwnd, std::clamp(next, 0, last));
  return 0;
}

LRESULT OnChar(HWND hwnd, WPARAM code_point) {
  const State* s = States().Find(hwnd);
  if (!s || code_point < 0x20 || code_point > 0x10FFFF) return 0;
  const int found = Find(*s, s->selected, base::EncodeUtf8(char32_t(code_point)), false);
  if (found >= 0) UserSelect(hwnd, found);
  return 0;
}

void Recapture(HWND hwnd) {
  State* s = States().Find(hwnd);
  if (!s || !s->bar_pressed) return;
  if (!s->tracking) {
    s->bar_pressed = false;
    return;
  }
  const HWND holder = GetCapture();
  if (holder && holder != hwnd) return;  // the bar still works: its end brings us back
  s->bar_pressed = false;
  if (!holder) SetCapture(hwnd);
}

LRESULT OnScroll(HWND hwnd, WPARAM wparam) {
  const State* s = States().Find(hwnd);
  if (!s) return 0;
  if (LOWORD(wparam) == SB_ENDSCROLL && s->bar_pressed) PostMessage(hwnd, LBCB_RECAPTURE, 0, 0);
  const int page = VisibleRows(hwnd, *s);
  const int top = s->top;
  switch (LOWORD(wparam)) {
    case SB_LINEUP: SetTop(hwnd, top - 1); break;
    case SB_LINEDOWN: SetTop(hwnd, top + 1); break;
    case SB_PAGEUP: SetTop(hwnd, top - page); break;
    case SB_PAGEDOWN: SetTop(hwnd, top + page); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: SetTop(hwnd, int(HIWORD(wparam))); break;
    case SB_TOP: SetTop(hwnd, 0); break;
    case SB_BOTTOM: SetTop(hwnd, int(s->items.size())); break;
    default: break;  // SB_ENDSCROLL
  }
  return 0;
}

}  // namespace controls::list_box
