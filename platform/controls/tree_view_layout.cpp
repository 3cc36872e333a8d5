// Row geometry, hit testing and scrolling. Only the rows in view are measured; the
// horizontal extent is the widest row laid out since the last reset (font change, delete
// all), so it never costs a walk over the whole tree.
#include <algorithm>

#include "platform/controls/tree_view_internal.h"

namespace controls::tree_view {
namespace {

DWORD Style(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

// The number of indent steps before the item: its level, plus one more when TVS_LINESATROOT is
// combined with lines or buttons so that roots get a column for their own button. For example, a
// level 2 node under TVS_LINESATROOT | TVS_HASBUTTONS gets 3 columns, and with an indent of 19 and
// no horizontal scroll ItemLeft gives 3 * 19 + 2 = 59.
int Columns(HWND hwnd, const State& s, NodeId id) {
  const DWORD style = Style(hwnd);
  const bool root_column = (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS));
  return s.nodes[std::size_t(id)].level + (root_column ? 1 : 0);
}

// Pixel top in client coordinates; rows above top_row come out negative. With an item height of 18
// and top_row 5, row 7 starts at 36.
int RowTop(const State& s, int row) { return (row - s.top_row) * ItemHeight(s); }

}  // namespace

// Never below 1, so the divisions in VisibleRows and HitTest cannot divide by zero.
int ItemHeight(const State& s) { return std::max(1, s.item_height); }

// An explicit height is kept as it is. Otherwise the font height plus 3 is used, or the image
// height if that is taller, rounded up to even unless TVS_NONEVENHEIGHT is set, then clamped to
// 1..255. A 14 pixel font gives 17, which rounds to 18.
void ResetItemHeight(HWND hwnd, State& s) {
  if (s.explicit_item_height) return;
  int h = std::max(support::FontHeight(s.font) + 3, int(ImageSize(s).cy));
  if (!(Style(hwnd) & TVS_NONEVENHEIGHT)) h += h & 1;
  s.item_height = std::clamp(h, 1, 255);
}

int VisibleRows(HWND hwnd, const State& s) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // Only whole rows count: a client area 100 high with 18 pixel rows gives 5, and the partly shown
  // sixth row is left out.
  return std::max(0, int(client.Height()) / ItemHeight(s));
}

// The width is cached on the node and measured again only when it was never measured (negative) or
// the font serial changed since. That cache write is why the state is not const.
int TextWidth(State& s, NodeId id) {
  Node& n = s.nodes[std::size_t(id)];
  if (n.text_width < 0 || n.width_font_serial != s.font_serial) {
    n.text_width = support::TextWidth(s.font, n.text);
    n.width_font_serial = s.font_serial;
  }
  return n.text_width;
}

// Left edge of the item's image, or of its text when there is no image, after horizontal
// scrolling.
int ItemLeft(HWND hwnd, const State& s, NodeId id) { return Columns(hwnd, s, id) * s.indent + 2 - s.left_pixel; }

SIZE ImageSize(const State& s) {
  int cx = 0, cy = 0;
  // Gives a zero size with no image list or when the size query fails; callers treat cx <= 0 as
  // having no image.
  if (!s.images || !ImageList_GetIconSize(s.images, &cx, &cy)) return SIZE{0, 0};
  return SIZE{cx, cy};
}

RECT ImageRect(HWND hwnd, const State& s, NodeId id, int row) {
  const SIZE size = ImageSize(s);
  if (size.cx <= 0) return RECT{};
  const int left = ItemLeft(hwnd, s, id);
  // The image is centred in the row: an 18 pixel row with a 16 pixel icon puts it 1 pixel below
  // the row top.
  const int top = RowTop(s, row) + (ItemHeight(s) - int(size.cy)) / 2;
  return RECT{left, top, left + int(size.cx), top + int(size.cy)};
}

// Two pixels between the image and the text rectangle.
int TextLeft(HWND hwnd, const State& s, NodeId id) {
  const SIZE image = ImageSize(s);
  return ItemLeft(hwnd, s, id) + (image.cx > 0 ? int(image.cx) + 2 : 0);
}

RECT TextRect(HWND hwnd, State& s, NodeId id, int row) {
  const int left = TextLeft(hwnd, s, id);
  const int top = RowTop(s, row);
  // Two pixels of room on each side of the text.
  return RECT{left, top, left + TextWidth(s, id) + 4, top + ItemHeight(s)};
}

// Spans the whole client width, whatever the item's indentation.
RECT RowRect(HWND hwnd, const State& s, int row) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int top = RowTop(s, row);
  return RECT{0, top, client.right, top + ItemHeight(s)};
}

bool HasButton(HWND hwnd, const State& s, NodeId id) {
  const DWORD style = Style(hwnd);
  const Node& n = s.nodes[std::size_t(id)];
  // Only nodes with children get a button, whether they are expanded or not; roots get one only
  // under TVS_LINESATROOT.
  return (style & TVS_HASBUTTONS) && n.first_child != kNone && (n.level > 0 || (style & TVS_LINESATROOT));
}

// The 9 x 9 square centred 9 pixels left of the text rectangle, half-way down the row.
RECT ButtonRect(HWND hwnd, const State& s, NodeId id, int row) {
  // The centre lies 9 pixels left of ItemLeft, in the last indent column. With ItemLeft 59 the
  // centre is x 50 and the square covers 46 up to, but not including, 55.
  const int cx = ItemLeft(hwnd, s, id) - 9;
  const int cy = RowTop(s, row) + ItemHeight(s) / 2;
  return RECT{cx - 4, cy - 4, cx + 5, cy + 5};
}

// Points outside the client area only set direction flags, which can combine (TVHT_TOLEFT |
// TVHT_ABOVE), and the function returns kNone. Inside, the row comes from y, and x is sorted into
// zones: before ItemLeft is the button or the indent, before the text is the icon, then the label,
// then the right. With no image, TextLeft equals ItemLeft, so the icon zone is empty. The state is
// non-const because TextRect may measure text.
NodeId HitTest(HWND hwnd, State& s, POINT p, UINT* flags) {
  RECT client{};
  GetClientRect(hwnd, &client);
  UINT f = 0;
  if (p.x < 0) f |= TVHT_TOLEFT;
  if (p.x >= client.right) f |= TVHT_TORIGHT;
  if (p.y < 0) f |= TVHT_ABOVE;
  if (p.y >= client.bottom) f |= TVHT_BELOW;
  NodeId id = kNone;
  if (f == 0) {
    // With top_row 10, a row height of 18 and y 40, this gives row 10 + 2 = 12.
    const int row = s.top_row + p.y / ItemHeight(s);
    id = NodeAtRow(s, row);
    if (id == kNone) {
      f = TVHT_NOWHERE;
    } else {
      const RECT text = TextRect(hwnd, s, id, row);
      const RECT button = ButtonRect(hwnd, s, id, row);
      const int item_left = ItemLeft(hwnd, s, id);
      // A point left of the item but outside the button square counts as indent.
      if (p.x < item_left) f = HasButton(hwnd, s, id) && PtInRect(&button, p) ? TVHT_ONITEMBUTTON : TVHT_ONITEMINDENT;
      else if (p.x < text.left) f = TVHT_ONITEMICON;
      else if (p.x < text.right) f = TVHT_ONITEMLABEL;
      else f = TVHT_ONITEMRIGHT;
    }
  }
  if (flags) *flags = f;
  return id;
}

void Invalidate(HWND hwnd) {
  const State* s = Find(hwnd);
  // While redraw is off nothing is invalidated; otherwise the whole client area is erased and
  // repainted.
  if (s && !s->redraw_off) InvalidateRect(hwnd, nullptr, TRUE);
}

namespace {

// Measures the rows in view and returns the widest right edge, unscrolled.
int WidestInView(HWND hwnd, State& s, int rows) {
  // The loop runs rows + 1 times so the partly shown bottom row is measured too. Adding left_pixel
  // back gives unscrolled content coordinates, so widths measured at different scroll positions
  // can be compared.
  int widest = 0;
  NodeId id = NodeAtRow(s, s.top_row);
  for (int k = 0; k <= rows && id != kNone; ++k, id = NextShown(s, id))
    widest = std::max(widest, TextLeft(hwnd, s, id) + s.left_pixel + TextWidth(s, id) + 4);
  return widest;
}

void SetBars(HWND hwnd, State& s) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const DWORD style = Style(hwnd);
  const int rows = VisibleRows(hwnd, s);
  // The top row stops where the last page is full: with 50 rows and 10 in view, the highest top
  // row is 40.
  s.top_row = std::clamp(s.top_row, 0, std::max(0, s.total_rows - std::max(rows, 1)));
  // widest_seen only grows here; it falls back only where other code resets it.
  s.widest_seen = std::max(s.widest_seen, WidestInView(hwnd, s, rows));
  s.left_pixel = std::clamp(s.left_pixel, 0, std::max(0, s.widest_seen - int(client.right)));
  // Under TVS_NOSCROLL the positions are still clamped, but no bar is shown.
  if (style & TVS_NOSCROLL) {
    if (style & (WS_VSCROLL | WS_HSCROLL)) ShowScrollBar(hwnd, SB_BOTH, FALSE);
    return;
  }
  SCROLLINFO v;
  v.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  v.nMax = std::max(0, s.total_rows - 1);
  v.nPage = UINT(std::max(rows, 1));
  v.nPos = s.top_row;
  SetScrollInfo(hwnd, SB_VERT, &v, TRUE);
  // Setting the vertical bar can show or hide it, which resizes the window and can re-enter the
  // control, so the state is looked up again.
  State* again = Find(hwnd);
  if (!again) return;
  if (style & TVS_NOHSCROLL) {
    if (Style(hwnd) & WS_HSCROLL) ShowScrollBar(hwnd, SB_HORZ, FALSE);
    return;
  }
  SCROLLINFO h;
  h.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The horizontal range is in pixels and the page is the client width.
  h.nMax = std::max(0, again->widest_seen - 1);
  h.nPage = UINT(std::max(0, int(client.right)));
  h.nPos = again->left_pixel;
  SetScrollInfo(hwnd, SB_HORZ, &h, TRUE);
}

}  // namespace

// Showing or hiding a bar resizes the client area and comes back here through WM_SIZE: the
// nested call only asks for another round with the new size.
void UpdateScroll(HWND hwnd) {
  State* s = Find(hwnd);
  if (!s) return;
  // While redraw is off the work is only marked as pending.
  if (s->redraw_off) {
    s->layout_pending = true;
    return;
  }
  // A nested call made while the bars are being set only asks the outer loop for one more round.
  if (s->scroll_updating) {
    s->scroll_again = true;
    return;
  }
  s->scroll_updating = true;
  // Each round can change the client size again. For example, a new vertical bar narrows the area
  // enough to need a horizontal bar, which then shortens it. The rounds are capped at four so bars
  // that keep switching each other cannot loop forever.
  for (int round = 0; round < 4 && s; ++round) {
    s->scroll_again = false;
    SetBars(hwnd, *s);
    s = Find(hwnd);
    if (!s || !s->scroll_again) break;
  }
  if (s) s->scroll_updating = false;
}

void SetTopRow(HWND hwnd, int row) {
  State* s = Find(hwnd);
  if (!s) return;
  const int rows = std::max(1, VisibleRows(hwnd, *s));
  // Uses the same clamp as SetBars; a target that is unchanged after clamping causes no bar update
  // and no repaint.
  row = std::clamp(row, 0, std::max(0, s->total_rows - rows));
  if (row == s->top_row) return;
  s->top_row = row;
  UpdateScroll(hwnd);
  Invalidate(hwnd);
}

void SetLeftPixel(HWND hwnd, int x) {
  State* s = Find(hwnd);
  if (!s) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  // With the widest row at 500 pixels and a client area 300 wide, the furthest scroll is 200.
  x = std::clamp(x, 0, std::max(0, s->widest_seen - int(client.right)));
  if (x == s->left_pixel) return;
  s->left_pixel = x;
  UpdateScroll(hwnd);
  Invalidate(hwnd);
}

void EnsureVisible(HWND hwnd, NodeId id) {
  State* s = Find(hwnd);
  if (!s || id == kNone) return;
  // The handle is kept because the expansion notices below may delete or move nodes; the id is
  // resolved again from it afterwards.
  const HTREEITEM handle = HandleOf(*s, id);
  // Ancestors from the top down, each with its expansion notices.
  std::vector<NodeId> chain;
  // Ancestors are gathered from the parent upward and then expanded from the root down, looking up
  // the state again after each expansion.
  for (NodeId p = s->nodes[std::size_t(id)].parent; p != kNone; p = s->nodes[std::size_t(p)].parent) chain.push_back(p);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!(s = Find(hwnd))) return;
    if (*it < NodeId(s->nodes.size()) && !s->nodes[std::size_t(*it)].expanded) Expand(hwnd, *it, TVE_EXPAND);
  }
  if (!(s = Find(hwnd)) || (id = IdOf(*s, handle)) == kNone) return;
  const int row = RowOf(*s, id);
  if (row < 0) return;
  const int rows = std::max(1, VisibleRows(hwnd, *s));
  // Scrolls as little as it can: a row above the view becomes the top row, and a row below becomes
  // the last whole row. With 10 rows in view, top 0 and row 15, the new top is 6.
  if (row < s->top_row) SetTopRow(hwnd, row);
  else if (row >= s->top_row + rows) SetTopRow(hwnd, row - rows + 1);
}

LRESULT OnScroll(HWND hwnd, UINT msg, WPARAM wparam) {
  State* s = Find(hwnd);
  if (!s) return 0;
  const bool vertical = msg == WM_VSCROLL;
  const int bar = vertical ? SB_VERT : SB_HORZ;
  RECT client{};
  GetClientRect(hwnd, &client);
  const int pos = vertical ? s->top_row : s->left_pixel;
  // Vertical units are rows and horizontal units are pixels: one line is one row or one indent,
  // and one page is the rows in view or the client width.
  const int line = vertical ? 1 : std::max(1, s->indent);
  const int page = vertical ? std::max(1, VisibleRows(hwnd, *s)) : std::max(1, int(client.right));
  int to = pos;
  switch (LOWORD(wparam)) {
    case SB_LINEUP: to = pos - line; break;
    case SB_LINEDOWN: to = pos + line; break;
    case SB_PAGEUP: to = pos - page; break;
    case SB_PAGEDOWN: to = pos + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The 16-bit word limits the position; content 70000 pixels wide needs the track position
      // from the scroll information.
      to = int(HIWORD(wparam));
      // The word caps the position at 0xFFFF; past that the scroll information holds it.
      SCROLLINFO si;
      si.fMask = SIF_RANGE | SIF_TRACKPOS;
      if (GetScrollInfo(hwnd, bar, &si) && si.nMax > 0xFFFF) to = si.nTrackPos;
      break;
    }
    case SB_TOP: to = 0; break;
    // These targets lie past the end; SetTopRow and SetLeftPixel clamp them to the last page.
    case SB_BOTTOM: to = vertical ? s->total_rows : s->widest_seen; break;
    // Other codes leave the position unchanged.
    default: return 0;  // SB_ENDSCROLL
  }
  if (vertical) SetTopRow(hwnd, to);
  else SetLeftPixel(hwnd, to);
  return 0;
}

}  // namespace controls::tree_view
