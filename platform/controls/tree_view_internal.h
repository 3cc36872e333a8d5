#pragma once
// The tree view's state and the functions its files share.
//
// Rows: a node is shown when every ancestor is expanded. Each node keeps `rows`, the rows
// its subtree takes when shown (1, plus its children's rows while expanded), and
// `child_rows`, the sum over its children whether expanded or not. Inserting, deleting,
// expanding and collapsing update these counts along the ancestors only, so finding the
// node on a row, or the row of a node, walks siblings and levels, never the whole tree.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/image_list.h"
#include "platform/controls/list_box_support.h"
#include "platform/controls/tree_view.h"

namespace controls::tree_view {

using NodeId = std::int32_t;
constexpr NodeId kNone = -1;

struct Node {
  std::string text;
  LPARAM data = 0;
  NodeId parent = kNone;
  NodeId first_child = kNone;
  NodeId last_child = kNone;
  NodeId prev = kNone;
  NodeId next = kNone;
  std::uint32_t generation = 0;  // odd while the slot holds a live node
  int level = 0;
  int rows = 1;
  int child_rows = 0;
  int text_width = -1;  // measured lazily with the font of `width_font_serial`
  std::uint32_t width_font_serial = 0;
  UINT state = 0;  // TVIS_* bits kept as given (TVIS_EXPANDED mirrors `expanded`)
  int image = 0;           // iImage
  int selected_image = 0;  // iSelectedImage
  bool expanded = false;
  bool expanded_once = false;
};

// A row and the node on it, remembered while no row count changes.
struct RowMark {
  std::uint64_t version = 0;
  NodeId id = kNone;
  int row = -1;
};

struct State {
  std::vector<Node> nodes;
  std::vector<NodeId> free_slots;
  NodeId first_root = kNone;
  NodeId last_root = kNone;
  int count = 0;
  int total_rows = 0;
  // Bumped by every change of links, expansion or row counts. Walking the rows one at a time
  // (keys, a paint, selecting each row in turn) asks for the neighbour of the last answer,
  // so each look-up remembers its answer: the next one is then a step, not a descent.
  std::uint64_t rows_version = 1;
  mutable RowMark row_of_mark;    // the last answer of RowOf
  mutable RowMark node_at_mark;   // the last answer of NodeAtRow
  // Rows of shown nodes worked out since the last row change, by node slot: a fill that
  // selects parents in any order asks for each sibling's row once, not once per selection.
  struct RowMemo {
    std::uint64_t version = 0;
    int row = -1;
  };
  mutable std::vector<RowMemo> row_memo;
  mutable std::vector<NodeId> row_path;  // scratch of RowOf, kept to spare an allocation
  std::vector<NodeId> remove_order;      // scratch of RemoveSubtree, likewise

  NodeId selected = kNone;
  NodeId hot = kNone;
  NodeId search_from = kNone;
  int top_row = 0;      // SB_VERT position
  int left_pixel = 0;   // SB_HORZ position
  int widest_seen = 0;  // the horizontal extent: widest row laid out since the last reset

  HFONT font = nullptr;
  HIMAGELIST images = nullptr;  // TVSIL_NORMAL
  std::uint32_t font_serial = 1;
  int indent = 19;
  int item_height = 0;
  bool explicit_item_height = false;
  COLORREF background = CLR_INVALID;  // CLR_INVALID: the system colour
  COLORREF text_colour = CLR_INVALID;
  COLORREF line_colour = CLR_INVALID;

  bool focused = false;
  bool redraw_off = false;
  bool layout_pending = false;  // something changed while redraw was off
  bool scroll_updating = false;
  bool scroll_again = false;
  bool pressed = false;         // left button held after a press on an item
  bool clearing = false;        // delete-all in progress
  std::u32string search;        // incremental search typed so far
  DWORD search_time = 0;
};

support::StateTable<State>& States();
State* Find(HWND hwnd);

// ---- nodes (tree_view_nodes.cpp) ----
HTREEITEM HandleOf(const State& s, NodeId id);
NodeId IdOf(const State& s, HTREEITEM item);  // kNone for NULL, special or stale handles
NodeId Insert(State& s, NodeId parent, std::string text, LPARAM data, UINT state, UINT state_mask);
// Unlinks and frees a subtree. Appends to `gone` what the deletion notices carry (handle and
// data) for every node of it, children before their parent.
void RemoveSubtree(State& s, NodeId id, std::vector<TVITEM>& gone);
bool InSubtree(const State& s, NodeId id, NodeId root);
void SetExpanded(State& s, NodeId id, bool expanded);
bool IsShown(const State& s, NodeId id);  // every ancestor expanded
NodeId NextShown(const State& s, NodeId id);
NodeId PrevShown(const State& s, NodeId id);
NodeId LastShown(const State& s);
NodeId NodeAtRow(const State& s, int row);  // kNone past the end
int RowOf(const State& s, NodeId id);       // -1 when not shown

// ---- layout (tree_view_layout.cpp) ----
int ItemHeight(const State& s);
void ResetItemHeight(HWND hwnd, State& s);
int VisibleRows(HWND hwnd, const State& s);  // whole rows in the client area
int TextWidth(State& s, NodeId id);
// Left edge of the node's image (or of its text when the tree has no images), client
// coordinates with the scroll applied: the lines and the button stand left of it.
int ItemLeft(HWND hwnd, const State& s, NodeId id);
// The image list's cell size, {0, 0} without a usable list.
SIZE ImageSize(const State& s);
// Where the node's image goes in a row; empty without images.
RECT ImageRect(HWND hwnd, const State& s, NodeId id, int row);
// Left edge of the node's text rectangle in client coordinates (scroll applied).
int TextLeft(HWND hwnd, const State& s, NodeId id);
RECT TextRect(HWND hwnd, State& s, NodeId id, int row);
RECT RowRect(HWND hwnd, const State& s, int row);
bool HasButton(HWND hwnd, const State& s, NodeId id);
RECT ButtonRect(HWND hwnd, const State& s, NodeId id, int row);
NodeId HitTest(HWND hwnd, State& s, POINT p, UINT* flags);
// Scroll information from the current rows, size and font; toggles the bars.
void UpdateScroll(HWND hwnd);
void Invalidate(HWND hwnd);
void SetTopRow(HWND hwnd, int row);
void SetLeftPixel(HWND hwnd, int x);
void EnsureVisible(HWND hwnd, NodeId id);
LRESULT OnScroll(HWND hwnd, UINT msg, WPARAM wparam);

// ---- notifications, selection, expansion (tree_view_notify.cpp) ----
LRESULT Notify(HWND hwnd, NMHDR& header, UINT code);
TVITEM ItemFor(const State& s, NodeId id);
// Moves the caret with TVN_SELCHANGING / TVN_SELCHANGED (only on a real change). Returns
// false when the change was refused or the window went away.
bool Select(HWND hwnd, NodeId id, UINT action);
// TVE_COLLAPSE / TVE_EXPAND / TVE_TOGGLE with TVN_ITEMEXPANDING / TVN_ITEMEXPANDED.
bool Expand(HWND hwnd, NodeId id, UINT action);
void ExpandAll(HWND hwnd, NodeId id);
bool DeleteItem(HWND hwnd, HTREEITEM item);
void SendSimple(HWND hwnd, UINT code);

// ---- painting, input ----
LRESULT Paint(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT OnKeyDown(HWND hwnd, WPARAM key);
LRESULT OnChar(HWND hwnd, WPARAM code_point);
LRESULT OnMouse(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT OnSetCursor(HWND hwnd, WPARAM wparam, LPARAM lparam);

}  // namespace controls::tree_view
