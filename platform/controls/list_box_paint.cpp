// Painting of the list box rows: colours asked of the parent (the combo box for a drop-down
// list) at paint time, the selected or highlighted row in the system selection colours.
#include <algorithm>

#include "platform/controls/list_box_internal.h"

namespace controls::list_box {
namespace {

constexpr UINT kRowText = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

void PaintRows(HWND hwnd, HDC dc, const RECT& area) {
  user::ScopedBrush fallback;
  const support::Colours colours = support::QueryColours(Owner(hwnd), WM_CTLCOLORLISTBOX, hwnd, dc, fallback);
  const State* s = States().Find(hwnd);
  if (!s) return;
  RECT client{};
  GetClientRect(hwnd, &client);
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  const bool drop_down = IsDropDownList(hwnd);
  user::ScopedSelectObject font(dc, support::FontOrDefault(s->font));
  SetBkMode(dc, TRANSPARENT);
  const int h = std::max(1, s->item_height);
  const int count = int(s->items.size());
  for (int i = s->top, y = 0; y < client.bottom; ++i, y += h) {
    RECT row{0, y, client.right, y + h};
    if (row.bottom <= area.top || row.top >= area.bottom) continue;
    if (i >= count) {
      FillRect(dc, &row, colours.brush);
      continue;
    }
    const bool selected = i == s->selected;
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

LRESULT Paint(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return support::HandlePaintMessage(hwnd, msg, wparam, lparam,
                                     [hwnd](HDC dc, const RECT& area) { PaintRows(hwnd, dc, area); });
}

}  // namespace controls::list_box
