// The mouse: a press selects at once (the selection notices come before the click), the
// release sends NM_CLICK, a press on a button or a double click toggles, the wheel scrolls
// three rows a notch, and with TVS_TRACKSELECT the row under the pointer is hot.
#include <algorithm>

#include "platform/controls/tree_view_internal.h"

namespace controls::tree_view {
namespace {

constexpr int kWheelRows = 3;

POINT PointOf(LPARAM lparam) { return POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}; }

// A hit on the label or icon selects the item. Under TVS_FULLROWSELECT a hit on the indent or to
// the right of the text also selects it. Button hits are handled before this is asked.
bool Selects(HWND hwnd, UINT flags) {
  if (flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)) return true;
  const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  return (style & TVS_FULLROWSELECT) && (flags & (TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT));
}

// The hot node is recorded in every style, but only TVS_TRACKSELECT repaints for it.
void SetHot(HWND hwnd, NodeId id) {
  State* s = Find(hwnd);
  if (!s || s->hot == id) return;
  s->hot = id;
  if (GetWindowLong(hwnd, GWL_STYLE) & TVS_TRACKSELECT) Invalidate(hwnd);
}

LRESULT Press(HWND hwnd, UINT msg, LPARAM lparam) {
  // Focus is taken before any hit test or notice.
  if (GetFocus() != hwnd) SetFocus(hwnd);
  State* s = Find(hwnd);
  if (!s) return 0;
  UINT flags = 0;
  const NodeId id = HitTest(hwnd, *s, PointOf(lparam), &flags);
  // A press on a button toggles the node without changing the selection.
  if (id != kNone && (flags & TVHT_ONITEMBUTTON)) {
    Expand(hwnd, id, TVE_TOGGLE);
    return 0;
  }
  if (msg == WM_LBUTTONDBLCLK) {
    // Clearing the pressed flag stops the release after a double click from sending NM_CLICK.
    s->pressed = false;
    if (id == kNone || !(flags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT))) return 0;
    const HTREEITEM handle = HandleOf(*s, id);
    NMHDR header;
    // A non-zero reply to NM_DBLCLK cancels the toggle. The node is found again by handle, because
    // the receiver may have changed the tree.
    if (Notify(hwnd, header, NM_DBLCLK) != 0 || !(s = Find(hwnd))) return 0;
    if (const NodeId again = IdOf(*s, handle); again != kNone) Expand(hwnd, again, TVE_TOGGLE);
    return 0;
  }
  s->pressed = true;
  // The capture makes the release arrive even when it happens outside the window.
  SetCapture(hwnd);
  if (id != kNone && Selects(hwnd, flags)) Select(hwnd, id, TVC_BYMOUSE);
  return 0;
}

LRESULT Release(HWND hwnd) {
  State* s = Find(hwnd);
  if (!s) return 0;
  // NM_CLICK goes out only when a press in this control began the click; a cancel or a lost
  // capture clears the flag first.
  const bool was_pressed = s->pressed;
  s->pressed = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  if (was_pressed) SendSimple(hwnd, NM_CLICK);
  return 0;
}

}  // namespace

LRESULT OnMouse(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  State* s = Find(hwnd);
  if (!s) return 0;
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: return Press(hwnd, msg, lparam);
    case WM_LBUTTONUP: return Release(hwnd);
    case WM_RBUTTONDOWN:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      return 0;
    case WM_RBUTTONUP: {
      NMHDR header;
      // When NM_RCLICK is left unhandled, DefWindowProc turns the release into WM_CONTEXTMENU.
      if (Notify(hwnd, header, NM_RCLICK) == 0 && Find(hwnd)) return DefWindowProc(hwnd, msg, wparam, lparam);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!(GetWindowLong(hwnd, GWL_STYLE) & TVS_TRACKSELECT)) return 0;
      UINT flags = 0;
      const NodeId id = HitTest(hwnd, *s, PointOf(lparam), &flags);
      // Only the icon and label zones make a row hot; indent and right-side hits clear it.
      SetHot(hwnd, (flags & TVHT_ONITEM) ? id : kNone);
      TRACKMOUSEEVENT tme;
      tme.dwFlags = TME_LEAVE;
      tme.hwndTrack = hwnd;
      // Asks for WM_MOUSELEAVE so the hot row is cleared when the pointer leaves.
      TrackMouseEvent(&tme);
      return 0;
    }
    case WM_MOUSELEAVE: SetHot(hwnd, kNone); return 0;
    case WM_MOUSEWHEEL: {
      // The 16-bit cast keeps the sign, so rolling away from the user scrolls up. Integer division
      // drops partial notches: a delta of 60 does nothing, and 240 gives 2 notches, or 6 rows up.
      const int notches = int(std::int16_t(HIWORD(wparam))) / WHEEL_DELTA;
      if (notches) SetTopRow(hwnd, s->top_row - notches * kWheelRows);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Capture lost to another window cancels the press, so no NM_CLICK follows.
      if (reinterpret_cast<HWND>(lparam) != hwnd) s->pressed = false;
      return 0;
    case WM_CANCELMODE:
      s->pressed = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    default: return 0;
  }
}

LRESULT OnSetCursor(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  State* s = Find(hwnd);
  // The hand cursor is used only for this window's client area under TVS_TRACKSELECT, and only
  // over an item's icon or label.
  if (s && reinterpret_cast<HWND>(wparam) == hwnd && LOWORD(std::uintptr_t(lparam)) == HTCLIENT &&
      (GetWindowLong(hwnd, GWL_STYLE) & TVS_TRACKSELECT)) {
    POINT p{};
    GetCursorPos(&p);
    ScreenToClient(hwnd, &p);
    UINT flags = 0;
    if (HitTest(hwnd, *s, p, &flags) != kNone && (flags & TVHT_ONITEM)) {
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      return TRUE;
    }
  }
  return DefWindowProc(hwnd, WM_SETCURSOR, wparam, lparam);
}

}  // namespace controls::tree_view
