// The push button's classic face: bevels, the default frame, the caption (etched when
// disabled), the focus rectangle; or the parent's own drawing for BS_OWNERDRAW.
#include <string>

#include "platform/controls/button.h"
#include "platform/controls/button_state.h"
#include "platform/controls/control_colors.h"
#include "platform/controls/list_box_support.h"
#include "platform/gdi/bevel.h"

namespace controls::button {
namespace {

// The parent draws the whole face each time (ODA_DRAWENTIRE) into the given DC and client
// rectangle, with the item state built from the State flags. Without a parent nothing is drawn,
// not even the background.
void PaintOwnerDrawn(HWND hwnd, const State& s, HDC dc, const RECT& client) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  DRAWITEMSTRUCT dis;
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = UINT(GetDlgCtrlID(hwnd));
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED) |
                  (s.hot ? ODS_HOTLIGHT : 0);
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  dis.rcItem = client;
  SendMessage(parent, WM_DRAWITEM, WPARAM(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

UINT CaptionFormat(DWORD style) {
  UINT format = DT_NOCLIP;
  // BS_CENTER is BS_LEFT | BS_RIGHT, so the masked value selects left, right or centre. For
  // example, 0x100 gives DT_LEFT, while 0x300 or 0 gives DT_CENTER. Multiline returns before
  // vertical placement, which DrawText applies only to single lines.
  const DWORD h = style & BS_CENTER, v = style & BS_VCENTER;
  format |= h == BS_LEFT ? DT_LEFT : h == BS_RIGHT ? DT_RIGHT : DT_CENTER;
  if (style & BS_MULTILINE) return format | DT_WORDBREAK;
  format |= DT_SINGLELINE;
  format |= v == BS_TOP ? DT_TOP : v == BS_BOTTOM ? DT_BOTTOM : DT_VCENTER;
  return format;
}

}  // namespace

void Paint(HWND hwnd, HDC dc) {
  if (!dc || !Find(hwnd)) return;
  // Restores the DC's font, colours and background mode when Paint returns.
  user::ScopedSaveDC saved(dc);
  RECT client{};
  GetClientRect(hwnd, &client);
  const HBRUSH face = AskParentForColors(hwnd, dc, WM_CTLCOLORBTN, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNFACE),
                                         GetSysColorBrush(COLOR_BTNFACE));
  // The state is looked up again because the parent's WM_CTLCOLORBTN answer can run any code,
  // including destroying the button.
  const State* s = Find(hwnd);
  if (!s) return;
  const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  if ((style & BS_TYPEMASK) == BS_OWNERDRAW) {
    PaintOwnerDrawn(hwnd, *s, dc, client);
    return;
  }
  const bool enabled = IsWindowEnabled(hwnd);
  // The text colour is read after the parent had its chance to set it, so it is kept for the
  // caption.
  const COLORREF text_color = GetTextColor(dc);
  FillRect(dc, &client, face);

  RECT r = client;
  // A focused button also gets the one-pixel dark default frame, and the bevel is drawn inside it.
  const bool is_default = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON || s->focused;
  if (is_default && enabled) {
    gdi::FrameEdge(dc, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  if (s->pushed) {
    gdi::FrameEdge(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
  } else {
    gdi::DrawBevel(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT),
              GetSysColor(COLOR_BTNSHADOW));
  }

  char caption[512] = {};
  GetWindowText(hwnd, caption, int(sizeof caption));
  // GetWindowText can send WM_GETTEXT, so the state is checked again before it is used.
  if (!(s = Find(hwnd))) return;
  SelectObject(dc, support::FontOrDefault(s->font));
  SetBkMode(dc, TRANSPARENT);
  RECT text_rect = client;
  InflateRect(&text_rect, -4, -3);
  // The caption sits 4 pixels in from the sides and 3 from top and bottom, and shifts one pixel
  // down and right when pushed.
  if (s->pushed) OffsetRect(&text_rect, 1, 1);
  const UINT format = CaptionFormat(style);
  if (caption[0]) {
    if (enabled) {
      SetTextColor(dc, text_color);
      DrawText(dc, caption, -1, &text_rect, format);
    } else {
      // Etched: a highlight copy one pixel down and right under the grey caption.
      RECT etch = text_rect;
      OffsetRect(&etch, 1, 1);
      SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
      DrawText(dc, caption, -1, &etch, format);
      SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      DrawText(dc, caption, -1, &text_rect, format);
    }
  }
  if (s->focused && enabled) {
    RECT focus = client;
    InflateRect(&focus, -4, -4);
    // The focus rectangle is inset 4 pixels and skipped when the client is too small; a client 8
    // pixels wide leaves it empty.
    if (!focus.IsEmpty()) DrawFocusRect(dc, &focus);
  }
}

}  // namespace controls::button
