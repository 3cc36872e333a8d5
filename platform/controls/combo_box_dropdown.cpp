// Opening and closing the drop-down list: placement on the screen, capture, and the order
// of the notifications around a close.
#include <algorithm>

#include "platform/controls/combo_box_internal.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_box_internal.h"

namespace controls::combo_box {

RECT DropRect(HWND combo, const State& s) {
  RECT face{};
  GetWindowRect(combo, &face);
  const int count = int(SendMessage(s.list, LB_GETCOUNT, 0, 0));
  const int rows = std::max(1, std::min(count, s.min_visible));
  // The height of the first n rows (owner-drawn lists of variable height measure each).
  const auto rows_height = [&](int n) {
    int h = 0;
    for (int i = 0; i < n; ++i) h += std::max(1, int(SendMessage(s.list, LB_GETITEMHEIGHT, WPARAM(std::min(i, std::max(0, count - 1))), 0)));
    return h;
  };
  const int border = 2 * GetSystemMetrics(SM_CYBORDER);
  // The width asked by CB_SETDROPPEDWIDTH is capped at the screen's: it sizes a window.
  const int width = std::max(int(face.Width()), std::min(s.dropped_width, GetSystemMetrics(SM_CXSCREEN)));
  // A list wider than the room to the right of the face moves left to stay on the screen.
  const int left = std::max(0, std::min(int(face.left), GetSystemMetrics(SM_CXSCREEN) - width));
  const int screen_height = GetSystemMetrics(SM_CYSCREEN);
  const int below = screen_height - int(face.bottom);
  const int above = int(face.top);
  const int wanted = rows_height(rows) + border;
  // As many whole rows as `room` holds (at least one).
  const auto fitting = [&](int room) {
    int n = rows;
    while (n > 1 && rows_height(n) + border > room) --n;
    return rows_height(n) + border;
  };
  // Below when it fits, else above when that fits; when neither does, on the roomier side with
  // as many whole rows as the screen holds there, so no row is ever off the screen.
  if (wanted <= below || (wanted > above && below >= above)) {
    return RECT{left, face.bottom, left + width, face.bottom + fitting(below)};
  }
  const int height = fitting(above);
  return RECT{left, face.top - height, left + width, face.top};
}

void Open(HWND combo) {
  State* s = States().Find(combo);
  if (!s || s->dropped || !s->list || !IsWindowEnabled(combo) || IsSimple(combo)) return;
  support::NotifyCommand(combo, CBN_DROPDOWN);
  if (!(s = States().Find(combo)) || s->dropped || !IsWindow(s->list)) return;
  const HWND list = s->list;
  const RECT r = DropRect(combo, *s);
  s->dropped = true;
  int highlight = s->selected;
  if (s->edit) {
    // The list opens on the item the field names, if it names one.
    char text[1024] = {};
    SendMessage(s->edit, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    const LRESULT found = SendMessage(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(text));
    if (found >= 0) highlight = int(found);
    if (!(s = States().Find(combo))) return;
  }
  SendMessage(list, LB_SETCURSEL, WPARAM(highlight), 0);
  if (s->selected < 0) SendMessage(list, LB_SETTOPINDEX, 0, 0);
  SetWindowPos(list, HWND_TOPMOST, r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
  if (!(s = States().Find(combo)) || !s->dropped) return;
  if (list_box::State* ls = list_box::States().Find(list)) ls->tracking = true;
  SetCapture(list);
  SendMessage(list, LBCB_STARTTRACK, 0, 0);
  Redraw(combo);
}

void Close(HWND combo, bool commit, int index) {
  State* s = States().Find(combo);
  if (!s || !s->dropped) return;
  s->dropped = false;
  const HWND list = s->list;
  if (list_box::State* ls = list_box::States().Find(list)) {
    ls->tracking = false;
    ls->bar_pressed = false;
  }
  SendMessage(list, LBCB_ENDTRACK, 0, 0);
  if (GetCapture() == list) ReleaseCapture();
  SetWindowPos(list, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  if (!(s = States().Find(combo))) return;
  bool changed = false;
  if (commit && index >= 0 && index < Count(combo) && index != s->selected) {
    s->selected = index;
    changed = true;
  }
  if (changed) ShowSelectionInField(combo);
  Redraw(combo);
  if (changed) support::NotifyCommand(combo, CBN_SELCHANGE);
  if (!States().Find(combo)) return;
  support::NotifyCommand(combo, commit ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!States().Find(combo)) return;
  support::NotifyCommand(combo, CBN_CLOSEUP);
}

void Toggle(HWND combo) {
  const State* s = States().Find(combo);
  if (!s) return;
  if (s->dropped) {
    Close(combo, false, -1);
  } else {
    Open(combo);
  }
}

}  // namespace controls::combo_box
