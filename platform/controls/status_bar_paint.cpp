// Painting of the status bar: the face, each panel's sunken (or raised, or no) border, the
// panel texts aligned by their tab-separated pieces, owner-drawn panels and the size grip.
#include <string_view>

#include "platform/controls/control_colors.h"
#include "platform/controls/list_box_support.h"
#include "platform/gdi/bevel.h"
#include "platform/controls/status_bar_state.h"

namespace controls::status_bar {
namespace {

// Left of the first tab, centred after one tab, right-aligned after two.
void DrawPanelText(HDC dc, const Panel& panel, RECT r) {
  InflateRect(&r, -3, 0);
  std::string_view text = panel.text;
  const UINT base = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  if (panel.flags & SBT_NOTABPARSING) {
    DrawText(dc, text.data(), int(text.size()), &r, base | DT_LEFT);
    return;
  }
  const UINT aligns[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  for (int piece = 0; piece < 3 && !text.empty(); ++piece) {
    std::size_t tab = text.find('\t');
    std::string_view part = text.substr(0, tab);
    if (piece == 2) part = text;  // the rest, tabs and all, goes right
    if (!part.empty()) DrawText(dc, part.data(), int(part.size()), &r, base | aligns[piece]);
    if (tab == std::string_view::npos || piece == 2) break;
    text.remove_prefix(tab + 1);
  }
}

void DrawOwnerPanel(HWND hwnd, HDC dc, const Panel& panel, std::size_t index, const RECT& r) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_STATIC;
  dis.CtlID = UINT(GetDlgCtrlID(hwnd));
  dis.itemID = UINT(index);
  dis.itemAction = ODA_DRAWENTIRE;
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  dis.rcItem = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  dis.itemData = ULONG_PTR(panel.data);
  SendMessage(parent, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

void DrawGrip(HDC dc, const RECT& grip) {
  // Three pairs of diagonal strokes, highlight above shadow, in the bottom-right corner.
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const int right = grip.right - 1, bottom = grip.bottom - 1;
  for (int line = 0; line < 3; ++line) {
    const int reach = 4 * line + 3;
    for (int i = 0; i <= reach; ++i) {
      SetPixel(dc, right - reach + i, bottom - i, light);
      SetPixel(dc, right - reach + i + 1, bottom - i, shadow);
      SetPixel(dc, right - reach + i + 2, bottom - i, shadow);
    }
  }
}

}  // namespace

void Paint(HWND hwnd, HDC dc) {
  const State* s = Find(hwnd);
  if (!dc || !s) return;
  user::ScopedSaveDC saved(dc);
  RECT client{};
  GetClientRect(hwnd, &client);
  gdi::FillSolid(dc, client, s->background == CLR_DEFAULT ? GetSysColor(COLOR_BTNFACE) : s->background);
  SelectObject(dc, support::FontOrDefault(s->font));
  SetBkMode(dc, TRANSPARENT);
  const COLORREF text = GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const RECT grip = GripRect(hwnd);
  const std::size_t count = s->simple ? 1 : s->panels.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t index = s->simple ? SB_SIMPLEID : i;
    const Panel& panel = s->simple ? s->simple_panel : s->panels[i];
    RECT r{};
    if (!PanelRect(hwnd, *s, index, &r) || r.IsEmpty()) continue;
    if (!(panel.flags & SBT_NOBORDERS) && !s->simple) {
      if (panel.flags & SBT_POPOUT) gdi::FrameEdge(dc, r, light, shadow);
      else gdi::FrameEdge(dc, r, shadow, light);
    }
    if (panel.flags & SBT_OWNERDRAW) {
      DrawOwnerPanel(hwnd, dc, panel, index, r);
      if (!(s = Find(hwnd))) return;
      continue;
    }
    SetTextColor(dc, text);
    // Text stops short of the grip that covers the end of the last panel.
    if (!grip.IsEmpty() && r.right > grip.left) r.right = grip.left;
    DrawPanelText(dc, panel, r);
  }
  if (!grip.IsEmpty()) DrawGrip(dc, grip);
}

}  // namespace controls::status_bar
