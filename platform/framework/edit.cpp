/*
 * Wraps the native edit control. Each property is kept in a field and sent to the window at once
 * if one exists, and CreateHandleDone sends the stored values again to every new window. The
 * border is set only at creation, through CreateParams and RecreateWnd. Alignment is changed in
 * the live style. Dispatch turns the reflected EN_CHANGE into OnChange.
 */
#include "platform/framework/edit.h"

#include "platform/base/utf8.h"
#include "platform/controls/edit.h"
#include "platform/user/user.h"

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void TCustomEdit::CreateParams(TCreateParams& params) {
  TWinControl::CreateParams(params);
  params.WinClassName = WC_EDIT;
  params.Style |= ES_AUTOHSCROLL | AlignmentBits();
  if (read_only_) params.Style |= ES_READONLY;
  if (border_style_ == TEditBorderStyle::bsSingle) {
    if (Ctl3D()) params.ExStyle |= WS_EX_CLIENTEDGE;
    else params.Style |= WS_BORDER;
  }
}

// Runs for each new window, including after RecreateWnd, so the limit, read-only state, mask and
// hint survive a re-creation. A zero mask is not sent, because a new window shows its text
// unmasked.
void TCustomEdit::CreateHandleDone() {
  SendMessage(Handle(), EM_LIMITTEXT, WPARAM(max_length_), 0);
  SendMessage(Handle(), EM_SETREADONLY, read_only_ ? TRUE : FALSE, 0);
  if (password_char_) SendMessage(Handle(), EM_SETPASSWORDCHAR, WPARAM(password_char_), 0);
  if (!text_hint_.empty()) SendMessage(Handle(), EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(text_hint_.c_str()));
}

DWORD TCustomEdit::AlignmentBits() const {
  if (alignment_ == taCenter) return ES_CENTER;
  if (alignment_ == taRightJustify) return ES_RIGHT;
  return ES_LEFT;
}

void TCustomEdit::SetPasswordChar(char32_t c) {
  if (c == password_char_) return;
  password_char_ = c;
  if (HandleAllocated()) SendMessage(Handle(), EM_SETPASSWORDCHAR, WPARAM(c), 0);
}

void TCustomEdit::SetTextHint(const std::string& hint) {
  if (hint == text_hint_) return;
  text_hint_ = hint;
  if (HandleAllocated()) SendMessage(Handle(), EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(text_hint_.c_str()));
}

void TCustomEdit::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  if (!HandleAllocated()) return;
  // The edit answers a change of its alignment bits on the spot.
  const LONG style = GetWindowLong(Handle(), GWL_STYLE);
  // Both alignment bits are cleared before the new one is set. ES_LEFT is zero, so left alignment
  // is just the cleared bits.
  SetWindowLong(Handle(), GWL_STYLE, (style & ~LONG(ES_CENTER | ES_RIGHT)) | LONG(AlignmentBits()));
  Invalidate();
}

void TCustomEdit::SetMaxLength(int length) {
  // A negative length becomes 0, which means no limit.
  if (length < 0) length = 0;
  max_length_ = length;
  if (HandleAllocated()) SendMessage(Handle(), EM_LIMITTEXT, WPARAM(max_length_), 0);
}

void TCustomEdit::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  if (HandleAllocated()) SendMessage(Handle(), EM_SETREADONLY, read_only ? TRUE : FALSE, 0);
}

void TCustomEdit::SetBorderStyle(TEditBorderStyle style) {
  if (style == border_style_) return;
  border_style_ = style;
  // The border bits are set only in CreateParams, so the window has to be created anew.
  RecreateWnd();
}

int TCustomEdit::SelStart() const {
  if (!HandleAllocated()) return 0;
  DWORD start = 0, end = 0;
  // The cast is needed because Handle() is not const. The HandleAllocated check above limits the
  // call to an existing window.
  SendMessage(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
              reinterpret_cast<LPARAM>(&end));
  return int(start);
}

int TCustomEdit::SelLength() const {
  if (!HandleAllocated()) return 0;
  DWORD start = 0, end = 0;
  SendMessage(const_cast<TCustomEdit*>(this)->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
              reinterpret_cast<LPARAM>(&end));
  return int(end) - int(start);
}

void TCustomEdit::SetSelStart(int start) {
  // Equal start and end put the caret at start with nothing selected.
  SendMessage(Handle(), EM_SETSEL, WPARAM(start), LPARAM(start));
}

void TCustomEdit::SetSelLength(int length) {
  const int start = SelStart();
  // Keeps the start and counts the length from it: start 3 with length 2 selects 3..5. A negative
  // length empties the selection.
  SendMessage(Handle(), EM_SETSEL, WPARAM(start), LPARAM(start + (length < 0 ? 0 : length)));
}

std::string TCustomEdit::SelText() const {
  const int start = SelStart();
  const int length = SelLength();
  if (length <= 0) return {};
  // Converted to UTF-32 so that start and length count code points. With the text "héllo", start 1
  // and length 3, the result is "éll". substr shortens a length that runs past the end.
  const std::u32string text = base::ToUtf32(Text());
  if (std::size_t(start) >= text.size()) return {};
  return base::ToUtf8(std::u32string_view(text).substr(std::size_t(start), std::size_t(length)));
}

void TCustomEdit::SelectAll() { SendMessage(Handle(), EM_SETSEL, 0, -1); }

bool TCustomEdit::Modified() const {
  return HandleAllocated() && SendMessage(const_cast<TCustomEdit*>(this)->Handle(), EM_GETMODIFY, 0, 0) != 0;
}

void TCustomEdit::SetModified(bool modified) {
  if (HandleAllocated()) SendMessage(Handle(), EM_SETMODIFY, modified ? TRUE : FALSE, 0);
}

void TCustomEdit::Change() {
  // No OnChange fires while the component is loading.
  if (ComponentState().Contains(csLoading)) return;
  if (OnChange) OnChange(this);
}

void TCustomEdit::Dispatch(TMessage& message) {
  if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == EN_CHANGE) {
    Change();
    return;
  }
  if (message.Msg == CM_CTL3DCHANGED) {
    // The border depends on Ctl3D only for bsSingle. Both of these messages stop here and are not
    // passed to TWinControl.
    if (border_style_ == TEditBorderStyle::bsSingle) RecreateWnd();
    return;
  }
  TWinControl::Dispatch(message);
}
