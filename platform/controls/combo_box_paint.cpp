// The classic face: a sunken field, the selected item's text (highlighted with a focus
// rectangle while focused and closed), and a drop button with an arrow glyph that looks
// pressed while the list is open. Colours come from WM_CTLCOLOREDIT at paint time.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/combo_box_internal.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/bevel.h"

namespace controls::combo_box {
namespace {

constexpr int kEdge = 2;

// Two-pixel edge of system colours: `outer_tl`/`outer_br` on the outer ring, `inner_tl`/`inner_br` inside it.
void Edge(HDC dc, const RECT& r, int outer_tl, int outer_br, int inner_tl, int inner_br) {
  gdi::DrawBevel(dc, r, GetSysColor(outer_tl), GetSysColor(outer_br), GetSysColor(inner_tl), GetSysColor(inner_br));
}

void Arrow(HDC dc, const RECT& button, bool enabled, int shift) {
  const int cx = (button.left + button.right) / 2 + shift;
  const int cy = (button.top + button.bottom) / 2 + shift;
  const HBRUSH brush = GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  // A downward triangle 7 pixels wide and 4 high.
  for (int row = 0; row < 4; ++row) {
    RECT r{cx - 3 + row, cy - 2 + row, cx + 4 - row, cy - 1 + row};
    FillRect(dc, &r, brush);
  }
}

std::string SelectedText(const State& s) {
  if (s.selected < 0) return {};
  const LRESULT len = SendMessage(s.list, LB_GETTEXTLEN, WPARAM(s.selected), 0);
  if (len <= 0) return {};
  std::vector<char> buffer(std::size_t(len) + 1);
  SendMessage(s.list, LB_GETTEXT, WPARAM(s.selected), reinterpret_cast<LPARAM>(buffer.data()));
  return std::string(buffer.data(), std::size_t(len));
}

// The parent draws the selected item in the face (ODS_COMBOBOXEDIT), itemID -1 for none.
void DrawOwnerFace(HWND combo, const State& s, HDC dc, const RECT& item, bool highlight, bool enabled) {
  const HWND parent = GetParent(combo);
  if (!parent) return;
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_COMBOBOX;
  dis.CtlID = UINT(GetDlgCtrlID(combo));
  dis.itemID = UINT(s.selected);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED);
  dis.hwndItem = combo;
  dis.hDC = dc;
  dis.rcItem = item;
  if (s.selected >= 0) dis.itemData = ULONG_PTR(SendMessage(s.list, LB_GETITEMDATA, WPARAM(s.selected), 0));
  user::ScopedSaveDC saved(dc);
  SendMessage(parent, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

void PaintFace(HWND combo, HDC dc) {
  const bool enabled = IsWindowEnabled(combo) != FALSE;
  user::ScopedBrush fallback;
  support::Colours colours;
  if (enabled) {
    colours = support::QueryColours(GetParent(combo), WM_CTLCOLOREDIT, combo, dc, fallback);
  } else {
    colours = support::QueryColours(GetParent(combo), WM_CTLCOLORSTATIC, combo, dc, fallback);
    colours.text = GetSysColor(COLOR_GRAYTEXT);
  }
  const State* s = States().Find(combo);
  if (!s) return;
  RECT client{};
  GetClientRect(combo, &client);
  const FaceGeometry g = Geometry(combo);
  // A simple combo box frames only its field; its list below frames itself.
  const RECT frame = IsSimple(combo) ? RECT{0, 0, client.right, g.item.bottom + 2} : client;
  RECT field = frame;
  InflateRect(&field, -kEdge, -kEdge);
  FillRect(dc, &field, colours.brush);
  Edge(dc, frame, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, COLOR_3DDKSHADOW, COLOR_3DLIGHT);

  // The button (none on a simple combo box, whose list is always shown).
  RECT button = g.button;
  if (!button.IsEmpty()) {
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    if (s->dropped) {
      FrameRect(dc, &button, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
      Edge(dc, button, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
    }
    Arrow(dc, button, enabled, s->dropped ? 1 : 0);
  }
  // A field shows the text itself.
  if (s->edit) return;

  // The selected item.
  const bool highlight = s->focused && !s->dropped && enabled;
  RECT item = g.item;
  if (IsOwnerDrawn(combo)) {
    DrawOwnerFace(combo, *s, dc, item, highlight, enabled);
    return;
  }
  if (highlight) FillRect(dc, &item, GetSysColorBrush(COLOR_HIGHLIGHT));
  const std::string text = SelectedText(*s);
  user::ScopedSelectObject font(dc, support::FontOrDefault(s->font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : colours.text);
  RECT text_rect = item;
  text_rect.left += 2;
  DrawText(dc, text.data(), int(text.size()), &text_rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (s->focused && !s->dropped) DrawFocusRect(dc, &item);
}

}  // namespace

FaceGeometry Geometry(HWND combo) {
  RECT client{};
  GetClientRect(combo, &client);
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  FaceGeometry g;
  if (IsSimple(combo)) {
    // The field on top, as tall as an item of the face; no button.
    const State* s = States().Find(combo);
    const int h = s ? s->face_item_height : 16;
    g.item = RECT{kEdge + 1, kEdge + 1, std::max(kEdge + 1, int(client.right) - kEdge - 1), kEdge + 1 + h};
    return g;
  }
  g.button = RECT{std::max(kEdge, int(client.right) - kEdge - bar), kEdge, client.right - kEdge, client.bottom - kEdge};
  g.item = RECT{kEdge + 1, kEdge + 1, std::max(kEdge + 1, int(g.button.left) - 1), client.bottom - kEdge - 1};
  return g;
}

LRESULT Paint(HWND combo, UINT msg, WPARAM wparam, LPARAM lparam) {
  return support::HandlePaintMessage(combo, msg, wparam, lparam, [combo](HDC dc, const RECT&) { PaintFace(combo, dc); });
}

}  // namespace controls::combo_box
