#pragma once
// TEdit and TMemo over the native "Edit" class.
//
// A change of the text, typed or set, arrives as EN_CHANGE reflected to the control
// (CN_COMMAND) and raises OnChange. Positions and lengths count code points.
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
  int max_length_ = 0;
  bool read_only_ = false;
  TEditBorderStyle border_style_ = TEditBorderStyle::bsSingle;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  std::string_view ClassName() const override { return "TEdit"; }
};
