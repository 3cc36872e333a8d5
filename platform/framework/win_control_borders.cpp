// TWinControl's borders: BorderWidth and the bevels taken out of the window's frame in
// WM_NCCALCSIZE and painted in WM_NCPAINT, after the window's own frame; and Ctl3D.
#include <algorithm>

#include "platform/framework/win_control.h"
#include "platform/gdi/bevel.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"

namespace {

// One bevel `width` pixels thick just inside `outer` on the chosen edges; `outer` shrinks by it.
void DrawBevel(HDC dc, RECT& outer, TBevelCut cut, TBevelKind kind, bool inner, int width, TBevelEdges edges,
               COLORREF face) {
  // A bvNone cut draws nothing and leaves `outer` as it was, which matches BevelSize counting no
  // pixels for it, so the other bevel moves out to take its place.
  if (cut == bvNone) return;
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
  if (kind == bkSoft && inner) light = GetSysColor(COLOR_BTNFACE);
  // Raised means light top and left with dark bottom and right; lowered swaps the two so the area
  // looks sunken.
  if (cut == bvLowered) std::swap(light, dark);
  // bvSpace paints both sides in the control's colour, so it takes up pixels without showing a
  // bevel.
  if (cut == bvSpace) light = dark = face;
  // The flat kind paints every cut except bvSpace in the one shadow colour, so raised and lowered
  // look the same.
  if (kind == bkFlat && cut != bvSpace) light = dark = GetSysColor(COLOR_BTNSHADOW);
  // Each pass draws one-pixel strips and then steps in on the chosen edges only; the bottom and
  // right strips are drawn last and take the corner pixels they share with the top and left. For
  // example, width 2 on all edges turns 0,0,100,50 into 2,2,98,48.
  for (int i = 0; i < width; ++i) {
    RECT& r = outer;
    if (edges.Contains(beTop)) gdi::FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, light);
    if (edges.Contains(beLeft)) gdi::FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, light);
    if (edges.Contains(beBottom)) gdi::FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
    if (edges.Contains(beRight)) gdi::FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
    if (edges.Contains(beTop)) ++r.top;
    if (edges.Contains(beLeft)) ++r.left;
    if (edges.Contains(beBottom)) --r.bottom;
    if (edges.Contains(beRight)) --r.right;
  }
}

}  // namespace

// Negative widths become 0, and an unchanged value sends nothing; any real change performs
// CM_BORDERCHANGED, which Dispatch answers by recomputing the frame, realigning and repainting.
void TWinControl::SetBorderWidth(int width) {
  width = std::max(width, 0);
  if (width == border_width_) return;
  border_width_ = width;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelKind(TBevelKind kind) {
  if (kind == bevel_kind_) return;
  bevel_kind_ = kind;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelInner(TBevelCut cut) {
  if (cut == bevel_inner_) return;
  bevel_inner_ = cut;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelOuter(TBevelCut cut) {
  if (cut == bevel_outer_) return;
  bevel_outer_ = cut;
  Perform(CM_BORDERCHANGED, 0, 0);
}

// Kept at 1 or more, so each bevel that is not bvNone is at least one pixel thick.
void TWinControl::SetBevelWidth(int width) {
  width = std::max(width, 1);
  if (width == bevel_width_) return;
  bevel_width_ = width;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetBevelEdges(TBevelEdges edges) {
  if (edges == bevel_edges_) return;
  bevel_edges_ = edges;
  Perform(CM_BORDERCHANGED, 0, 0);
}

void TWinControl::SetCtl3D(bool value) {
  if (value == ctl3d_) return;
  ctl3d_ = value;
  Perform(CM_CTL3DCHANGED, 0, 0);
}

// For example, bkTile with a lowered inner bevel, a raised outer bevel and width 2 gives 4 on each
// edge in BevelEdges; with the inner bevel bvNone it gives 2.
int TWinControl::BevelSize(TBevelEdge edge) const {
  if (bevel_kind_ == bkNone || !bevel_edges_.Contains(edge)) return 0;
  return (bevel_inner_ != bvNone ? bevel_width_ : 0) + (bevel_outer_ != bvNone ? bevel_width_ : 0);
}

// The default frame is worked out first, and the borders then come off the client rectangle it
// returned; with wParam set, lParam is an NCCALCSIZE_PARAMS whose rgrc[0] is the proposed client
// area, otherwise lParam is a plain RECT.
void TWinControl::CalcBorders(TMessage& message) {
  DefaultHandler(message);
  if (!BordersInFrame() || !message.LParam) return;
  RECT& client = message.WParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(message.LParam)->rgrc[0]
                                : *reinterpret_cast<RECT*>(message.LParam);
  // For example, BorderWidth 3 and BevelSize 2 on every edge turn a client of 0,0,100,60 into
  // 5,5,95,55.
  client.left += border_width_ + BevelSize(beLeft);
  client.top += border_width_ + BevelSize(beTop);
  client.right -= border_width_ + BevelSize(beRight);
  client.bottom -= border_width_ + BevelSize(beBottom);
  // A window smaller than its borders keeps an empty client area, never an inverted one.
  client.right = std::max(client.right, client.left);
  client.bottom = std::max(client.bottom, client.top);
}

void TWinControl::PaintBorders(TMessage& message) {
  DefaultHandler(message);
  // Only the default frame is drawn when there is no window, when the borders live inside the
  // client area, or when there is nothing to draw.
  if (!handle_ || !BordersInFrame() || (border_width_ == 0 && bevel_kind_ == bkNone)) return;
  if (message.Msg == WM_PRINT) {
    // WM_PRINT draws into the caller's DC only when PRF_NONCLIENT is asked for and a DC is given;
    // it never touches the window's own DC.
    if ((message.LParam & PRF_NONCLIENT) && message.WParam) PaintBordersInto(reinterpret_cast<HDC>(message.WParam));
    return;
  }
  // WM_NCPAINT paints through a DC for the whole window, so the borders can be drawn in window
  // coordinates.
  user::ScopedWindowDC dc = user::ScopedWindowDC::ForWindow(handle_);
  if (dc) PaintBordersInto(dc.get());
}

void TWinControl::PaintBordersInto(HDC dc) {
  RECT window{}, client{};
  GetWindowRect(handle_, &window);
  GetClientRect(handle_, &client);
  POINT origin{0, 0};
  ::ClientToScreen(handle_, &origin);
  // dx and dy are where the client origin sits inside the window rectangle; they turn client
  // coordinates into window coordinates.
  const int dx = origin.x - window.left, dy = origin.y - window.top;
  // The client area and its scroll bars in window coordinates: the borders go round them.
  const LONG style = GetWindowLong(handle_, GWL_STYLE);
  RECT inner{client.left + dx, client.top + dy, client.right + dx, client.bottom + dy};
  // The scroll bars lie between the client area and the borders, so `inner` is widened to the
  // right and bottom to take them in.
  if (style & WS_VSCROLL) inner.right += GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) inner.bottom += GetSystemMetrics(SM_CYHSCROLL);
  RECT border{inner.left - border_width_, inner.top - border_width_, inner.right + border_width_,
              inner.bottom + border_width_};
  // Working outwards from the client area: the BorderWidth band, then the bevels, with the outer
  // bevel outermost.
  RECT bevel{border.left - BevelSize(beLeft), border.top - BevelSize(beTop), border.right + BevelSize(beRight),
             border.bottom + BevelSize(beBottom)};
  const COLORREF face = ColorToRGB(Color());
  if (bevel_kind_ != bkNone) {
    // The outer bevel is drawn first; DrawBevel shrinks `bevel` by its width, so the inner bevel
    // lands just inside it.
    DrawBevel(dc, bevel, bevel_outer_, bevel_kind_, false, bevel_width_, bevel_edges_, face);
    DrawBevel(dc, bevel, bevel_inner_, bevel_kind_, true, bevel_width_, bevel_edges_, face);
  }
  // BorderWidth: four strips of Color between the bevels and the client area.
  gdi::FillSolid(dc, RECT{border.left, border.top, border.right, inner.top}, face);
  // The top and bottom strips span the full border width while the side strips span only inner's
  // height, so no pixel is filled twice.
  gdi::FillSolid(dc, RECT{border.left, inner.bottom, border.right, border.bottom}, face);
  gdi::FillSolid(dc, RECT{border.left, inner.top, inner.left, inner.bottom}, face);
  gdi::FillSolid(dc, RECT{inner.right, inner.top, border.right, inner.bottom}, face);
}
