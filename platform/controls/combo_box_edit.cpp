// The typing field of CBS_DROPDOWN and CBS_SIMPLE combo boxes: a child "Edit" in the face,
// its keys filtered by the combo box first (the arrows, F4 and Alt+arrows move or open the
// list as on a list-only combo box), its changes told to the parent as CBN_EDITUPDATE and
// CBN_EDITCHANGE, its focus as the combo box's. A simple combo box's list is a child list box
// below the field, always shown, its selection the combo box's.
#include <algorithm>

#include "platform/controls/combo_box_internal.h"
#include "platform/controls/edit.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_box_internal.h"

namespace controls::combo_box {
namespace {

constexpr int kFieldId = 1001;
constexpr int kListId = 1000;

bool AltHeld(LPARAM lparam) { return (lparam & (LPARAM(1) << 29)) != 0 || (GetKeyState(int(VK_MENU)) & 0x8000); }

// Keys the combo box takes before the field: moving through the items and opening the list,
// and while it is open, Enter and Escape.
bool ComboTakes(const State& s, UINT msg, WPARAM key, LPARAM lparam) {
  if (msg != WM_KEYDOWN && msg != WM_SYSKEYDOWN) return false;
  switch (key) {
    case VK_UP:
    case VK_DOWN: return true;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_F4: return msg == WM_KEYDOWN || AltHeld(lparam);
    case VK_RETURN:
    case VK_ESCAPE: return s.dropped;
    default: return false;
  }
}

LRESULT FieldProc(HWND field, UINT msg, WPARAM wparam, LPARAM lparam) {
  const HWND combo = GetParent(field);
  const State* s = States().Find(combo);
  if (!s || s->edit != field || !s->edit_proc) return DefWindowProc(field, msg, wparam, lparam);
  const WNDPROC next = s->edit_proc;
  if (ComboTakes(*s, msg, wparam, lparam)) return OnKeyDown(combo, msg, wparam, lparam);
  // The characters of the keys the combo box took (Enter, Escape) are not the field's.
  if (msg == WM_CHAR && s->dropped && (wparam == '\r' || wparam == 0x1B)) return 0;
  if (msg == WM_GETDLGCODE) return CallWindowProc(next, field, msg, wparam, lparam) | (s->dropped ? 0x0004 : 0);
  return CallWindowProc(next, field, msg, wparam, lparam);
}

}  // namespace

void CreateEdit(HWND combo) {
  const HWND field = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 1, 1, combo,
                                    reinterpret_cast<HMENU>(std::intptr_t(kFieldId)), nullptr, nullptr);
  HWND list = nullptr;
  if (IsSimple(combo)) {
    const DWORD owner_draw = DWORD(GetWindowLong(combo, GWL_STYLE)) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE);
    list = CreateWindowEx(WS_EX_CLIENTEDGE, kListBoxClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | owner_draw,
                          0, 0, 1, 1, combo, reinterpret_cast<HMENU>(std::intptr_t(kListId)), nullptr, nullptr);
    if (list_box::State* ls = list_box::States().Find(list)) ls->combo = combo;
  }
  State* s = States().Find(combo);
  if (!s) return;
  if (list) s->list = list;
  s->edit = field;
  if (field) {
    if (s->font) SendMessage(field, WM_SETFONT, reinterpret_cast<WPARAM>(s->font), FALSE);
    s->edit_proc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FieldProc)));
  }
  LayOutChildren(combo);
}

void LayOutChildren(HWND combo) {
  const State* s = States().Find(combo);
  if (!s || !s->edit) return;
  const FaceGeometry g = Geometry(combo);
  const HWND field = s->edit, list = s->list;
  SetWindowPos(field, nullptr, g.item.left + 1, g.item.top, std::max(0, int(g.item.Width()) - 1), g.item.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE);
  if (!IsSimple(combo) || !list) return;
  RECT client{};
  GetClientRect(combo, &client);
  const int top = g.item.bottom + 3;
  SetWindowPos(list, nullptr, 0, top, client.right, std::max(0, int(client.bottom) - top), SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowSelectionInField(HWND combo) {
  State* s = States().Find(combo);
  if (!s || !s->edit) return;
  const std::string text = s->selected >= 0 ? ItemText(*s, s->selected) : std::string();
  const HWND field = s->edit;
  s->setting_edit = true;
  SendMessage(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessage(field, EM_SETSEL, 0, -1);
  if ((s = States().Find(combo))) s->setting_edit = false;
}

LRESULT OnChildCommand(HWND combo, WPARAM wparam, HWND child) {
  State* s = States().Find(combo);
  if (!s) return 0;
  const WORD code = HIWORD(wparam);
  if (child == s->list) {
    // A simple combo box's list: its selection is the combo box's at once.
    if (code == LBN_SELCHANGE) {
      const int index = int(SendMessage(s->list, LB_GETCURSEL, 0, 0));
      if (index >= 0 && index != s->selected) {
        s->selected = index;
        ShowSelectionInField(combo);
        support::NotifyCommand(combo, CBN_SELCHANGE);
      }
    } else if (code == LBN_DBLCLK) {
      support::NotifyCommand(combo, CBN_DBLCLK);
    }
    return 0;
  }
  switch (code) {
    case EN_UPDATE:
      if (!s->setting_edit) support::NotifyCommand(combo, CBN_EDITUPDATE);
      return 0;
    case EN_CHANGE:
      if (s->setting_edit) return 0;
      // Typed text is no item: the selection goes, as on Win32, until an item is chosen again.
      s->selected = -1;
      if (IsSimple(combo)) SendMessage(s->list, LB_SETCURSEL, WPARAM(-1), 0);
      support::NotifyCommand(combo, CBN_EDITCHANGE);
      return 0;
    case EN_SETFOCUS:
      if (s->focused) return 0;
      s->focused = true;
      SendMessage(s->edit, EM_SETSEL, 0, -1);
      Redraw(combo);
      support::NotifyCommand(combo, CBN_SETFOCUS);
      return 0;
    case EN_KILLFOCUS: {
      const HWND now = GetFocus();
      if (now == combo || now == s->edit || !s->focused) return 0;
      s->focused = false;
      Redraw(combo);
      Close(combo, false, -1);
      if (States().Find(combo)) support::NotifyCommand(combo, CBN_KILLFOCUS);
      return 0;
    }
    default: return 0;
  }
}

}  // namespace controls::combo_box
