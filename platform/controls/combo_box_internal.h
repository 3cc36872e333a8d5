#pragma once
// The combo box's state and the functions its files share.
#include "platform/controls/combo_box.h"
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
};

support::StateTable<State>& States();

int Count(HWND combo);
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
