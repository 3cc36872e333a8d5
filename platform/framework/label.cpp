/*
 * Draws a caption without a window of its own and, under AutoSize, sizes itself to the text. Paint
 * fills the background unless transparent, measures through DoDrawText with DT_CALCRECT when the
 * layout is not top, and then draws through DoDrawText. AdjustSize measures through the same
 * method, so a measured size matches the drawing. With an ellipsis and word wrap,
 * FittedWrappedText shortens the caption word by word. An accelerator key in the caption gives the
 * focus to FocusControl.
 */
#include "platform/framework/label.h"

#include "platform/framework/canvas.h"
#include "platform/framework/win_control.h"
#include "platform/user/scoped.h"
#include "platform/user/user.h"

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
  // Transparent has no field of its own: SetTransparent toggles csOpaque, so a new label starts
  // opaque.
  ControlStyle().Include(csOpaque);
  ControlStyle().Include(csReplicatable);
  SetParentColor(true);
  SetBounds(0, 0, 65, 17);
}

TCustomLabel::~TCustomLabel() {
  // The focus control's free notification is dropped so that it does not later notify a destroyed
  // label.
  if (focus_control_) RemoveFreeNotification(focus_control_);
}

UINT TCustomLabel::DrawTextFlags() const {
  UINT flags = DT_EXPANDTABS;
  if (alignment_ == taCenter) flags |= DT_CENTER;
  if (alignment_ == taRightJustify) flags |= DT_RIGHT;
  if (word_wrap_) flags |= DT_WORDBREAK;
  // Without ShowAccelChar, '&' is drawn as it is instead of underlining the next letter.
  if (!show_accel_char_) flags |= DT_NOPREFIX;
  return flags;
}

std::string TCustomLabel::FittedWrappedText(HDC dc, const RECT& rect, UINT flags) {
  const std::string caption = Caption();
  std::string text = caption;
  TCanvas& canvas = Canvas();
  (void)dc;
  while (true) {
    RECT calc = rect;
    // Measures with the ellipsis flags removed, so the height reflects the full text rather than a
    // line that is already shortened.
    canvas.TextRect(calc, text, (flags | DT_CALCRECT) & ~UINT(DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS));
    if (calc.Height() <= rect.Height()) return text;
    // Drop the last word of what is left of the caption (and its spaces), then add "...".
    std::string kept = text.size() >= 3 && text != caption ? text.substr(0, text.size() - 3) : text;
    while (!kept.empty() && kept.back() == ' ') kept.pop_back();
    // Example: "one two three" too tall: the first pass cuts at the last space and tries "one
    // two...". The next pass strips "...", cuts to "one" and tries "one...".
    const std::size_t space = kept.find_last_of(" \t\r\n");
    if (space == std::string::npos) return text;  // one word left: nothing more to drop
    kept.erase(space);
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\r' || kept.back() == '\n')) kept.pop_back();
    // A caption that starts with a word break can leave nothing, and then the current text is
    // returned even though it overflows.
    if (kept.empty()) return text;
    text = kept + "...";
  }
}

void TCustomLabel::DoDrawText(HDC dc, RECT& rect, UINT flags) {
  std::string text = Caption();
  // An empty caption still measures one line high.
  if ((flags & DT_CALCRECT) && (text.empty() || (show_accel_char_ && text == "&"))) text += ' ';
  TCanvas& canvas = Canvas();
  // The given DC is borrowed only when the canvas has none and is handed back at the end, so
  // AdjustSize can measure on its own DC while Paint's canvas DC stays in place.
  const bool attached = canvas.HandleAllocated();
  if (!attached) canvas.SetHandle(dc);
  canvas.Font().Assign(Font());
  canvas.Brush().SetStyle(bsClear);
  // Ellipses apply only when drawing a label of fixed size, so measuring and AutoSize always see
  // the whole caption.
  if (ellipsis_ != epNone && !auto_size_ && !(flags & DT_CALCRECT)) {
    if (word_wrap_) {
      text = FittedWrappedText(dc, rect, flags);
    } else {
      // On a single line the shortening is left to the text drawing itself, through the flag.
      flags |= ellipsis_ == epPathEllipsis ? DT_PATH_ELLIPSIS
               : ellipsis_ == epWordEllipsis ? DT_WORD_ELLIPSIS
                                             : DT_END_ELLIPSIS;
    }
  }
  if (flags & DT_CALCRECT) {
    canvas.TextRect(rect, text, flags);
  } else if (!Enabled()) {
    // Disabled text is drawn as a highlight copy one pixel down and right, then in the shadow
    // colour on top, which gives an etched look.
    RECT shifted{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    canvas.Font().SetColor(clBtnHighlight);
    canvas.TextRect(shifted, text, flags);
    canvas.Font().SetColor(clBtnShadow);
    canvas.TextRect(rect, text, flags);
  } else {
    canvas.TextRect(rect, text, flags);
  }
  if (!attached) canvas.SetHandle(nullptr);
}

void TCustomLabel::Paint() {
  TCanvas& canvas = Canvas();
  HDC dc = canvas.Handle();
  RECT r = ClientRect();
  if (!Transparent()) {
    canvas.Brush().SetColor(Color());
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(r);
  }
  const UINT flags = DrawTextFlags();
  if (layout_ != tlTop) {
    RECT calc = r;
    DoDrawText(dc, calc, flags | DT_CALCRECT);
    // Example: a 40-pixel client and 16-pixel text leave 24 free pixels; tlBottom moves the top
    // down by 24, and tlCenter by 12.
    const int free_space = r.Height() - calc.Height();
    r.top += layout_ == tlBottom ? free_space : free_space / 2;
  }
  DoDrawText(dc, r, flags);
}

void TCustomLabel::AdjustSize() {
  // Skipped while loading, because Loaded calls it again once all properties are set. adjusting_
  // stops re-entry from SetBounds.
  if (!auto_size_ || adjusting_ || ComponentState().Contains(csLoading) ||
      ComponentState().Contains(csDestroying))
    return;
  RECT r = ClientRect();
  {
    // Measures on a DC taken for no particular window; if none can be had, the size is left as it
    // is.
    const user::ScopedWindowDC dc = user::ScopedWindowDC::ForClient(nullptr);
    if (!dc) return;
    // Without word wrap the width is opened to 0x7FFF so the text measures on one line at its
    // natural width. With word wrap the current width is kept and only the height follows the
    // text.
    if (!word_wrap_) r.right = r.left + 0x7FFF;
    DoDrawText(dc.get(), r, DrawTextFlags() | DT_CALCRECT);
  }
  adjusting_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{adjusting_};
  const int width = word_wrap_ ? Width() : r.Width();
  // A right-aligned label without wrap keeps its right edge: Left 10, Width 65 and a 40-pixel text
  // give a new Left of 35.
  const int left = alignment_ == taRightJustify && !word_wrap_ ? Left() + Width() - width : Left();
  SetBounds(left, Top(), width, r.Height());
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustSize();
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  // The link is cleared when the focus control is freed, so later accelerators do not reach it.
  if (operation == opRemove && component == focus_control_) focus_control_ = nullptr;
}

void TCustomLabel::Dispatch(TMessage& message) {
  switch (message.Msg) {
    case CM_DIALOGCHAR:
      // Only an enabled label that shows prefixes, whose caption has this key as its accelerator
      // and whose target can take the focus, claims the key by setting Result 1.
      if (focus_control_ && Enabled() && show_accel_char_ && IsAccel(char32_t(message.WParam), Caption()) &&
          focus_control_->CanFocus()) {
        focus_control_->SetFocus();
        message.Result = 1;
      }
      // CM_DIALOGCHAR is never passed to the base class, whether it matched or not.
      return;
    default:
      TGraphicControl::Dispatch(message);
  }
}

void TCustomLabel::SetAutoSize(bool value) {
  if (value == auto_size_) return;
  auto_size_ = value;
  AdjustSize();
}

void TCustomLabel::SetWordWrap(bool value) {
  if (value == word_wrap_) return;
  word_wrap_ = value;
  AdjustSize();
  Invalidate();
}

void TCustomLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void TCustomLabel::SetLayout(TTextLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  Invalidate();
}

void TCustomLabel::SetEllipsisPosition(TEllipsisPosition position) {
  if (position == ellipsis_) return;
  ellipsis_ = position;
  Invalidate();
}

void TCustomLabel::SetTransparent(bool value) {
  if (value == Transparent()) return;
  if (value)
    ControlStyle().Exclude(csOpaque);
  else
    ControlStyle().Include(csOpaque);
  Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool value) {
  if (value == show_accel_char_) return;
  show_accel_char_ = value;
  AdjustSize();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  if (control == focus_control_) return;
  // The old control's free notification is removed before the switch, so only the current target
  // can clear focus_control_ through Notification.
  if (focus_control_) RemoveFreeNotification(focus_control_);
  focus_control_ = control;
  if (control) FreeNotification(control);
}
