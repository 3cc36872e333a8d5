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
  params.Style |= ES_AUTOHSCROLL | ES_LEFT;
  if (read_only_) params.Style |= ES_READONLY;
  if (border_style_ == TEditBorderStyle::bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomEdit::CreateHandleDone() {
  SendMessage(Handle(), EM_LIMITTEXT, WPARAM(max_length_), 0);
  SendMessage(Handle(), EM_SETREADONLY, read_only_ ? TRUE : FALSE, 0);
}

void TCustomEdit::SetMaxLength(int length) {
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
  RecreateWnd();
}

int TCustomEdit::SelStart() const {
  if (!HandleAllocated()) return 0;
  DWORD start = 0, end = 0;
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
  SendMessage(Handle(), EM_SETSEL, WPARAM(start), LPARAM(start));
}

void TCustomEdit::SetSelLength(int length) {
  const int start = SelStart();
  SendMessage(Handle(), EM_SETSEL, WPARAM(start), LPARAM(start + (length < 0 ? 0 : length)));
}

std::string TCustomEdit::SelText() const {
  const int start = SelStart();
  const int length = SelLength();
  if (length <= 0) return {};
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
  if (ComponentState().Contains(csLoading)) return;
  if (OnChange) OnChange(this);
}

void TCustomEdit::Dispatch(TMessage& message) {
  if (message.Msg == CN_COMMAND && HIWORD(message.WParam) == EN_CHANGE) {
    Change();
    return;
  }
  TWinControl::Dispatch(message);
}
