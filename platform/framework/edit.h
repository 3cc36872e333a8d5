#pragma once
// TEdit and TMemo over the native "Edit" class.
//
// A change of the text, typed or set, arrives as EN_CHANGE reflected to the control
// (CN_COMMAND) and raises OnChange. Positions and lengths count code points.
//
// The look follows the window's own means: BorderStyle bsSingle is a sunken client edge with
// Ctl3D and a one-pixel WS_BORDER without; PasswordChar masks the text (EM_SETPASSWORDCHAR);
// TextHint is the grey cue shown while the field is empty and unfocused (EM_SETCUEBANNER);
// Alignment places the text (ES_LEFT / ES_CENTER / ES_RIGHT), at once.
#include <memory>
#include <string>

#include "platform/framework/strings.h"
#include "platform/framework/win_control.h"

enum class TEditBorderStyle : std::uint8_t { bsNone, bsSingle };

class TCustomEdit : public TWinControl {
 public:
  explicit TCustomEdit(TComponent* owner);
  std::string_view ClassName() const override { return "TCustomEdit"; }

  // 0: no limit. Applies to typing; text set by the program is not cut.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length);
  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool read_only);
  // A sunken client edge (bsSingle, the default) or none.
  TEditBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TEditBorderStyle style);
  // 0: the text shows; otherwise each character shows as this one.
  char32_t PasswordChar() const { return password_char_; }
  void SetPasswordChar(char32_t c);
  const std::string& TextHint() const { return text_hint_; }
  void SetTextHint(const std::string& hint);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

  // The selection; 0 while the control has no window.
  int SelStart() const;
  void SetSelStart(int start);  // also empties the selection
  int SelLength() const;
  void SetSelLength(int length);
  std::string SelText() const;
  void SelectAll();
  void Clear() { SetText(std::string()); }
  bool Modified() const;
  void SetModified(bool modified);

  TNotifyEvent OnChange;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void Dispatch(TMessage& message) override;
  // Raises OnChange (not while loading).
  virtual void Change();

 private:
  DWORD AlignmentBits() const;

  int max_length_ = 0;
  bool read_only_ = false;
  TEditBorderStyle border_style_ = TEditBorderStyle::bsSingle;
  char32_t password_char_ = 0;
  std::string text_hint_;
  TAlignment alignment_ = taLeftJustify;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  std::string_view ClassName() const override { return "TEdit"; }
};
