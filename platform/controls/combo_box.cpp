// The combo box window procedure: item messages passed to the drop-down list that holds
// the items, the committed selection and its text, fonts and item heights.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/controls/combo_box_internal.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_box_internal.h"

namespace controls::combo_box {

// A function-local static table with one State per combo box, created on WM_NCCREATE and dropped
// on WM_NCDESTROY in ComboProc.
support::StateTable<State>& States() {
  static support::StateTable<State> table;
  return table;
}

bool HasEdit(HWND combo) {
  // The low two style bits give the kind. CBS_DROPDOWN and CBS_SIMPLE have a text field; the
  // remaining kind does not.
  const DWORD kind = DWORD(GetWindowLong(combo, GWL_STYLE)) & 3;
  return kind == CBS_DROPDOWN || kind == CBS_SIMPLE;
}

bool IsSimple(HWND combo) { return (DWORD(GetWindowLong(combo, GWL_STYLE)) & 3) == CBS_SIMPLE; }

bool IsOwnerDrawn(HWND combo) {
  return (GetWindowLong(combo, GWL_STYLE) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

// Answers 0 for a window without state.
int Count(HWND combo) {
  const State* s = States().Find(combo);
  return s ? int(SendMessage(s->list, LB_GETCOUNT, 0, 0)) : 0;
}

void Redraw(HWND combo) {
  const State* s = States().Find(combo);
  // Nothing is invalidated while WM_SETREDRAW has turned drawing off.
  if (s && !s->redraw_off) InvalidateRect(combo, nullptr, FALSE);
}

void UserSelect(HWND combo, int index) {
  State* s = States().Find(combo);
  if (!s) return;
  // The index is pinned to the last item, e.g. 7 with five items becomes 4. Choosing the item
  // already selected does nothing, so no CBN_SELCHANGE is sent. A simple combo's list is always
  // visible, so its highlight is moved too.
  index = std::clamp(index, 0, Count(combo) - 1);
  if (index < 0 || index == s->selected) return;
  s->selected = index;
  if (IsSimple(combo)) SendMessage(s->list, LB_SETCURSEL, WPARAM(index), 0);
  ShowSelectionInField(combo);
  Redraw(combo);
  support::NotifyCommand(combo, CBN_SELCHANGE);
}

std::string ItemText(const State& s, int index) {
  // The buffer has one extra byte for the terminator. A negative (error) or zero length gives an
  // empty string.
  const LRESULT len = SendMessage(s.list, LB_GETTEXTLEN, WPARAM(index), 0);
  if (len <= 0) return {};
  std::vector<char> buffer(std::size_t(len) + 1);
  SendMessage(s.list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data(), std::size_t(len));
}

namespace {

// With a field, its text is returned. Otherwise the selected item is cut to size - 1 bytes,
// backing off UTF-8 continuation bytes so no character is split. For example, "né" (6E C3 A9) with
// size 3 gives n = 2, and text[2] = A9 backs off to 1, so "n" is copied. The result is the byte
// count without the terminator.
LRESULT GetText(const State& s, WPARAM size, LPARAM lparam) {
  if (s.edit) return SendMessage(s.edit, WM_GETTEXT, size, lparam);
  char* out = reinterpret_cast<char*>(lparam);
  if (!out || size == 0) return 0;
  const std::string text = s.selected >= 0 ? ItemText(s, s.selected) : std::string();
  std::size_t n = std::min(text.size(), std::size_t(size - 1));
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, text.data(), n);
  out[n] = 0;
  return LRESULT(n);
}

LRESULT SetSelected(HWND combo, State& s, WPARAM wparam) {
  // Any out-of-range index, including -1, clears the selection and returns CB_ERR. The list's
  // highlight is updated only while it is shown. Unlike UserSelect, no CBN_SELCHANGE is sent.
  const auto index = std::intptr_t(wparam);
  const bool valid = index >= 0 && index < Count(combo);
  s.selected = valid ? int(index) : -1;
  if (s.dropped || IsSimple(combo)) SendMessage(s.list, LB_SETCURSEL, WPARAM(s.selected), 0);
  ShowSelectionInField(combo);
  Redraw(combo);
  return valid ? LRESULT(index) : CB_ERR;
}

// Keeps the committed selection on the same item when items come and go before it.
LRESULT AfterInsert(HWND combo, LRESULT index) {
  State* s = States().Find(combo);
  // index is the position the list actually used, and a negative error passes through. An insert
  // at or before the selection shifts it, e.g. selected 3 with an insert at 1 gives 4.
  if (s && index >= 0 && s->selected >= index) ++s->selected;
  return index;
}

LRESULT AfterDelete(HWND combo, WPARAM wparam, LRESULT result) {
  State* s = States().Find(combo);
  if (!s || result < 0) return result;
  const auto index = std::intptr_t(wparam);
  // Deleting the selected item clears the selection and deleting an earlier one shifts it down.
  // The list's result is returned unchanged.
  if (s->selected == index) s->selected = -1;
  else if (s->selected > index) --s->selected;
  Redraw(combo);
  return result;
}

// The face is two pixels taller than the font.
int FaceHeight(const State& s) { return support::FontHeight(s.font) + 2; }

LRESULT Info(HWND combo, const State& s, COMBOBOXINFO* info) {
  if (!info) return FALSE;
  const FaceGeometry g = Geometry(combo);
  info->rcItem = g.item;
  info->rcButton = g.button;
  // The button reads as pressed while the list is open.
  info->stateButton = s.dropped ? STATE_SYSTEM_PRESSED : 0;
  info->hwndCombo = combo;
  info->hwndItem = combo;
  info->hwndList = s.list;
  return TRUE;
}

// Item messages are forwarded to the list and its answers returned as they are; unknown messages
// go to DefWindowProc.
LRESULT ItemMessages(HWND combo, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case CB_ADDSTRING: return AfterInsert(combo, SendMessage(s.list, LB_ADDSTRING, 0, lparam));
    case CB_INSERTSTRING: return AfterInsert(combo, SendMessage(s.list, LB_INSERTSTRING, wparam, lparam));
    case CB_DELETESTRING: return AfterDelete(combo, wparam, SendMessage(s.list, LB_DELETESTRING, wparam, 0));
    case CB_RESETCONTENT:
      SendMessage(s.list, LB_RESETCONTENT, 0, 0);
      // The state is looked up again after the list handled the reset.
      if (State* again = States().Find(combo)) again->selected = -1;
      Redraw(combo);
      return CB_OKAY;
    case CB_GETCOUNT: return SendMessage(s.list, LB_GETCOUNT, 0, 0);
    case CB_GETLBTEXT: return SendMessage(s.list, LB_GETTEXT, wparam, lparam);
    case CB_GETLBTEXTLEN: return SendMessage(s.list, LB_GETTEXTLEN, wparam, 0);
    case CB_SETITEMDATA: return SendMessage(s.list, LB_SETITEMDATA, wparam, lparam);
    case CB_GETITEMDATA: return SendMessage(s.list, LB_GETITEMDATA, wparam, 0);
    case CB_FINDSTRING: return SendMessage(s.list, LB_FINDSTRING, wparam, lparam);
    case CB_FINDSTRINGEXACT: return SendMessage(s.list, LB_FINDSTRINGEXACT, wparam, lparam);
    case CB_SELECTSTRING: {
      // This is a prefix match starting after the item in wparam. It selects without a
      // notification and returns the found index or the list's error.
      const LRESULT found = SendMessage(s.list, LB_FINDSTRING, wparam, lparam);
      if (found >= 0) SetSelected(combo, s, WPARAM(found));
      return found;
    }
    case CB_SETCURSEL: return SetSelected(combo, s, wparam);
    case CB_GETCURSEL: return s.selected;
    case CB_GETTOPINDEX: return SendMessage(s.list, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return SendMessage(s.list, LB_SETTOPINDEX, wparam, 0);
    case CB_INITSTORAGE: return SendMessage(s.list, LB_INITSTORAGE, wparam, lparam);
    default: return DefWindowProc(combo, msg, wparam, lparam);
  }
}

LRESULT Messages(HWND combo, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case CB_SHOWDROPDOWN:
      if (wparam) Open(combo);
      else Close(combo, false, -1);
      return TRUE;
    case CB_GETDROPPEDSTATE: return s.dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      auto* r = reinterpret_cast<RECT*>(lparam);
      // Answers TRUE or FALSE: CB_ERR would read as success to a caller testing for nonzero.
      if (!r) return FALSE;
      *r = DropRect(combo, s);
      return TRUE;
    }
    case CB_SETDROPPEDWIDTH:
      // A negative width is stored as 0. The getter answers at least the combo box's own width, so
      // the list is never reported narrower than the face.
      s.dropped_width = std::max(0, int(std::intptr_t(wparam)));
      return s.dropped_width;
    case CB_GETDROPPEDWIDTH: {
      RECT r{};
      GetWindowRect(combo, &r);
      return std::max(s.dropped_width, int(r.Width()));
    }
    case CB_SETMINVISIBLE:
      if (std::intptr_t(wparam) <= 0) return FALSE;
      s.min_visible = int(wparam);
      return TRUE;
    case CB_GETMINVISIBLE: return s.min_visible;
    case CB_SETITEMHEIGHT: {
      // Heights must be 1 to 255. wparam -1 sets the face height, and marking it explicit keeps
      // later WM_SETFONT from recomputing it. Any other wparam is passed to the list as an item
      // index.
      const int h = int(std::intptr_t(lparam));
      if (h <= 0 || h > 255) return CB_ERR;
      if (std::intptr_t(wparam) == -1) {
        s.face_item_height = h;
        s.explicit_face_height = true;
        LayOutChildren(combo);
        Redraw(combo);
        return CB_OKAY;
      }
      return SendMessage(s.list, LB_SETITEMHEIGHT, wparam, h);
    }
    case CB_GETITEMHEIGHT:
      if (std::intptr_t(wparam) == -1) return s.face_item_height;
      return SendMessage(s.list, LB_GETITEMHEIGHT, wparam, 0);
    case CB_SETEXTENDEDUI:
    // Extended UI is not kept: both messages answer 0.
    case CB_GETEXTENDEDUI: return 0;
    case CB_GETCOMBOBOXINFO: return Info(combo, s, reinterpret_cast<COMBOBOXINFO*>(lparam));
    default: return ItemMessages(combo, s, msg, wparam, lparam);
  }
}

void Create(HWND combo) {
  // The list draws its rows through the combo box's parent when the combo box is owner-drawn
  // (the style bits have the same values).
  const DWORD owner_draw = DWORD(GetWindowLong(combo, GWL_STYLE)) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
  // The face height starts from the font. A simple combo box only gets its field created here.
  if (State* s = States().Find(combo)) s->face_item_height = FaceHeight(*s);
  if (IsSimple(combo)) {
    CreateEdit(combo);
    return;
  }
  // The popup list is created 1x1 as a non-activating topmost tool window owned by the combo box,
  // with the combo box passed as the creation parameter.
  const HWND list = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | WS_EX_TOPMOST, kComboListClass, "",
                                   WS_POPUP | WS_BORDER | LBS_COMBOBOX | LBS_NOTIFY | owner_draw, 0, 0, 1, 1, combo,
                                   nullptr, nullptr, combo);
  State* s = States().Find(combo);
  if (!s) return;
  s->list = list;
  if (owner_draw) {
    // The face is as tall as the parent says (WM_MEASUREITEM for item -1).
    MEASUREITEMSTRUCT mis;
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = UINT(GetDlgCtrlID(combo));
    mis.itemID = UINT(-1);
    mis.itemHeight = UINT(s->face_item_height);
    if (const HWND parent = GetParent(combo)) SendMessage(parent, WM_MEASUREITEM, WPARAM(mis.CtlID), reinterpret_cast<LPARAM>(&mis));
    // The state is looked up again after the parent's WM_MEASUREITEM, and its answer is clamped,
    // e.g. 0 becomes 1 and 300 becomes 255.
    if ((s = States().Find(combo))) s->face_item_height = std::clamp(int(mis.itemHeight), 1, 255);
  }
  if (HasEdit(combo)) CreateEdit(combo);
}

LRESULT ComboProc(HWND combo, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCCREATE) {
    // State exists from the first message on, before the style is adjusted.
    States().Create(combo);
    // Frameworks ask for WS_VSCROLL meaning the list's bar; on the face it would frame a bar
    // beside the button. The list shows its own bar when its rows need one.
    LONG style = GetWindowLong(combo, GWL_STYLE);
    style &= ~LONG(WS_VSCROLL | WS_HSCROLL);
    // The field (and a simple list) are children the face must not paint over.
    if (HasEdit(combo)) style |= LONG(WS_CLIPCHILDREN);
    // The style is written back only when it changed.
    if (style != GetWindowLong(combo, GWL_STYLE)) SetWindowLong(combo, GWL_STYLE, style);
    return DefWindowProc(combo, msg, wparam, lparam);
  }
  if (msg == WM_NCDESTROY) {
    States().Drop(combo);
    return DefWindowProc(combo, msg, wparam, lparam);
  }
  State* s = States().Find(combo);
  if (!s) return DefWindowProc(combo, msg, wparam, lparam);
  switch (msg) {
    case WM_CREATE: Create(combo); return 0;
    case WM_DESTROY: {
      // The handles are copied and cleared first, so messages raised while restoring the field's
      // procedure or destroying the list find no list or field. The field gets its original window
      // procedure back before it is destroyed with its parent.
      const HWND list = s->list;
      const HWND field = s->edit;
      s->dropped = false;
      s->list = nullptr;
      s->edit = nullptr;
      if (field && s->edit_proc) SetWindowLongPtr(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s->edit_proc));
      if (list) DestroyWindow(list);
      return 0;
    }
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(wparam);
      // The face height follows the font unless CB_SETITEMHEIGHT with -1 fixed it. The state is
      // looked up again after the list handles the font.
      if (!s->explicit_face_height) s->face_item_height = FaceHeight(*s);
      SendMessage(s->list, WM_SETFONT, wparam, lparam);
      if ((s = States().Find(combo)) && s->edit) SendMessage(s->edit, WM_SETFONT, wparam, lparam);
      LayOutChildren(combo);
      // The low word of lparam is the redraw flag.
      if (LOWORD(std::uintptr_t(lparam))) Redraw(combo);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_GETTEXT: return GetText(*s, wparam, lparam);
    case WM_GETTEXTLENGTH:
      if (s->edit) return SendMessage(s->edit, WM_GETTEXTLENGTH, 0, 0);
      return s->selected >= 0 ? SendMessage(s->list, LB_GETTEXTLEN, WPARAM(s->selected), 0) : 0;
    case WM_SETTEXT: {
      if (s->edit) {
        // Typed text need not be an item: the field takes it as it is.
        s->setting_edit = true;
        const LRESULT done = SendMessage(s->edit, WM_SETTEXT, 0, lparam);
        if ((s = States().Find(combo))) s->setting_edit = false;
        return done;
      }
      // Without a field, the text must exactly match an item, searched from the start (-1). If no
      // item matches, CB_ERR is returned and the selection is unchanged.
      const LRESULT found = SendMessage(s->list, LB_FINDSTRINGEXACT, WPARAM(-1), lparam);
      if (found < 0) return CB_ERR;
      SetSelected(combo, *s, WPARAM(found));
      return TRUE;
    }
    case WM_SETREDRAW:
      DefWindowProc(combo, msg, wparam, lparam);
      // drawing is marked off only after DefWindowProc has handled the message, and turning it
      // back on repaints.
      s->redraw_off = wparam == 0;
      if (!s->redraw_off) Redraw(combo);
      return 0;
    case WM_ERASEBKGND: return 1;  // the paint fills every pixel
    case WM_PAINT:
    case WM_PRINTCLIENT:
    case WM_PRINT: return Paint(combo, msg, wparam, lparam);
    case WM_SIZE:
      LayOutChildren(combo);
      Redraw(combo);
      return DefWindowProc(combo, msg, wparam, lparam);
    case WM_SETFOCUS:
      if (s->edit) {
        // The field takes the focus; it tells the combo box (EN_SETFOCUS).
        SetFocus(s->edit);
        return 0;
      }
      s->focused = true;
      Redraw(combo);
      support::NotifyCommand(combo, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (s->edit) return 0;  // the field's EN_KILLFOCUS decides
      s->focused = false;
      Redraw(combo);
      Close(combo, false, -1);
      support::NotifyCommand(combo, CBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (!wparam) Close(combo, false, -1);
      Redraw(combo);
      return 0;
    case WM_CANCELMODE: Close(combo, false, -1); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (s->edit) {
        // Beside a field only the button opens the list; the rest of the face focuses the field.
        const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
        const RECT button = Geometry(combo).button;
        // A click on the face focuses the field, and only a click on the button opens or closes
        // the list.
        if (GetFocus() != s->edit) SetFocus(s->edit);
        if (PtInRect(&button, p)) Toggle(combo);
        return 0;
      }
      if (GetFocus() != combo) SetFocus(combo);
      Toggle(combo);
      return 0;
    }
    case WM_COMMAND: {
      const auto child = reinterpret_cast<HWND>(lparam);
      // Commands are handled from the field, and from the list only in a simple combo box. The
      // popup list reports through LBCB_CHOOSE and LBCB_CANCEL instead.
      if (child && (child == s->edit || (child == s->list && IsSimple(combo)))) return OnChildCommand(combo, wparam, child);
      return DefWindowProc(combo, msg, wparam, lparam);
    }
    case WM_CTLCOLOREDIT:
      // The field asks as the combo box's face does, so whoever colours the face colours it.
      if (reinterpret_cast<HWND>(lparam) == s->edit)
        if (const HWND parent = GetParent(combo)) return SendMessage(parent, msg, wparam, reinterpret_cast<LPARAM>(combo));
      return DefWindowProc(combo, msg, wparam, lparam);
    // The answer carries the extra 0x0004 bit only while the list is open.
    case WM_GETDLGCODE: return s->dropped ? 0x0001 | 0x0004 | 0x0080 : 0x0001 | 0x0080;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return OnKeyDown(combo, msg, wparam, lparam);
    case WM_CHAR: return OnChar(combo, wparam);
    case WM_MOUSEWHEEL: return OnWheel(combo, wparam, lparam);
    case WM_CTLCOLORLISTBOX:
      // The list asks its combo box; whoever subclasses the combo box answers, else its parent.
      if (const HWND parent = GetParent(combo)) return SendMessage(parent, msg, wparam, lparam);
      return DefWindowProc(combo, msg, wparam, lparam);
    // The list passes the chosen index in wparam, and Close commits it. LBCB_CANCEL closes without
    // committing.
    case LBCB_CHOOSE: Close(combo, true, int(wparam)); return 0;
    case LBCB_CANCEL: Close(combo, false, -1); return 0;
    default: return Messages(combo, *s, msg, wparam, lparam);
  }
}

}  // namespace
}  // namespace controls::combo_box

BOOL GetComboBoxInfo(HWND combo, COMBOBOXINFO* info) {
  // FALSE when info is null or the window does not answer CB_GETCOMBOBOXINFO.
  return SendMessage(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)) ? TRUE : FALSE;
}

namespace controls {

bool RegisterComboBoxClass() {
  // The list box classes must exist first because Create makes its popup list from one of them. A
  // failure there stops registration.
  if (!RegisterListBoxClasses()) return false;
  WNDCLASS existing;
  if (GetClassInfo(nullptr, kComboBoxClass, &existing)) return true;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = combo_box::ComboProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kComboBoxClass;
  return RegisterClass(&wc) != 0;
}

}  // namespace controls
