// Painting: background, then per row in view the connecting lines, the +/- button and the
// text, with custom draw offered for the whole paint and for every row. Rows outside the
// part being painted are never visited.
#include <algorithm>

#include "platform/controls/tree_view_internal.h"
#include "platform/gdi/bevel.h"

namespace controls::tree_view {
namespace {

// Colours and enabled state resolved once per paint by PaintTree and shared by every row's
// drawing.
struct Palette {
  COLORREF background;
  COLORREF text;
  COLORREF lines;
  bool enabled;
};

// Draws nothing unless TVS_HASLINES is set, and root-level rows get lines only with
// TVS_LINESATROOT. The line column sits 9 px left of the item: with ItemLeft 40, cx is 31 and the
// stub runs from x 31 to 38 at the row's vertical centre.
void DrawLines(HWND hwnd, State& s, HDC dc, NodeId id, int row, COLORREF colour) {
  const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  if (!(style & TVS_HASLINES)) return;
  const bool root_lines = (style & TVS_LINESATROOT) != 0;
  const RECT rr = RowRect(hwnd, s, row);
  const int cy = rr.top + ItemHeight(s) / 2;
  const Node& n = s.nodes[std::size_t(id)];
  if (n.level > 0 || root_lines) {
    const int cx = ItemLeft(hwnd, s, id) - 9;
    // The very first root node has nothing above it, so its vertical line starts at the centre
    // instead of the row top.
    const bool first_of_all = n.parent == kNone && n.prev == kNone;
    gdi::FillSolid(dc, RECT{cx, cy, ItemLeft(hwnd, s, id) - 1, cy + 1}, colour);
    // Runs to the row bottom only when a later sibling exists; a last child's line stops at the
    // centre.
    gdi::FillSolid(dc, RECT{cx, first_of_all ? cy : rr.top, cx + 1, n.next != kNone ? rr.bottom : cy + 1}, colour);
  }
  // Ancestors with siblings below them continue their line through this row.
  for (NodeId a = n.parent; a != kNone; a = s.nodes[std::size_t(a)].parent) {
    const Node& an = s.nodes[std::size_t(a)];
    // Ancestors that are last siblings have no line left to continue, and level-0 ancestors have
    // no line column without TVS_LINESATROOT.
    if (an.next == kNone || (an.level == 0 && !root_lines)) continue;
    const int ax = ItemLeft(hwnd, s, a) - 9;
    gdi::FillSolid(dc, RECT{ax, rr.top, ax + 1, rr.bottom}, colour);
  }
}

// A shadow-coloured square border filled with the background, then a 5 px horizontal bar as a
// minus sign. A collapsed node also gets the vertical bar, which turns the minus into a plus.
void DrawButton(HWND hwnd, State& s, HDC dc, NodeId id, int row, const Palette& p) {
  if (!HasButton(hwnd, s, id)) return;
  const RECT b = ButtonRect(hwnd, s, id, row);
  gdi::FillSolid(dc, b, GetSysColor(COLOR_BTNSHADOW));
  gdi::FillSolid(dc, RECT{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, p.background);
  const int cx = (b.left + b.right) / 2;
  const int cy = (b.top + b.bottom) / 2;
  const COLORREF mark = p.enabled ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_GRAYTEXT);
  gdi::FillSolid(dc, RECT{cx - 2, cy, cx + 3, cy + 1}, mark);
  if (!s.nodes[std::size_t(id)].expanded) gdi::FillSolid(dc, RECT{cx, cy - 2, cx + 1, cy + 3}, mark);
}

// Uses the selected image when the row's state is selected, and draws it grayed when disabled.
void DrawImage(HWND hwnd, const State& s, HDC dc, NodeId id, int row, const NMTVCUSTOMDRAW& cd) {
  const RECT r = ImageRect(hwnd, s, id, row);
  if (r.IsEmpty()) return;
  const Node& n = s.nodes[std::size_t(id)];
  const int index = (cd.nmcd.uItemState & CDIS_SELECTED) ? n.selected_image : n.image;
  if (index < 0) return;  // I_IMAGENONE, I_IMAGECALLBACK
  ImageList_Draw(s.images, index, dc, r.left, r.top, (cd.nmcd.uItemState & CDIS_DISABLED) ? ILD_GRAYED : ILD_NORMAL);
}

// PaintTree has already filled the control background, so the text background is filled only when
// it differs. Hot rows that are not selected get a 1 px underline in the text colour. The focus
// rectangle is drawn only on a row that is both focused and selected.
void DrawText(HWND hwnd, State& s, HDC dc, NodeId id, int row, const NMTVCUSTOMDRAW& cd, const Palette& p) {
  const RECT text = TextRect(hwnd, s, id, row);
  const bool selected = (cd.nmcd.uItemState & CDIS_SELECTED) != 0;
  if (cd.clrTextBk != p.background) gdi::FillSolid(dc, text, cd.clrTextBk);
  SetTextColor(dc, cd.clrText);
  SetBkMode(dc, TRANSPARENT);
  RECT inner{text.left + 2, text.top, text.right - 2, text.bottom};
  const std::string& t = s.nodes[std::size_t(id)].text;
  ::DrawText(dc, t.data(), int(t.size()), &inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
  if ((cd.nmcd.uItemState & CDIS_HOT) && !selected)
    gdi::FillSolid(dc, RECT{inner.left, inner.bottom - 3, inner.right, inner.bottom - 2}, cd.clrText);
  if ((cd.nmcd.uItemState & CDIS_FOCUS) && selected) DrawFocusRect(dc, &text);
}

// Builds the row's custom-draw record without a draw stage; the caller sets it. Colours are chosen
// in order: a focused, selected row of an enabled control gets highlight colours. A selected row
// without focus only gets a button-face background under TVS_SHOWSELALWAYS. Otherwise a hot row
// gets the hot-light text colour.
NMTVCUSTOMDRAW ItemDraw(HWND hwnd, const State& s, HDC dc, NodeId id, int row, const Palette& p) {
  const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  NMTVCUSTOMDRAW cd;
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = RowRect(hwnd, s, row);
  cd.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(HandleOf(s, id));
  cd.nmcd.lItemlParam = s.nodes[std::size_t(id)].data;
  cd.iLevel = s.nodes[std::size_t(id)].level;
  UINT state = 0;
  const bool selected = s.selected == id;
  if (selected) state |= CDIS_SELECTED;
  if (selected && s.focused) state |= CDIS_FOCUS;
  if (s.hot == id && (style & TVS_TRACKSELECT)) state |= CDIS_HOT;
  if (!p.enabled) state |= CDIS_DISABLED;
  cd.nmcd.uItemState = state;
  cd.clrText = p.text;
  cd.clrTextBk = p.background;
  if (selected && s.focused && p.enabled) {
    cd.clrText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    cd.clrTextBk = GetSysColor(COLOR_HIGHLIGHT);
  } else if (selected && (style & TVS_SHOWSELALWAYS)) {
    cd.clrTextBk = GetSysColor(COLOR_BTNFACE);
  } else if (state & CDIS_HOT) {
    cd.clrText = GetSysColor(COLOR_HOTLIGHT);
  }
  return cd;
}

void PaintTree(HWND hwnd, HDC dc, const RECT& area) {
  State* s = Find(hwnd);
  if (!s || s->redraw_off) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  Palette p;
  p.enabled = IsWindowEnabled(hwnd) != FALSE;
  p.background = s->background != CLR_INVALID ? s->background : GetSysColor(COLOR_WINDOW);
  p.text = !p.enabled ? GetSysColor(COLOR_GRAYTEXT) : s->text_colour != CLR_INVALID ? s->text_colour : GetSysColor(COLOR_WINDOWTEXT);
  p.lines = s->line_colour != CLR_INVALID ? s->line_colour : GetSysColor(COLOR_BTNSHADOW);

  NMTVCUSTOMDRAW whole;
  whole.nmcd.dwDrawStage = CDDS_PREPAINT;
  whole.nmcd.hdc = dc;
  whole.nmcd.rc = client;
  const LRESULT answer = Notify(hwnd, whole.nmcd.hdr, NM_CUSTOMDRAW);
  // The notification handler may destroy the window, so the state is looked up again before use.
  if (!(s = Find(hwnd)) || (answer & CDRF_SKIPDEFAULT)) return;

  gdi::FillSolid(dc, client, p.background);
  user::ScopedSelectObject font(dc, support::FontOrDefault(s->font));
  const int h = ItemHeight(*s);
  // Maps the pixel rows of the update area to tree rows. With h 16, top_row 10 and area 20..50:
  // first = 10 + 20/16 = 11 and last = 10 + 49/16 = 13. Negative coordinates clamp to 0.
  const int first = s->top_row + std::max(0, int(area.top)) / h;
  const int last = s->top_row + std::max(0, int(area.bottom) - 1) / h;
  NodeId id = NodeAtRow(*s, first);
  for (int row = first; row <= last && id != kNone; ++row) {
    const HTREEITEM handle = HandleOf(*s, id);
    NMTVCUSTOMDRAW cd = ItemDraw(hwnd, *s, dc, id, row, p);
    LRESULT item_answer = CDRF_DODEFAULT;
    if (answer & CDRF_NOTIFYITEMDRAW) {
      cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
      item_answer = Notify(hwnd, cd.nmcd.hdr, NM_CUSTOMDRAW);
      // The handler may delete or move the node, so its id is re-resolved from the handle.
      // Painting stops if the node is gone.
      if (!(s = Find(hwnd)) || (id = IdOf(*s, handle)) == kNone) return;
    }
    if (!(item_answer & CDRF_SKIPDEFAULT)) {
      DrawLines(hwnd, *s, dc, id, row, p.lines);
      DrawButton(hwnd, *s, dc, id, row, p);
      // TVCDRF_NOIMAGES from the item answer skips only the image; lines, button and text still
      // draw.
      if (!(item_answer & TVCDRF_NOIMAGES)) DrawImage(hwnd, *s, dc, id, row, cd);
      DrawText(hwnd, *s, dc, id, row, cd, p);
    }
    if (item_answer & CDRF_NOTIFYPOSTPAINT) {
      cd.nmcd.dwDrawStage = CDDS_ITEMPOSTPAINT;
      Notify(hwnd, cd.nmcd.hdr, NM_CUSTOMDRAW);
      if (!(s = Find(hwnd)) || (id = IdOf(*s, handle)) == kNone) return;
    }
    id = NextShown(*s, id);
  }
  if (answer & CDRF_NOTIFYPOSTPAINT) {
    NMTVCUSTOMDRAW post;
    post.nmcd.dwDrawStage = CDDS_POSTPAINT;
    post.nmcd.hdc = dc;
    post.nmcd.rc = client;
    Notify(hwnd, post.nmcd.hdr, NM_CUSTOMDRAW);
  }
}

}  // namespace

// Hands the paint message to the shared helper, which calls PaintTree with the device context and
// update rectangle.
LRESULT Paint(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return support::HandlePaintMessage(hwnd, msg, wparam, lparam,
                                     [hwnd](HDC dc, const RECT& area) { PaintTree(hwnd, dc, area); });
}

}  // namespace controls::tree_view
