/*
 * Draws the group box and lays out its children. AdjustClientRect reserves a caption line measured
 * with the box's font plus a 2-pixel inset. Paint fills the face, draws the etched frame from
 * mid-caption down and cuts the caption in over it. Dispatch repaints or realigns on text and font
 * changes and turns a caption accelerator into focus on a child.
 */
#include "platform/framework/group_box.h"

#include "platform/framework/canvas.h"
#include "platform/gdi/bevel.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"

TCustomGroupBox::TCustomGroupBox(TComponent* owner) : TCustomControl(owner) {
  ControlStyle().Include(csAcceptsControls);
  ControlStyle().Include(csOpaque);
  SetColor(clBtnFace);
  SetBounds(0, 0, 185, 105);
}

void TCustomGroupBox::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.WinClassName = "TGroupBox";
  params.WindowClassStyle |= CS_HREDRAW | CS_VREDRAW;
}

int TCustomGroupBox::CaptionHeight() const {
  // Measures on a DC got without a window, so no handle of the box is needed; if no DC is got, the
  // caption line counts as 0.
  const user::ScopedWindowDC dc = user::ScopedWindowDC::ForClient(nullptr);
  if (!dc) return 0;
  TCanvas canvas;  // selects its objects back out when it goes, before the DC is released
  canvas.SetHandle(dc.get());
  canvas.Font().Assign(Font());
  return canvas.TextHeight("0");
}

void TCustomGroupBox::AdjustClientRect(RECT& rect) const {
  TCustomControl::AdjustClientRect(rect);
  rect.top += CaptionHeight();
  // E.g. a base rect of {0, 0, 185, 105} with a 16-pixel caption line becomes {2, 18, 183, 103}.
  rect = RECT{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
}

void TCustomGroupBox::Paint() {
  TCanvas& canvas = Canvas();
  HDC dc = canvas.Handle();
  const RECT client = ClientRect();
  canvas.Brush().SetColor(Color());
  canvas.Brush().SetStyle(bsSolid);
  canvas.FillRect(client);
  const int h = canvas.TextHeight("0");
  // An etched frame: a highlight frame one pixel in, a shadow frame over it.
  const RECT frame{0, h / 2 - 1, client.right, client.bottom};
  const COLORREF highlight = ColorToRGB(clBtnHighlight), shadow = ColorToRGB(clBtnShadow);
  gdi::FrameEdge(dc, RECT{frame.left + 1, frame.top + 1, frame.right, frame.bottom}, highlight, highlight);
  gdi::FrameEdge(dc, RECT{frame.left, frame.top, frame.right - 1, frame.bottom - 1}, shadow, shadow);
  const std::string caption = Caption();
  if (caption.empty()) return;
  RECT text{8, 0, client.right - 8, h};
  // DT_CALCRECT only measures: text keeps its left of 8 and takes the caption's extent, and
  // nothing is drawn.
  canvas.TextRect(text, caption, DT_SINGLELINE | DT_CALCRECT);
  text = RECT{text.left - 1, text.top, text.right + 1, text.bottom};  // a pixel of face each side
  // The brush is still the solid face colour, so this erases the frame line behind the caption
  // before the text is drawn with a clear background.
  canvas.FillRect(text);
  canvas.Brush().SetStyle(bsClear);
  RECT draw{text.left + 1, text.top, text.right, text.bottom};
  if (!Enabled()) canvas.Font().SetColor(clGrayText);
  canvas.TextRect(draw, caption, DT_SINGLELINE);
}

void TCustomGroupBox::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_TEXTCHANGED:
      Invalidate();
      return;
    case CM_FONTCHANGED:
      TCustomControl::Dispatch(message);
      // Realigns after the base handling, since the caption line that AdjustClientRect reserves
      // follows the font.
      Realign();
      return;
    case CM_DIALOGCHAR:
      // An accelerator in the caption moves focus to the first control FindNextControl finds and
      // marks the key used; otherwise the key is passed on.
      if (IsAccel(char32_t(message.WParam), Caption()) && CanFocus()) {
        SelectFirst();
        message.Result = 1;
        return;
      }
      TCustomControl::Dispatch(message);
      return;
    default:
      TCustomControl::Dispatch(message);
  }
}

void TCustomGroupBox::SelectFirst() {
  if (TWinControl* first = FindNextControl(nullptr, true, true, false)) first->SetFocus();
}
