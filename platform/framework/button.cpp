/*
 * Implements a push button on the native button class, plus TBitBtn, an owner-drawn button with a
 * glyph strip. A TButton is active when Enter should click it: it has the focus, or it is the
 * default button and no other button has the focus. SetDefault and CM_FOCUSCHANGED decide this,
 * and SetActive applies it as a native style or a repaint. Clicks from the native button, from
 * dialog keys and from accelerators all reach Click, which hands any modal result to the parent
 * form. TBitBtn maps a kind to a preset caption, default, cancel and modal result, and paints its
 * edge, glyph image and caption in DrawItem.
 */
#include "platform/framework/button.h"

#include <algorithm>

#include "platform/controls/button.h"
#include "platform/framework/bitmap.h"
#include "platform/framework/canvas.h"
#include "platform/framework/form.h"
#include "platform/gdi/bevel.h"
#include "platform/user/user.h"

namespace {

// One ring of the button's edge; r shrinks by a pixel on every side.
void Edge(HDC dc, RECT& r, TColor top_left, TColor bottom_right) {
  gdi::FrameEdge(dc, r, ColorToRGB(top_left), ColorToRGB(bottom_right));
  r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

}  // namespace

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  // A new button is a tab stop in the button-face colour, with a default size of 75 by 25 pixels.
  ControlStyle() = TControlStyle{csSetCaption, csDoubleClicks};
  SetTabStop(true);
  SetColor(clBtnFace);
  SetBounds(0, 0, 75, 25);
}

void TButton::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = WC_BUTTON;
  params.Style &= ~(WS_CLIPCHILDREN);
  // Whether the window starts with the default look comes from active_, so a SetActive made before
  // the handle exists still takes effect.
  params.Style |= active_ ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool value) {
  if (value == default_) return;
  default_ = value;
  // A default button is the one Enter clicks while no other button has the focus.
  TWinControl* focused = nullptr;
  if (TCustomForm* form = GetParentForm(this)) focused = form->ActiveControl();
  // If another button has the focus, this one is not active. If this button has the focus, it is
  // active. If the focus is on something other than a button, or there is no form, the default
  // flag decides.
  SetActive(dynamic_cast<TButton*>(focused) ? focused == this : default_);
}

void TButton::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  // Without a window, CreateParams picks the style when the window is made.
  if (!HandleAllocated()) return;
  // An owner-drawn face draws the default look itself; a new style would take away its type
  // and leave the native single-line caption.
  if ((GetWindowLong(Handle(), GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) {
    Invalidate();
    return;
  }
  // BM_SETSTYLE with TRUE asks the native button to repaint in its new style.
  SendMessage(Handle(), BM_SETSTYLE, active ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  if (modal_result_ != mrNone)
    if (TCustomForm* form = GetParentForm(this)) form->Perform(CM_MODALRESULT, WPARAM(int(modal_result_)), 0);
  TWinControl::Click();
}

void TButton::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_COMMAND:
      // The native button reports its click to the parent as a command. Other notifications are
      // dropped here.
      if (HIWORD(message.WParam) == BN_CLICKED) Click();
      return;
    case CM_DIALOGKEY: {
      const bool enter = message.WParam == VK_RETURN && active_;
      const bool escape = message.WParam == VK_ESCAPE && cancel_;
      // The key clicks the button only with no Shift, Ctrl or Alt held and only while the button
      // can take the focus. A Result of 1 marks the key as handled.
      if ((enter || escape) && KeyboardShiftState().Empty() && CanFocus()) {
        Click();
        message.Result = 1;
        return;
      }
      TWinControl::Dispatch(message);
      return;
    }
    case CM_DIALOGCHAR:
      // The character must match the button caption's accelerator, as tested by IsAccel.
      if (IsAccel(char32_t(message.WParam), Caption()) && CanFocus()) {
        Click();
        message.Result = 1;
        return;
      }
      TWinControl::Dispatch(message);
      return;
    case CM_FOCUSCHANGED: {
      // LParam is the control that now has the focus; activity is decided as in SetDefault.
      auto* focused = reinterpret_cast<TWinControl*>(message.LParam);
      SetActive(dynamic_cast<TButton*>(focused) ? focused == this : default_);
      TWinControl::Dispatch(message);
      return;
    }
    default:
      TWinControl::Dispatch(message);
  }
}

// ---- TBitBtn ----------------------------------------------------------------------------

std::string BitBtnCaption(TBitBtnKind kind) {
  // Captions with & have an underlined accelerator letter. Kinds not listed, such as bkCustom, get
  // an empty caption.
  switch (kind) {
    case bkOK: return "OK";
    case bkCancel: return "Cancel";
    case bkHelp: return "&Help";
    case bkYes: return "&Yes";
    case bkNo: return "&No";
    case bkClose: return "&Close";
    case bkAbort: return "Abort";
    case bkRetry: return "&Retry";
    case bkIgnore: return "&Ignore";
    case bkAll: return "&All";
    default: return {};
  }
}

TModalResult BitBtnModalResult(TBitBtnKind kind) {
  // bkHelp, bkClose and bkCustom have no modal result.
  switch (kind) {
    case bkOK: return mrOk;
    case bkCancel: return mrCancel;
    case bkYes: return mrYes;
    case bkNo: return mrNo;
    case bkAbort: return mrAbort;
    case bkRetry: return mrRetry;
    case bkIgnore: return mrIgnore;
    case bkAll: return mrAll;
    default: return mrNone;
  }
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner), glyph_(std::make_unique<TBitmap>()) {
  glyph_->OnChange = [this] {
    // A strip of square images counts them, as a glyph loaded for a bit button does.
    const int w = glyph_->Width(), h = glyph_->Height();
    // The count is taken only from a strip of 1 to 4 square images; otherwise the old count stays.
    // For example, 64x16 gives 4 images, while 80x16 (five images) or 50x16 leave num_glyphs_ as
    // it was.
    if (h > 0 && w % h == 0 && w / h >= 1 && w / h <= 4) num_glyphs_ = w / h;
    Invalidate();
  };
}

void TBitBtn::SetNumGlyphs(int count) {
  // Out-of-range counts are clamped, so 0 becomes 1 and 9 becomes 4.
  count = std::clamp(count, 1, 4);
  if (count == num_glyphs_) return;
  num_glyphs_ = count;
  Invalidate();
}

int TBitBtn::GlyphIndex(bool enabled, bool pressed) const {
  // Image 1 is the disabled look, 2 the pressed look and 0 the normal look. A state whose image
  // the strip lacks uses image 0; with two images, pressed gives 2, which is not below 2, so 0 is
  // used.
  const int wanted = !enabled ? 1 : pressed ? 2 : 0;
  return wanted < num_glyphs_ ? wanted : 0;
}

TBitBtnKind TBitBtn::Kind() const {
  if (kind_ == bkCustom) return kind_;
  // A preset kind stays only while every property SetKind set still matches. For example, bkOK
  // with its caption changed to "Accept" becomes bkCustom and stays so, because kind_ is
  // overwritten.
  const bool default_kind = kind_ == bkOK || kind_ == bkYes;
  const bool cancel_kind = kind_ == bkCancel || kind_ == bkNo;
  if (default_kind != Default() || cancel_kind != Cancel() || ModalResult() != BitBtnModalResult(kind_) ||
      Caption() != BitBtnCaption(kind_))
    kind_ = bkCustom;
  return kind_;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  kind_ = kind;
  // bkCustom keeps whatever default, cancel, modal result and caption the button already has.
  if (kind == bkCustom) return;
  SetDefault(kind == bkOK || kind == bkYes);
  SetCancel(kind == bkCancel || kind == bkNo);
  SetModalResult(BitBtnModalResult(kind));
  SetCaption(BitBtnCaption(kind));
  Invalidate();
}

void TBitBtn::Click() {
  // A close button closes its form and does nothing else.
  if (kind_ == bkClose && Kind() == bkClose) {
    if (TCustomForm* form = GetParentForm(this)) {
      form->Close();
      return;
    }
  }
  TButton::Click();
}

// The glyph's handler captures this, so it is cleared before the button goes while the glyph still
// exists.
TBitBtn::~TBitBtn() { glyph_->OnChange = nullptr; }

TBitmap& TBitBtn::Glyph() { return *glyph_; }

void TBitBtn::CreateParams(TCreateParams& params) {
  TButton::CreateParams(params);
  // The button type, push or default push as chosen by TButton, is replaced by owner-draw. The
  // native button then sends draw requests that arrive as CN_DRAWITEM, and the default look is
  // painted by DrawItem.
  params.Style = (params.Style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TBitBtn::SetLayout(TButtonLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Invalidate();
}

void TBitBtn::SetMargin(int margin) {
  if (margin == margin_) return;
  // A margin of -1 or less is stored as -1, which DrawItem reads as centring the glyph and
  // caption.
  margin_ = std::max(margin, -1);
  Invalidate();
}

void TBitBtn::SetSpacing(int spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  Invalidate();
}

void TBitBtn::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CN_DRAWITEM:
      if (auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.LParam)) DrawItem(*item);
      // Result 1 marks the item as drawn.
      message.Result = 1;
      return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
    case CM_ENABLEDCHANGED:
      TButton::Dispatch(message);
      // An owner-drawn face does not repaint itself for font, text or enabled changes, so it is
      // invalidated after the base handling.
      Invalidate();
      return;
    default:
      // Owner-drawn buttons lose the default look through BM_SETSTYLE; keep ours.
      TButton::Dispatch(message);
  }
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  if (!dc) return;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0 || !Enabled();
  RECT r = item.rcItem;
  // Each Edge call uses up a one-pixel ring: a black ring marks focus or the default, a pressed
  // button has one shadow ring, and a raised button has two bevel rings. The face fills what is
  // left.
  if (focused || Active()) Edge(dc, r, clBlack, clBlack);
  if (pressed) {
    Edge(dc, r, clBtnShadow, clBtnShadow);
  } else {
    Edge(dc, r, clBtnHighlight, cl3DDkShadow);
    Edge(dc, r, cl3DLight, clBtnShadow);
  }
  gdi::FillSolid(dc, r, ColorToRGB(clBtnFace));

  TCanvas canvas;
  const TCanvasOn on(canvas, dc);
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(bsClear);

  const std::string caption = Caption();
  RECT text_size{0, 0, std::max(0, int(r.Width())), 0};
  // DT_CALCRECT only measures: the caption wraps to the inner width, and the rectangle comes back
  // sized to the text.
  if (!caption.empty()) canvas.TextRect(text_size, caption, DT_CENTER | DT_CALCRECT);
  const int tw = caption.empty() ? 0 : text_size.Width();
  const int th = caption.empty() ? 0 : text_size.Height();
  const int gw = glyph_->Empty() ? 0 : glyph_->Width() / num_glyphs_;
  const int gh = glyph_->Empty() ? 0 : glyph_->Height();
  // The spacing counts only when there is both a glyph and a caption.
  const int gap = (gw > 0 && tw > 0) ? spacing_ : 0;
  const bool horizontal = layout_ == blGlyphLeft || layout_ == blGlyphRight;
  const int total = horizontal ? gw + gap + tw : gh + gap + th;
  const int room = horizontal ? r.Width() : r.Height();
  // Example: room 69, glyph 16, gap 4 and text 30 give total 50. A centred layout starts at
  // (69-50)/2 = 9, so with blGlyphLeft the glyph is at 9 and the text at 29.
  const int start = margin_ < 0 ? (room - total) / 2 : margin_;
  // While pressed, the glyph and caption move one pixel right and down.
  const int shift = pressed ? 1 : 0;

  POINT glyph_at{};
  RECT text_rect{};
  if (horizontal) {
    const int glyph_x = layout_ == blGlyphLeft ? start : room - start - gw;
    // The right-hand layout mirrors this from the far edge: with the same numbers the glyph is at
    // 69-9-16 = 44 and the text at 44-4-30 = 10.
    const int text_x = layout_ == blGlyphLeft ? start + gw + gap : room - start - gw - gap - tw;
    glyph_at = POINT{r.left + glyph_x, r.top + (r.Height() - gh) / 2};
    text_rect = RECT{r.left + text_x, r.top + (r.Height() - th) / 2, 0, 0};
  } else {
    const int glyph_y = layout_ == blGlyphTop ? start : room - start - gh;
    const int text_y = layout_ == blGlyphTop ? start + gh + gap : room - start - gh - gap - th;
    glyph_at = POINT{r.left + (r.Width() - gw) / 2, r.top + glyph_y};
    text_rect = RECT{r.left + (r.Width() - tw) / 2, r.top + text_y, 0, 0};
  }
  text_rect.right = text_rect.left + tw;
  text_rect.bottom = text_rect.top + th;
  if (gw > 0) {
    // The state's image of the strip, composited as the whole glyph would be.
    const int index = GlyphIndex(!disabled, pressed);
    TBitmap part(gw, gh);
    const base::Surface32& all = glyph_->Surface();
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x) part.Surface().row(y)[x] = all.At(index * gw + x, y);
    part.SetPixelFormat(glyph_->PixelFormat());
    // The piece keeps the glyph's format and transparency, so it is blended or drawn opaque as the
    // whole glyph would be.
    part.SetTransparent(glyph_->Transparent());
    canvas.Draw(glyph_at.x + shift, glyph_at.y + shift, part);
  }
  if (tw > 0) {
    RECT t{text_rect.left + shift, text_rect.top + shift, text_rect.right + shift, text_rect.bottom + shift};
    if (disabled) {
      RECT embossed{t.left + 1, t.top + 1, t.right + 1, t.bottom + 1};
      canvas.Font().SetColor(clBtnHighlight);
      // A disabled caption is drawn first in the highlight colour one pixel down and right, then
      // in the shadow colour at its place, which gives an embossed look.
      canvas.TextRect(embossed, caption, DT_CENTER);
      canvas.Font().SetColor(clBtnShadow);
    }
    canvas.TextRect(t, caption, DT_CENTER);
  }
  if (focused) {
    // The focus rectangle sits two pixels inside the edge rings.
    RECT f{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    DrawFocusRect(dc, &f);
  }
}
