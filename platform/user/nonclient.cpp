// The default non-client geometry: frame widths and caption height from the style bits and
// the metrics table, scroll bar room, hit codes, and the plain fallback frame.
#include <algorithm>

#include "platform/user/internal.h"
#include "platform/user/messages.h"
#include "platform/user/metrics.h"
#include "platform/user/nonclient_scrollbar.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "platform/user/window_state.h"

namespace user::internal {
namespace {

// Pixel widths of the bands around the client area; a band the style lacks stays 0.
struct Insets {
  int frame = 0;    // outer frame on every side
  int edge = 0;     // client or static edge inside the frame
  int caption = 0;  // caption band below the top frame
};

// One frame kind counts, tried in order thick, dialog, border, so a thick-framed window gets 4 px
// even with a border bit. Edges add up: client plus static edge gives 3 px. The caption needs all
// WS_CAPTION bits.
Insets InsetsFor(DWORD style, DWORD ex_style) {
  Insets in;
  if (style & WS_THICKFRAME) in.frame = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME)) in.frame = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER) in.frame = GetSystemMetrics(SM_CXBORDER);
  if (ex_style & WS_EX_CLIENTEDGE) in.edge += GetSystemMetrics(SM_CXEDGE);
  if (ex_style & WS_EX_STATICEDGE) in.edge += GetSystemMetrics(SM_CXBORDER);
  if ((style & WS_CAPTION) == WS_CAPTION)
    in.caption = GetSystemMetrics((ex_style & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  return in;
}

int CaptionButtonWidth(DWORD ex_style) {
  return GetSystemMetrics((ex_style & WS_EX_TOOLWINDOW) ? SM_CXSMSIZE : SM_CXSIZE);
}

// The inner rectangle (frame, caption and edge removed) in window coordinates.
RECT InnerRect(const Window& w, int width, int height) {
  // Example: thick frame (4), caption (23) and client edge (2) on a 400 x 300 window give {6, 29,
  // 394, 294}.
  const Insets in = InsetsFor(w.style, w.ex_style);
  RECT r{in.frame + in.edge, in.frame + in.caption + in.edge, width - in.frame - in.edge, height - in.frame - in.edge};
  // A window too small for its insets gets an empty rectangle, not an inverted one: width 5 with a
  // 4 px frame puts right at 1, raised to left, 4.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

}  // namespace

int MaximizedFrameInset(DWORD style, DWORD ex_style) { return InsetsFor(style, ex_style).frame; }

// Insets and scroll bar room are worked out relative to the window, then shifted by its left and
// top. The 400 x 300 example with WS_VSCROLL at (100, 50) gives {106, 79, 477, 344}.
RECT ComputeClientRect(const Window& w, const RECT& window_rect) {
  RECT r = InnerRect(w, window_rect.Width(), window_rect.Height());
  // Visible scroll bars take room from the client area while there is room to take.
  const int vs = GetSystemMetrics(SM_CXVSCROLL), hs = GetSystemMetrics(SM_CYHSCROLL);
  if ((w.style & WS_VSCROLL) && r.Width() >= vs) {
    if (w.ex_style & WS_EX_LEFTSCROLLBAR) r.left += vs;
    else r.right -= vs;
  }
  if ((w.style & WS_HSCROLL) && r.Height() >= hs) r.bottom -= hs;
  r.left += window_rect.left;
  r.right += window_rect.left;
  r.top += window_rect.top;
  r.bottom += window_rect.top;
  return r;
}

// Lets the window procedure choose the client area through WM_NCCALCSIZE. At creation only the
// proposed rectangle is passed with wParam FALSE; otherwise wParam is TRUE and the handler also
// sees the old window and client rectangles.
RECT CalcClientBySending(HWND hwnd, const RECT& new_rect, bool creating) {
  Window* w = Get(hwnd);
  if (!w) return {};
  NCCALCSIZE_PARAMS p;
  p.rgrc[0] = new_rect;
  WINDOWPOS pos;
  pos.hwnd = hwnd;
  pos.x = new_rect.left;
  pos.y = new_rect.top;
  pos.cx = new_rect.Width();
  pos.cy = new_rect.Height();
  p.rgrc[0] = new_rect;
  p.rgrc[1] = w->rect;
  p.rgrc[2] = RECT{w->rect.left + w->client.left, w->rect.top + w->client.top, w->rect.left + w->client.right,
                   w->rect.top + w->client.bottom};
  p.lppos = &pos;
  if (creating) Send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&p.rgrc[0]));
  else Send(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
  RECT c = p.rgrc[0];
  c.left -= new_rect.left;
  c.right -= new_rect.left;
  c.top -= new_rect.top;
  c.bottom -= new_rect.top;
  // Whatever a handler answered, the client area stays inside the window.
  const LONG w_ = new_rect.Width(), h_ = new_rect.Height();
  c.left = std::clamp<LONG>(c.left, 0, w_);
  c.top = std::clamp<LONG>(c.top, 0, h_);
  // Right and bottom are clamped after left and top, so they never fall below them: a 100 px wide
  // window answered with left 20 and width 150 gets 20 to 100.
  c.right = std::clamp<LONG>(c.right, c.left, w_);
  c.bottom = std::clamp<LONG>(c.bottom, c.top, h_);
  return c;
}

// Order of tests: outside the window or its region, client area, frame band, caption, scroll bar
// room, and HTBORDER for anything left.
LRESULT DefaultHitTest(HWND hwnd, POINT screen) {
  Window* w = Get(hwnd);
  if (!w) return HTNOWHERE;
  const RECT wr = ScreenWindowRect(hwnd);
  if (screen.x < wr.left || screen.x >= wr.right || screen.y < wr.top || screen.y >= wr.bottom) return HTNOWHERE;
  const POINT p{screen.x - wr.left, screen.y - wr.top};
  if (w->region && !w->region->Contains(p)) return HTNOWHERE;
  const RECT& c = w->client;
  if (p.x >= c.left && p.x < c.right && p.y >= c.top && p.y < c.bottom) return HTCLIENT;

  const int width = wr.Width(), height = wr.Height();
  const Insets in = InsetsFor(w->style, w->ex_style);
  const bool left = p.x < in.frame, right = p.x >= width - in.frame;
  const bool top = p.y < in.frame, bottom = p.y >= height - in.frame;
  if (left || right || top || bottom) {
    if (!(w->style & WS_THICKFRAME)) return HTBORDER;
    // Sizing corners reach a caption height past the frame: with a 4 px thick frame the zone is 27
    // px, so a top-edge point at x 10 gives HTTOPLEFT.
    const int corner = in.frame + GetSystemMetrics(SM_CYCAPTION);
    if (top) return p.x < corner ? HTTOPLEFT : p.x >= width - corner ? HTTOPRIGHT : HTTOP;
    if (bottom) return p.x < corner ? HTBOTTOMLEFT : p.x >= width - corner ? HTBOTTOMRIGHT : HTBOTTOM;
    if (left) return p.y < corner ? HTTOPLEFT : p.y >= height - corner ? HTBOTTOMLEFT : HTLEFT;
    return p.y < corner ? HTTOPRIGHT : p.y >= height - corner ? HTBOTTOMRIGHT : HTRIGHT;
  }
  if (in.caption && p.y < in.frame + in.caption) {
    int x_right = width - in.frame;
    const int button = CaptionButtonWidth(w->ex_style);
    // Buttons go from the right, each one button wide: close, then maximise and minimise slots for
    // a non-tool window with either box style; the system menu is a caption-high square at the
    // left.
    if (w->style & WS_SYSMENU) {
      if (p.x >= x_right - button) return HTCLOSE;
      x_right -= button;
      if (!(w->ex_style & WS_EX_TOOLWINDOW) && (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        if (p.x >= x_right - button) return HTMAXBUTTON;
        x_right -= button;
        if (p.x >= x_right - button) return HTMINBUTTON;
      }
      if (!(w->ex_style & WS_EX_TOOLWINDOW) && p.x < in.frame + in.caption) return HTSYSMENU;
    }
    return HTCAPTION;
  }
  const RECT inner = InnerRect(*w, width, height);
  const bool in_inner = p.x >= inner.left && p.x < inner.right && p.y >= inner.top && p.y < inner.bottom;
  // Inner points outside the client area are scroll bar room: beside it for a vertical bar, below
  // it for a horizontal one, and the square where both meet, which sizes only with a thick frame.
  if (in_inner) {
    const bool in_v = (w->style & WS_VSCROLL) && p.y < c.bottom && (p.x >= c.right || p.x < c.left);
    const bool in_h = (w->style & WS_HSCROLL) && p.y >= c.bottom && p.x >= c.left && p.x < c.right;
    if (in_v) return HTVSCROLL;
    if (in_h) return HTHSCROLL;
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) return (w->style & WS_THICKFRAME) ? HTSIZE : HTBORDER;
  }
  return HTBORDER;
}

// Paints in window coordinates, in order: frame rings, caption with title and close glyph, edge
// rings, scroll bar room, then the bars.
void DrawDefaultFrame(HWND hwnd, HDC dc) {
  Window* w = Get(hwnd);
  if (!w || !dc) return;
  const int width = w->rect.Width(), height = w->rect.Height();
  const Insets in = InsetsFor(w->style, w->ex_style);
  const RECT inner = InnerRect(*w, width, height);
  const RECT& c = w->client;
  if (in.frame > 0) {
    RECT outer{0, 0, width, height};
    FrameRect(dc, &outer, GetSysColorBrush(COLOR_WINDOWFRAME));
    // The outermost ring takes the window-frame color and the rest the button-face color: a 4 px
    // frame has one dark and three face rings.
    for (int i = 1; i < in.frame; ++i) {
      RECT ring{i, i, width - i, height - i};
      FrameRect(dc, &ring, GetSysColorBrush(COLOR_BTNFACE));
    }
  }
  if (in.caption) {
    // A child's caption looks active when its top-level window is the active one.
    const bool active = S().active == TopLevelOf(hwnd);
    RECT band{in.frame, in.frame, width - in.frame, in.frame + in.caption};
    FillRect(dc, &band, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    NONCLIENTMETRICS ncm;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
    LOGFONT lf = (w->ex_style & WS_EX_TOOLWINDOW) ? ncm.lfSmCaptionFont : ncm.lfCaptionFont;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ old_font = font ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text = band;
    text.left += 4;
    if (w->style & WS_SYSMENU) {
      const int button = CaptionButtonWidth(w->ex_style);
      text.right -= button;
      // A plain close glyph: two diagonals in the close button's square.
      const int size = std::max(2, std::min(button, in.caption) / 4);
      const int cx = band.right - button / 2, cy = band.top + in.caption / 2;
      HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_CAPTIONTEXT));
      HGDIOBJ old_pen = SelectObject(dc, pen);
      for (int d = 0; d < 2; ++d) {
        MoveToEx(dc, cx - size + d, cy - size, nullptr);
        LineTo(dc, cx + size + d, cy + size);
        MoveToEx(dc, cx + size - 1 + d, cy - size, nullptr);
        LineTo(dc, cx - size - 1 + d, cy + size);
      }
      SelectObject(dc, old_pen);
      DeleteObject(pen);
    }
    DrawText(dc, w->text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (old_font) SelectObject(dc, old_font);
    if (font) DeleteObject(font);
  }
  if (in.edge > 0) {
    RECT edge{inner.left - in.edge, inner.top - in.edge, inner.right + in.edge, inner.bottom + in.edge};
    FrameRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    // A 2 px client edge gets a shadow ring outside and a dark one inside; a 1 px static edge gets
    // only the first.
    if (in.edge > 1) {
      RECT edge2{edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
      FrameRect(dc, &edge2, GetSysColorBrush(COLOR_3DDKSHADOW));
    }
  }
  // Room kept for scroll bars is filled plainly first: a custom frame may keep more room
  // than the bars take.
  if (c.right < inner.right) {
    RECT bar{c.right, inner.top, inner.right, inner.bottom};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
  }
  if (c.left > inner.left) {
    RECT bar{inner.left, inner.top, c.left, inner.bottom};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
  }
  if (c.bottom < inner.bottom) {
    RECT bar{inner.left, c.bottom, inner.right, inner.bottom};
    FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
  }
  DrawScrollBars(hwnd, dc);
}

}  // namespace user::internal

// Scroll bar bits are dropped, so only frame, caption and edge are added: a 3 px dialog frame and
// 23 px caption turn {0, 0, 100, 100} into {-3, -26, 103, 103}.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD ex_style) {
  if (!rect) return FALSE;
  user::internal::Window probe;
  probe.style = style & ~(WS_VSCROLL | WS_HSCROLL);
  probe.ex_style = ex_style;
  // Insets do not depend on the size: measure them on a large window.
  const RECT client = user::internal::ComputeClientRect(probe, RECT{0, 0, 10000, 10000});
  rect->left -= client.left;
  rect->top -= client.top;
  rect->right += 10000 - client.right;
  rect->bottom += 10000 - client.bottom;
  // A menu bar takes one menu line above the client area.
  if (menu) rect->top -= GetSystemMetrics(SM_CYMENU);
  return TRUE;
}
