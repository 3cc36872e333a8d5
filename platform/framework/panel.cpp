/*
 * Lays out and paints the panel. AdjustClientRect shrinks the area given to aligned children by
 * the same widths that Paint draws. Paint works from the outside in, and each Frame3D call shrinks
 * the rectangle before the next layer. Setters that change only the look invalidate the panel.
 * Changing the border style recreates the window and realigns the children.
 */
#include "platform/framework/panel.h"

#include <algorithm>

#include "platform/framework/canvas.h"
#include "platform/gdi/bevel.h"
#include "platform/user/user.h"

namespace {

// A bevel of bvNone takes no space, whatever BevelWidth is.
int BevelPixels(TPanelBevel bevel, int width) { return bevel == bvNone ? 0 : width; }

}  // namespace

// TColor values are converted to RGB before the GDI frame is drawn.
void Frame3D(HDC dc, RECT& rect, TColor top_color, TColor bottom_color, int width) {
  gdi::Frame3D(dc, rect, ColorToRGB(top_color), ColorToRGB(bottom_color), width);
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  // csOpaque is set because Paint fills the whole client area itself.
  ControlStyle().Include(csAcceptsControls);
  ControlStyle().Include(csOpaque);
  SetColor(clBtnFace);
  SetBevelInner(bvNone);
  SetBounds(0, 0, 185, 41);
}

void TCustomPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.WinClassName = "TPanel";
  // The whole window is repainted on resize, since centred captions and bevels move when the size
  // changes.
  params.WindowClassStyle |= CS_HREDRAW | CS_VREDRAW;
  if (border_style_ == bsSingle) params.Style |= WS_BORDER;
}

void TCustomPanel::AdjustClientRect(RECT& rect) const {
  TCustomControl::AdjustClientRect(rect);
  // With BorderWidth 2, a raised outer bevel, no inner bevel and BevelWidth 1, the inset is 3 on
  // every side.
  const int inset =
      BorderWidth() + BevelPixels(BevelOuter(), BevelWidth()) + BevelPixels(BevelInner(), BevelWidth());
  rect = RECT{rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset};
}

void TCustomPanel::Paint() {
  TCanvas& canvas = Canvas();
  HDC dc = canvas.Handle();
  RECT r = ClientRect();
  auto bevel = [&](TPanelBevel kind) {
    if (kind == bvNone) return;
    // A lowered bevel swaps the raised colours. Any other non-none kind is drawn in Color on both
    // sides, leaving a plain band.
    const TColor top = kind == bvLowered ? clBtnShadow : kind == bvRaised ? clBtnHighlight : Color();
    const TColor bottom = kind == bvLowered ? clBtnHighlight : kind == bvRaised ? clBtnShadow : Color();
    Frame3D(dc, r, top, bottom, BevelWidth());
  };
  bevel(BevelOuter());
  // The border is a frame drawn in Color on both sides, so it reads as padding.
  Frame3D(dc, r, Color(), Color(), BorderWidth());
  bevel(BevelInner());
  canvas.Brush().SetColor(Color());
  canvas.Brush().SetStyle(bsSolid);
  canvas.FillRect(r);
  const std::string caption = Caption();
  if (caption.empty() || !show_caption_) return;
  const UINT flags = CaptionFlags();
  // A clear brush draws the text without filling its background over the face.
  canvas.Brush().SetStyle(bsClear);
  // A disabled caption is drawn once, offset one pixel, in highlight, then again in shadow on top,
  // which gives an embossed look.
  if (!Enabled()) {
    RECT shifted{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
    canvas.Font().SetColor(clBtnHighlight);
    canvas.TextRect(shifted, caption, flags);
    canvas.Font().SetColor(clBtnShadow);
  }
  canvas.TextRect(r, caption, flags);
}

UINT TCustomPanel::CaptionFlags() const {
  // DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE.
  UINT flags = DT_SINGLELINE | DT_EXPANDTABS;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  if (vertical_alignment_ == taVerticalCenter) flags |= DT_VCENTER;
  if (vertical_alignment_ == taAlignBottom) flags |= DT_BOTTOM;
  return flags;
}

void TCustomPanel::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
      Invalidate();
      return;
    default:
      TCustomControl::Dispatch(message);
  }
}

void TCustomPanel::SetBorderStyle(TBorderStyle style) {
  if (style == border_style_) return;
  border_style_ = style;
  RecreateWnd();
  // The border style changes the client area, so the children are laid out again.
  Realign();
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment alignment) {
  if (alignment == vertical_alignment_) return;
  vertical_alignment_ = alignment;
  Invalidate();
}

void TCustomPanel::SetShowCaption(bool value) {
  if (value == show_caption_) return;
  show_caption_ = value;
  Invalidate();
}

void TCustomPanel::SetParentBackground(bool value) {
  if (value)
    ControlStyle().Include(csParentBackground);
  else
    ControlStyle().Exclude(csParentBackground);
  Invalidate();
}
