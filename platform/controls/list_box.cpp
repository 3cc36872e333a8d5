// The list box window procedure: items, selection, top index, item height, scroll state.
#include <algorithm>
#include <cstring>

#include "platform/base/case_fold.h"
#include "platform/controls/list_box_internal.h"

namespace controls::list_box {

// Holds the per-window State, keyed by HWND, as a function-local static so the table exists on
// first use; entries are created at WM_NCCREATE and dropped at WM_NCDESTROY.
support::StateTable<State>& States() {
  static support::StateTable<State> table;
  return table;
}

bool IsDropDownList(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & LBS_COMBOBOX) != 0; }

// Notifications and combo requests go to the combo box that created this list, if there is one,
// and otherwise to the parent window.
HWND Owner(HWND hwnd) {
  const State* s = States().Find(hwnd);
  if (s && s->combo) return s->combo;
  return GetParent(hwnd);
}

bool IsOwnerDraw(HWND hwnd) {
  return (GetWindowLong(hwnd, GWL_STYLE) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

bool HasVariableRows(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & LBS_OWNERDRAWVARIABLE) != 0; }

// An item's own height counts only when positive, which happens only with variable rows; any other
// item, or an out-of-range index, gets the common item_height, at least 1.
int HeightOf(const State& s, int index) {
  if (index >= 0 && index < int(s.items.size()) && s.items[std::size_t(index)].height > 0)
    return s.items[std::size_t(index)].height;
  return std::max(1, s.item_height);
}

// A combo box's list speaks for the combo box: it reports ODT_COMBOBOX with the combo box's id to
// the combo box's parent.
OwnerDrawTarget DrawTarget(HWND hwnd, const State& s) {
  if (s.combo) return OwnerDrawTarget{GetParent(s.combo), ODT_COMBOBOX, UINT(GetDlgCtrlID(s.combo)), s.combo};
  return OwnerDrawTarget{GetParent(hwnd), ODT_LISTBOX, UINT(GetDlgCtrlID(hwnd)), hwnd};
}

// WM_MEASUREITEM is filled in with the client width and the current item_height, so an owner that
// leaves itemHeight alone keeps that height. The answer is clamped to 1..255: 0 becomes 1 and 300
// becomes 255. With no state the result is 1.
int Measure(HWND hwnd, int index) {
  State* s = States().Find(hwnd);
  if (!s) return 1;
  const OwnerDrawTarget target = DrawTarget(hwnd, *s);
  MEASUREITEMSTRUCT mis;
  mis.CtlType = target.type;
  mis.CtlID = target.id;
  mis.itemID = UINT(index);
  RECT client{};
  GetClientRect(hwnd, &client);
  mis.itemWidth = UINT(std::max<LONG>(0, client.right));
  mis.itemHeight = UINT(std::max(1, s->item_height));
  if (index >= 0 && index < int(s->items.size())) mis.itemData = ULONG_PTR(s->items[std::size_t(index)].data);
  // The owner may do anything during this send, including destroying the list, so `s` is not read
  // after it; callers look the state up again.
  if (target.to) SendMessage(target.to, WM_MEASUREITEM, WPARAM(target.id), reinterpret_cast<LPARAM>(&mis));
  return std::clamp(int(mis.itemHeight), 1, 255);
}

// Whole rows from the top one that fit the client area (at least 1).
int VisibleRows(HWND hwnd, const State& s) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // Fixed rows: a partial row does not count, so a 100-pixel client with 18-pixel rows gives 5.
  if (!HasVariableRows(hwnd)) return std::max(1, client.Height() / std::max(1, s.item_height));
  int rows = 0;
  // Variable rows: add rows from the top while the next one fits whole.
  for (int i = s.top, y = 0; i < int(s.items.size()) && y + HeightOf(s, i) <= client.Height(); y += HeightOf(s, i), ++i)
    ++rows;
  return std::max(1, rows);
}

// While WM_SETREDRAW has turned drawing off, nothing is invalidated; turning it back on repaints
// everything.
void Redraw(HWND hwnd) {
  State* s = States().Find(hwnd);
  if (s && !s->redraw_off) InvalidateRect(hwnd, nullptr, FALSE);
}

namespace {

// Example for variable rows with heights 30, 30, 30 and a 70-pixel client: top goes 3→2 (y 30),
// then 2→1 (y 60); the next row would reach 90, so MaxTop is 1.
int MaxTop(HWND hwnd, const State& s) {
  if (!HasVariableRows(hwnd)) return std::max(0, int(s.items.size()) - VisibleRows(hwnd, s));
  // The first row from which the rest fits, counted from the end.
  RECT client{};
  GetClientRect(hwnd, &client);
  int top = int(s.items.size());
  for (int y = 0; top > 0 && y + HeightOf(s, top - 1) <= client.Height(); --top) y += HeightOf(s, top - 1);
  // If even the last item is taller than the client area, top stays at the count; clamping to
  // count-1 still lets that item be the top row. An empty list gives 0.
  return std::min(top, std::max(0, int(s.items.size()) - 1));
}

}  // namespace

// SetScrollInfo may show or hide the bar, which resizes the client area and comes back here
// through WM_SIZE: the nested call only asks for another round with the new page.
void UpdateScroll(HWND hwnd) {
  State* s = States().Find(hwnd);
  if (!s || s->redraw_off) return;
  if (s->scroll_updating) {
    s->scroll_again = true;
    return;
  }
  s->scroll_updating = true;
  // Each SetScrollInfo can show or hide the bar and so change the page. A round ends the loop
  // unless the nested WM_SIZE asked for another, and three rounds bound a bar that keeps flipping.
  for (int round = 0; round < 3; ++round) {
    s->scroll_again = false;
    s->top = std::clamp(s->top, 0, MaxTop(hwnd, *s));
    SCROLLINFO si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = std::max(0, int(s->items.size()) - 1);
    si.nPage = UINT(VisibleRows(hwnd, *s));
    si.nPos = s->top;
    if (GetWindowLong(hwnd, GWL_STYLE) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    // The nested WM_SIZE, or a subclass, may have destroyed the window, so the state is looked up
    // again.
    s = States().Find(hwnd);
    if (!s || !s->scroll_again) break;
  }
  if (s) s->scroll_updating = false;
}

void SetTop(HWND hwnd, int top) {
  State* s = States().Find(hwnd);
  if (!s) return;
  top = std::clamp(top, 0, MaxTop(hwnd, *s));
  // An unchanged top costs neither a scroll update nor a repaint.
  if (top == s->top) return;
  s->top = top;
  UpdateScroll(hwnd);
  Redraw(hwnd);
}

void SetSelection(HWND hwnd, int index) {
  State* s = States().Find(hwnd);
  if (!s) return;
  // An index below -1 or past the end clears the selection, the same as -1.
  if (index < -1 || index >= int(s->items.size())) index = -1;
  s->selected = index;
  if (index >= 0) {
    // The list scrolls as little as needed: up to the selection, or down one row at a time. The
    // page is recomputed each step because variable rows change it. The loop stops with the
    // selection as top row even if that row does not fit.
    if (index < s->top) s->top = index;
    while (index >= s->top + VisibleRows(hwnd, *s) && s->top < index) ++s->top;
  }
  UpdateScroll(hwnd);
  Redraw(hwnd);
}

// The outside flag is set even for an empty list. y is clamped into the client area, so a point
// above or below maps to the first or last visible row. Example with fixed rows: top 5, 16-pixel
// rows, y 40 gives 5 + 2 = 7. The result is then clamped to a real index.
int RowAt(HWND hwnd, POINT p, bool* outside) {
  const State* s = States().Find(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  const bool out = !PtInRect(&client, p);
  if (outside) *outside = out;
  if (!s || s->items.empty()) return -1;
  const int y = std::clamp(int(p.y), 0, std::max(0, int(client.bottom) - 1));
  int row = s->top + y / std::max(1, s->item_height);
  if (HasVariableRows(hwnd))
    for (int top = 0, i = s->top; i < int(s->items.size()); top += HeightOf(*s, i), ++i) {
      row = i;
      // A point below every row leaves row at the last item.
      if (y < top + HeightOf(*s, i)) break;
    }
  return std::clamp(row, 0, int(s->items.size()) - 1);
}

// The search starts just after `start` and wraps, visiting each item once. With 5 items and start
// 3 it checks 4, 0, 1, 2, 3. Start -1, or any out-of-range value, begins at 0.
int Find(const State& s, int start, std::string_view prefix, bool exact) {
  const int n = int(s.items.size());
  if (n == 0) return -1;
  const int from = (start < -1 || start >= n) ? 0 : start + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (from + k) % n;
    const std::string& t = s.items[std::size_t(i)].text;
    if (exact ? base::EqualsFolded(t, prefix) : base::StartsWithFolded(t, prefix)) return i;
  }
  return -1;
}

namespace {

void ResetItemHeight(State& s) {
  // The default row is the font height plus 2 pixels, unless LB_SETITEMHEIGHT or the owner's
  // measure has fixed it.
  if (!s.explicit_item_height) s.item_height = support::FontHeight(s.font) + 2;
}

// A null string pointer is added as an empty string.
const char* TextArg(LPARAM lparam) { return lparam ? reinterpret_cast<const char*>(lparam) : ""; }

LRESULT Insert(HWND hwnd, State& s, int index, LPARAM text) {
  // A negative or too-large index appends.
  if (index < 0 || index > int(s.items.size())) index = int(s.items.size());
  s.items.insert(s.items.begin() + index, Item{TextArg(text), 0, 0});
  // Inserting at or before the selection shifts it, so the same item stays selected.
  if (s.selected >= index) ++s.selected;
  if (HasVariableRows(hwnd)) {
    const int h = Measure(hwnd, index);
    // WM_MEASUREITEM may have destroyed or changed the list. In that case the height is dropped,
    // and the scroll update is skipped only when the state is gone.
    State* again = States().Find(hwnd);
    if (!again || index >= int(again->items.size())) return index;
    again->items[std::size_t(index)].height = h;
  }
  UpdateScroll(hwnd);
  Redraw(hwnd);
  return index;
}

LRESULT Delete(HWND hwnd, State& s, WPARAM wparam) {
  const auto index = std::intptr_t(wparam);
  if (index < 0 || index >= std::intptr_t(s.items.size())) return LB_ERR;
  s.items.erase(s.items.begin() + index);
  // Deleting the selected item leaves no selection; a selection below the deleted item moves up
  // one.
  if (s.selected == index) s.selected = -1;
  else if (s.selected > index) --s.selected;
  UpdateScroll(hwnd);
  Redraw(hwnd);
  State* again = States().Find(hwnd);
  return again ? LRESULT(again->items.size()) : LB_ERR;
}

// Copies the bytes plus a terminating zero, so the buffer must hold LB_GETTEXTLEN + 1 bytes. A
// null buffer returns the length only.
LRESULT CopyText(const State& s, WPARAM wparam, LPARAM lparam) {
  const auto index = std::intptr_t(wparam);
  if (index < 0 || index >= std::intptr_t(s.items.size())) return LB_ERR;
  const std::string& t = s.items[std::size_t(index)].text;
  if (char* out = reinterpret_cast<char*>(lparam)) {
    std::memcpy(out, t.data(), t.size());
    out[t.size()] = 0;
  }
  return LRESULT(t.size());
}

bool ValidIndex(const State& s, WPARAM wparam) {
  // wParam is read as signed, so -1 is rejected rather than seen as a huge index.
  const auto index = std::intptr_t(wparam);
  return index >= 0 && index < std::intptr_t(s.items.size());
}

// y is measured from the top row: heights between top and index are added, and rows above top give
// a negative y. With 16-pixel rows, top 2 and index 5, the rect spans 48..64. A row outside the
// client area still succeeds.
LRESULT ItemRect(HWND hwnd, const State& s, WPARAM wparam, LPARAM lparam) {
  auto* r = reinterpret_cast<RECT*>(lparam);
  if (!r || !ValidIndex(s, wparam)) return LB_ERR;
  RECT client{};
  GetClientRect(hwnd, &client);
  int y = 0;
  const int index = int(wparam);
  for (int i = s.top; i < index; ++i) y += HeightOf(s, i);
  for (int i = index; i < s.top; ++i) y -= HeightOf(s, i);
  *r = RECT{0, y, client.right, y + HeightOf(s, index)};
  return 1;
}

// LB_* messages not listed here, such as LB_SETSEL, go to DefWindowProc like any other message.
LRESULT Messages(HWND hwnd, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case LB_ADDSTRING: return Insert(hwnd, s, -1, lparam);
    case LB_INSERTSTRING: return Insert(hwnd, s, int(std::intptr_t(wparam)), lparam);
    case LB_DELETESTRING: return Delete(hwnd, s, wparam);
    case LB_RESETCONTENT:
      s.items.clear();
      s.selected = -1;
      s.top = 0;
      UpdateScroll(hwnd);
      Redraw(hwnd);
      return 0;
    case LB_GETCOUNT: return LRESULT(s.items.size());
    case LB_GETTEXT: return CopyText(s, wparam, lparam);
    case LB_GETTEXTLEN: return ValidIndex(s, wparam) ? LRESULT(s.items[wparam].text.size()) : LB_ERR;
    case LB_SETCURSEL: {
      const auto index = std::intptr_t(wparam);
      const bool valid = ValidIndex(s, wparam);
      SetSelection(hwnd, valid ? int(index) : -1);
      // -1 clears the selection yet returns LB_ERR, as the header states.
      return valid ? LRESULT(index) : LB_ERR;
    }
    case LB_GETCURSEL:
    case LB_GETCARETINDEX: return s.selected;
    case LB_GETSEL: return ValidIndex(s, wparam) ? LRESULT(int(wparam) == s.selected) : LB_ERR;
    case LB_GETSELCOUNT: return LB_ERR;  // single selection
    case LB_SETITEMDATA:
      if (!ValidIndex(s, wparam)) return LB_ERR;
      s.items[wparam].data = lparam;
      return 0;
    case LB_GETITEMDATA: return ValidIndex(s, wparam) ? s.items[wparam].data : LB_ERR;
    case LB_SETITEMHEIGHT: {
      // Only the low word of lParam carries the height.
      const int h = int(LOWORD(std::uintptr_t(lparam)));
      if (h <= 0 || h > 255) return LB_ERR;
      if (HasVariableRows(hwnd)) {  // wParam names the item
        if (!ValidIndex(s, wparam)) return LB_ERR;
        s.items[wparam].height = h;
        UpdateScroll(hwnd);
        Redraw(hwnd);
        return 0;
      }
      s.item_height = h;
      s.explicit_item_height = true;
      UpdateScroll(hwnd);
      Redraw(hwnd);
      return 0;
    }
    case LB_GETITEMHEIGHT:
      if (HasVariableRows(hwnd) && ValidIndex(s, wparam)) return HeightOf(s, int(wparam));
      return s.item_height;
    case LB_SETTOPINDEX:
      // 0 is allowed on an empty list; SetTop clamps the rest.
      if (!ValidIndex(s, wparam) && !(wparam == 0 && s.items.empty())) return LB_ERR;
      SetTop(hwnd, int(wparam));
      return 0;
    case LB_GETTOPINDEX: return s.top;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return Find(s, int(std::intptr_t(wparam)), TextArg(lparam), msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      const int found = Find(s, int(std::intptr_t(wparam)), TextArg(lparam), false);
      if (found >= 0) SetSelection(hwnd, found);
      return found;
    }
    case LB_GETITEMRECT: return ItemRect(hwnd, s, wparam, lparam);
    case LB_ITEMFROMPOINT: {
      bool outside = false;
      const int row = RowAt(hwnd, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}, &outside);
      // An empty list gives row -1, reported as index 0 with the outside flag set.
      return MAKELPARAM(std::max(row, 0), outside || row < 0 ? 1 : 0);
    }
    case LB_INITSTORAGE:
      s.items.reserve(s.items.size() + std::size_t(wparam));
      // Returns the capacity after reserving room for wParam more items.
      return LRESULT(s.items.capacity());
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// State is created at WM_NCCREATE, so WM_CREATE and every later message find it; messages with no
// state go straight to DefWindowProc. A combo box passes its handle in lpCreateParams.
LRESULT ListBoxProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    State& s = States().Create(hwnd);
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lparam);
    if (cs && (cs->style & LBS_COMBOBOX)) s.combo = static_cast<HWND>(cs->lpCreateParams);
    ResetItemHeight(s);
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  if (msg == WM_NCDESTROY) {
    States().Drop(hwnd);
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  State* s = States().Find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_CREATE:
      // The list is still empty, so item 0 is measured with itemData 0. The height is marked
      // explicit, but a later WM_SETFONT clears that and recomputes from the font.
      if (IsOwnerDraw(hwnd) && !HasVariableRows(hwnd)) {
        // One height for every row, asked once.
        const int h = Measure(hwnd, 0);
        if ((s = States().Find(hwnd))) {
          s->item_height = h;
          s->explicit_item_height = true;
        }
      }
      UpdateScroll(hwnd);
      return 0;
    case WM_SIZE:
      // A new client height changes the page. SetScrollInfo's own bar toggling also comes back
      // through here.
      UpdateScroll(hwnd);
      Redraw(hwnd);
      return DefWindowProc(hwnd, msg, wparam, lparam);
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      s->explicit_item_height = false;  // a new font brings its own row height
      ResetItemHeight(*s);
      UpdateScroll(hwnd);
      // The low word of lParam is WM_SETFONT's redraw flag.
      if (LOWORD(std::uintptr_t(lparam))) Redraw(hwnd);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETREDRAW:
      DefWindowProc(hwnd, msg, wparam, lparam);
      // While drawing is off, UpdateScroll and Redraw do nothing, so turning it back on catches up
      // on both.
      s->redraw_off = wparam == 0;
      if (!s->redraw_off) {
        UpdateScroll(hwnd);
        Redraw(hwnd);
      }
      return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills every pixel
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_PRINT: return Paint(hwnd, msg, wparam, lparam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      s->focused = msg == WM_SETFOCUS;
      Redraw(hwnd);
      if (GetWindowLong(hwnd, GWL_STYLE) & LBS_NOTIFY)
        support::NotifyCommand(hwnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE: Redraw(hwnd); return 0;
    case WM_GETDLGCODE: return 0x0001 | 0x0080;  // arrows and characters
    case WM_MOUSEACTIVATE:
      // A click on the drop-down list does not activate the pop-up.
      if (IsDropDownList(hwnd)) return MA_NOACTIVATE;
      return DefWindowProc(hwnd, msg, wparam, lparam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE: return OnMouse(hwnd, msg, wparam, lparam);
    case WM_KEYDOWN: return OnKeyDown(hwnd, wparam);
    case WM_CHAR: return OnChar(hwnd, wparam);
    case WM_VSCROLL: return OnScroll(hwnd, wparam);
    // Posted by the input code once the scroll bar lets go of the capture.
    case LBCB_RECAPTURE: Recapture(hwnd); return 0;
    default: return Messages(hwnd, *s, msg, wparam, lparam);
  }
}

// An already registered class is left as it is and counts as success. Both classes share
// ListBoxProc.
bool RegisterOne(const char* name, UINT style) {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, name, &existing)) return true;
  WNDCLASS wc;
  wc.style = style;
  wc.lpfnWndProc = ListBoxProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

}  // namespace
}  // namespace controls::list_box

namespace controls {

// Both classes are attempted even if the first fails; true only when both are registered.
bool RegisterListBoxClasses() {
  const bool list = list_box::RegisterOne(kListBoxClass, CS_DBLCLKS);
  const bool drop = list_box::RegisterOne(kComboListClass, CS_DBLCLKS | CS_SAVEBITS);
  return list && drop;
}

}  // namespace controls
