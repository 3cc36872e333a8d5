#include "platform/framework/panel.h"

#include <algorithm>

#include "platform/framework/canvas.h"
#include "platform/user/user.h"

namespace {

void FillSolid(HDC dc, const RECT& r, TColor color) {
  if (r.IsEmpty()) return;
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

int BevelSize(TPanelBevel bevel, int width) { return bevel == bvNone ? 0 : width; }

}  // namespace

void Frame3D(HDC dc, RECT& rect, TColor top_color, TColor bottom_color, int width) {
  for (int i = 0; i < width && !rect.IsEmpty(); ++i) {
    FillSolid(dc, RECT{rect.left, rect.top, rect.right - 1, rect.top + 1}, top_color);
    FillSolid(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom - 1}, top_color);
    FillSolid(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottom_color);
    FillSolid(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, bottom_color);
    rect = RECT{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  }
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  ControlStyle().Include(csAcceptsControls);
  ControlStyle().Include(csOpaque);
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.WinClassName = "TPanel";
  params.WindowClassStyle |= CS_HREDRAW | CS_VREDRAW;
  if (border_style_ == bsSingle) params.Style |= WS_BORDER;
}

void TCustomPanel::AdjustClientRect(RECT& rect) const {
  TCustomControl::AdjustClientRect(rect);
  const int inset = border_width_ + BevelSize(bevel_outer_, bevel_width_) + BevelSize(bevel_inner_, bevel_width_);
  rect = RECT{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
}

void TCustomPanel::Paint() {
  TCanvas& canvas = Canvas();
  HDC dc = canvas.Handle();
  RECT r = ClientRect();
  auto bevel = [&](TPanelBevel kind) {
    if (kind == bvNone) return;
    const TColor top = kind == bvLowered ? clBtnShadow : kind == bvRaised ? clBtnHighlight : Color();
    const TColor bottom = kind == bvLowered ? clBtnHighlight : kind == bvRaised ? clBtnShadow : Color();
    Frame3D(dc, r, top, bottom, bevel_width_);
  };
  bevel(bevel_outer_);
  Frame3D(dc, r, Color(), Color(), border_width_);
  bevel(bevel_inner_);
  canvas.Brush().SetColor(Color());
  canvas.Brush().SetStyle(bsSolid);
  canvas.FillRect(r);
  const std::string caption = Caption();
  if (caption.empty()) return;
  UINT flags = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  canvas.Brush().SetStyle(bsClear);
  if (!Enabled()) {
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    canvas.Font().SetColor(clBtnHighlight);
    canvas.TextRect(shifted, caption, flags);
    canvas.Font().SetColor(clBtnShadow);
  }
  canvas.TextRect(r, caption, flags);
}

void TCustomPanel::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
    case CM_BORDERCHANGED:
      Invalidate();
      return;
    default:
      TCustomControl::Dispatch(message);
  }
}

void TCustomPanel::SetBevelOuter(TPanelBevel bevel) {
  if (bevel == bevel_outer_) return;
  bevel_outer_ = bevel;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TPanelBevel bevel) {
  if (bevel == bevel_inner_) return;
  bevel_inner_ = bevel;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(int width) {
  width = std::max(width, 1);
  if (width == bevel_width_) return;
  bevel_width_ = width;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderWidth(int width) {
  width = std::max(width, 0);
  if (width == border_width_) return;
  border_width_ = width;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle style) {
  if (style == border_style_) return;
  border_style_ = style;
  RecreateWnd();
  Realign();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void TCustomPanel::SetParentBackground(bool value) {
  if (value)
    ControlStyle().Include(csParentBackground);
  else
    ControlStyle().Exclude(csParentBackground);
  Invalidate();
}
