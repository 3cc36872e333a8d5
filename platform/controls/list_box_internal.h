#pragma once
// The list box's state and the private messages between a drop-down list and its combo box.
#include <string>
#include <vector>

#include "platform/controls/list_box.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/list_box_support.h"

// A drop-down list tells its combo box what the pointer did (the combo box decides).
constexpr UINT LBCB_CHOOSE = 0x01E0;  // wParam: the row released on
constexpr UINT LBCB_CANCEL = 0x01E1;  // pressed outside the list, or the capture was lost
// Posted by an open drop-down list to itself once a press on its scroll bar let go of the
// capture: the list takes it back and goes on tracking.
constexpr UINT LBCB_RECAPTURE = 0x01E2;

namespace controls::list_box {

struct Item {
  std::string text;
  LPARAM data = 0;
  int height = 0;  // LBS_OWNERDRAWVARIABLE: the measured height; 0 elsewhere (item_height)
};

struct State {
  std::vector<Item> items;
  int selected = -1;  // in a drop-down list: the highlighted row
  int top = 0;
  int item_height = 0;
  bool explicit_item_height = false;
  HFONT font = nullptr;
  HWND combo = nullptr;  // the combo box a drop-down list belongs to (its owner is the form)
  bool focused = false;
  bool tracking = false;  // button held (or, in a drop-down list, capture while open)
  bool bar_pressed = false;  // an open drop-down list's own scroll bar is being worked
  bool redraw_off = false;
  bool scroll_updating = false;
  bool scroll_again = false;
};

support::StateTable<State>& States();

bool IsDropDownList(HWND hwnd);
bool IsOwnerDraw(HWND hwnd);      // LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE
bool HasVariableRows(HWND hwnd);  // LBS_OWNERDRAWVARIABLE
int HeightOf(const State& s, int index);  // the row's height
// Where owner drawing is asked: a combo box's list asks the combo box's parent on behalf of
// the combo box (ODT_COMBOBOX), any other list its own parent (ODT_LISTBOX).
struct OwnerDrawTarget {
  HWND to = nullptr;
  UINT type = 0;
  UINT id = 0;
  HWND item = nullptr;
};
OwnerDrawTarget DrawTarget(HWND hwnd, const State& s);
// WM_MEASUREITEM for one item (or the fixed height with index -1); the answer clamped to 1..255.
int Measure(HWND hwnd, int index);
// Who is asked for colours and told of changes: the combo box of a drop-down list, else the parent.
HWND Owner(HWND hwnd);
int VisibleRows(HWND hwnd, const State& s);  // whole rows that fit (at least 1)
void UpdateScroll(HWND hwnd);
void Redraw(HWND hwnd);
// Moves the selection (or the highlight) and scrolls it into view; -1 clears it.
void SetSelection(HWND hwnd, int index);
void SetTop(HWND hwnd, int top);
int RowAt(HWND hwnd, POINT client, bool* outside);

LRESULT Paint(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT OnMouse(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT OnKeyDown(HWND hwnd, WPARAM key);
LRESULT OnChar(HWND hwnd, WPARAM code_point);
LRESULT OnScroll(HWND hwnd, WPARAM wparam);
// LBCB_RECAPTURE: an open drop-down list takes the capture back after its bar let it go.
void Recapture(HWND hwnd);
// Index of the first item after `start` (wrapping) whose text begins with `prefix`
// (case-blind), or whose text equals it when `exact`; -1 when none.
int Find(const State& s, int start, std::string_view prefix, bool exact);

}  // namespace controls::list_box
