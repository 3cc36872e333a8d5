// Keys, typed letters and the wheel. While the list is closed they change the selection at
// once (CBN_SELCHANGE, no close-up); while it is open they move the list's highlight, and
// Enter commits it, Escape drops it.
#include <algorithm>

#include "platform/base/utf8.h"
#include "platform/controls/combo_box_internal.h"
#include "platform/controls/list_box.h"

namespace controls::combo_box {
namespace {

// Keys, letters and wheel turns follow one of two paths: with the list closed they go through
// UserSelect on the committed selection, and with it open they move the list's highlight with
// LB_SETCURSEL, which Close later commits or drops. Target works out the new row for both paths,
// and PageRows sizes a page from min_visible. The state is looked up again after sends that may
// let the combo box be destroyed. Alt counts as held when lParam bit 29 is set or the Alt key is
// down.
bool AltDown(LPARAM lparam) { return (lparam & (LPARAM(1) << 29)) != 0 || (GetKeyState(int(VK_MENU)) & 0x8000); }

// One row less than the visible rows, so the old row stays in view: min_visible 30 gives 29, and 1
// still gives 1.
int PageRows(const State& s) { return std::max(1, s.min_visible - 1); }

// The row a movement key leads to from `from`, or -2 when the key moves nothing.
int Target(WPARAM key, int from, int count, int page) {
  // Callers pass count > 0, so the clamp below always has last >= 0.
  const int last = count - 1;
  int to;
  switch (key) {
    case VK_UP:
    case VK_LEFT: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN:
    case VK_RIGHT: to = from + 1; break;
    case VK_PRIOR: to = from - page; break;
    // With no row (-1), Page Down lands on row `page`: page 29 with 10 items clamps to 9.
    case VK_NEXT: to = from < 0 ? page : from + page; break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    default: return -2;
  }
  return std::clamp(to, 0, last);
}

int Highlighted(const State& s) { return int(SendMessage(s.list, LB_GETCURSEL, 0, 0)); }

}  // namespace

LRESULT OnKeyDown(HWND combo, UINT msg, WPARAM key, LPARAM lparam) {
  State* s = States().Find(combo);
  if (!s) return 0;
  const bool alt = msg == WM_SYSKEYDOWN || AltDown(lparam);
  if (key == VK_F4 && !alt) {
    if (s->dropped) Close(combo, true, Highlighted(*s));
    else Open(combo);
    return 0;
  }
  if (alt && (key == VK_DOWN || key == VK_UP)) {
    if (s->dropped) Close(combo, true, Highlighted(*s));
    else Open(combo);
    return 0;
  }
  // Any other key pressed with Alt is left to DefWindowProc.
  if (msg == WM_SYSKEYDOWN) return DefWindowProc(combo, msg, key, lparam);
  const int count = Count(combo);
  if (s->dropped) {
    if (key == VK_RETURN) {
      Close(combo, true, Highlighted(*s));
    } else if (key == VK_ESCAPE) {
      Close(combo, false, -1);
    } else if (count > 0) {
      const int to = Target(key, Highlighted(*s), count, PageRows(*s));
      if (to >= 0) SendMessage(s->list, LB_SETCURSEL, WPARAM(to), 0);
    }
    return 0;
  }
  if (count <= 0) return 0;
  const int to = Target(key, s->selected, count, PageRows(*s));
  if (to >= 0) UserSelect(combo, to);
  return 0;
}

LRESULT OnChar(HWND combo, WPARAM code_point) {
  State* s = States().Find(combo);
  if (!s || code_point < 0x20 || code_point > 0x10FFFF) return 0;
  const std::string letter = base::EncodeUtf8(char32_t(code_point));
  const int from = s->dropped ? Highlighted(*s) : s->selected;
  // Searches after `from` for items starting with the letter, so pressing the same letter again
  // steps to the next match; -1 searches from the top.
  const LRESULT found = SendMessage(s->list, LB_FINDSTRING, WPARAM(from), reinterpret_cast<LPARAM>(letter.c_str()));
  if (found < 0 || !(s = States().Find(combo))) return 0;
  if (s->dropped) SendMessage(s->list, LB_SETCURSEL, WPARAM(found), 0);
  else UserSelect(combo, int(found));
  return 0;
}

LRESULT OnWheel(HWND combo, WPARAM wparam, LPARAM lparam) {
  State* s = States().Find(combo);
  if (!s) return 0;
  if (s->dropped) return SendMessage(s->list, WM_MOUSEWHEEL, wparam, lparam);
  // The signed cast keeps direction: a delta of -240 is -2 notches, and less than 120 is 0
  // notches.
  const int notches = int(std::int16_t(HIWORD(wparam))) / WHEEL_DELTA;
  if (notches == 0 || Count(combo) <= 0) return 0;
  // Positive notches move toward the top: from row 5, a delta of 240 leads to row 3, and no
  // selection counts as row 0.
  UserSelect(combo, std::max(0, s->selected) - notches);
  return 0;
}

}  // namespace controls::combo_box
