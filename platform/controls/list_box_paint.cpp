// Painting of the list box rows: colours asked of the parent (the combo box for a drop-down
// list) at paint time, the selected or highlighted row in the system selection colours.
#include <algorithm>

#include "platform/controls/list_box_internal.h"

namespace controls::list_box {
namespace {

// Each row is one line, centred vertically; an ampersand is drawn as itself, and a text too wide
// for the row ends in an ellipsis.
constexpr UINT kRowText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

// Fills a DRAWITEMSTRUCT and sends WM_DRAWITEM to the receiver that DrawTarget picks. ODS_FOCUS is
// left out in a drop-down list, as the caller does with its focus rectangle.
void DrawOwnerRow(HWND hwnd, const State& s, HDC dc, int index, const RECT& row, bool selected, bool enabled) {
  const OwnerDrawTarget target = DrawTarget(hwnd, s);
  // With no receiver the row keeps only the background that the caller filled.
  if (!target.to) return;
  DRAWITEMSTRUCT dis;
  dis.CtlType = target.type;
  dis.CtlID = target.id;
  dis.itemID = UINT(index);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = (selected ? ODS_SELECTED : 0u) | (enabled ? 0u : ODS_DISABLED) |
                  (selected && s.focused && !IsDropDownList(hwnd) ? ODS_FOCUS : 0u);
  dis.hwndItem = target.item;
  dis.hDC = dc;
  dis.rcItem = row;
  dis.itemData = ULONG_PTR(s.items[std::size_t(index)].data);
  // Restores the DC after the owner's drawing, so any font or colour it selected does not carry
  // into the later rows.
  user::ScopedSaveDC saved(dc);
  SendMessage(target.to, WM_DRAWITEM, WPARAM(target.id), reinterpret_cast<LPARAM>(&dis));
}

// Colours are asked before the state is looked up. Rows are walked from `top` down to the client
// bottom, and every row still advances `y` even when it is skipped.
void PaintRows(HWND hwnd, HDC dc, const RECT& area) {
  user::ScopedBrush fallback;
  // The brush a parent returns, or `fallback`, stays valid for every row because `fallback` lives
  // until this function returns.
  const support::Colours colours = support::QueryColours(Owner(hwnd), WM_CTLCOLORLISTBOX, hwnd, dc, fallback);
  const State* s = States().Find(hwnd);
  if (!s) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  const bool drop_down = IsDropDownList(hwnd);
  user::ScopedSelectObject font(dc, support::FontOrDefault(s->font));
  SetBkMode(dc, TRANSPARENT);
  const int count = int(s->items.size());
  const bool owner_draw = IsOwnerDraw(hwnd);
  // The comma steps run left to right, so `y` grows by the height of the row just handled before
  // `i` moves on. With top 3, height 16 and client bottom 50, items 3 to 6 sit at y 0, 16, 32 and
  // 48.
  for (int i = s->top, y = 0; y < client.bottom; y += HeightOf(*s, i), ++i) {
    RECT row{0, y, client.right, y + HeightOf(*s, i)};
    if (row.bottom <= area.top || row.top >= area.bottom) continue;
    // Space below the last item is filled with the background.
    if (i >= count) {
      FillRect(dc, &row, colours.brush);
      continue;
    }
    const bool selected = i == s->selected;
    if (owner_draw) {
      FillRect(dc, &row, colours.brush);
      DrawOwnerRow(hwnd, *s, dc, i, row, selected, enabled);
      // The owner may destroy the list while handling WM_DRAWITEM, so the state is looked up again
      // and painting stops if it is gone.
      if (!(s = States().Find(hwnd))) return;
      continue;
    }
    FillRect(dc, &row, selected ? GetSysColorBrush(COLOR_HIGHLIGHT) : colours.brush);
    SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT) : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : colours.text);
    RECT text = row;
    text.left += 2;
    text.right -= 2;
    const std::string& t = s->items[std::size_t(i)].text;
    DrawText(dc, t.data(), int(t.size()), &text, kRowText);
    if (selected && s->focused && !drop_down) DrawFocusRect(dc, &row);
  }
}

}  // namespace

// The area passed in is the update rectangle for WM_PAINT, or the whole client area when a DC is
// supplied.
LRESULT Paint(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return support::HandlePaintMessage(hwnd, msg, wparam, lparam,
                                     [hwnd](HDC dc, const RECT& area) { PaintRows(hwnd, dc, area); });
}

}  // namespace controls::list_box
