#pragma once
// The combo box's state and the functions its files share.
#include <string>

#include "platform/controls/combo_box.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/list_box_support.h"

namespace controls::combo_box {

struct State {
  HWND list = nullptr;  // the drop-down list; holds the items
  int selected = -1;    // the committed selection shown in the face
  bool dropped = false;
  bool focused = false;
  bool redraw_off = false;
  HFONT font = nullptr;
  int face_item_height = 0;
  bool explicit_face_height = false;
  int min_visible = 30;
  int dropped_width = 0;
  // CBS_DROPDOWN and CBS_SIMPLE: the field the user types in, a child "Edit" whose keys the
  // combo box filters first; CBS_SIMPLE's list is a child below it, always shown.
  HWND edit = nullptr;
  WNDPROC edit_proc = nullptr;
  bool setting_edit = false;  // the combo box writes the field: no CBN_EDIT* notices
};

support::StateTable<State>& States();

int Count(HWND combo);
bool HasEdit(HWND combo);      // CBS_DROPDOWN or CBS_SIMPLE
bool IsSimple(HWND combo);     // CBS_SIMPLE: the list is always shown
bool IsOwnerDrawn(HWND combo); // CBS_OWNERDRAWFIXED or CBS_OWNERDRAWVARIABLE
std::string ItemText(const State& s, int index);

// ---- the typing field (combo_box_edit.cpp) ----
// Makes the field (and a simple combo box's list); called once from WM_CREATE.
void CreateEdit(HWND combo);
// Places the field and a simple combo box's list in the client area.
void LayOutChildren(HWND combo);
// Writes the selected item's text into the field, all of it selected.
void ShowSelectionInField(HWND combo);
// WM_COMMAND from the field or a simple combo box's list.
LRESULT OnChildCommand(HWND combo, WPARAM wparam, HWND child);
// Selection as the user makes it while the list is closed: repaint and CBN_SELCHANGE when
// it changed; never a close-up.
void UserSelect(HWND combo, int index);
void Redraw(HWND combo);

void Open(HWND combo);
// Closes the list. With commit, `index` becomes the selection. Sends, in this order:
// CBN_SELCHANGE (only if the selection changed), CBN_SELENDOK or CBN_SELENDCANCEL, and
// CBN_CLOSEUP, all after the list is hidden and the new selection is in place.
void Close(HWND combo, bool commit, int index);
void Toggle(HWND combo);
// The list's screen rectangle when open: below the combo box, above it when the screen has
// no room below, as wide as the combo box (or the dropped width), min(count, visible) rows.
RECT DropRect(HWND combo, const State& s);

struct FaceGeometry {
  RECT item;    // the selected text's area
  RECT button;  // the drop button
};
FaceGeometry Geometry(HWND combo);

LRESULT Paint(HWND combo, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT OnKeyDown(HWND combo, UINT msg, WPARAM key, LPARAM lparam);
LRESULT OnChar(HWND combo, WPARAM code_point);
LRESULT OnWheel(HWND combo, WPARAM wparam, LPARAM lparam);

}  // namespace controls::combo_box
