#pragma once
// TLabel: text without a window, painted by its parent.
//
// The caption is drawn with DrawText: Alignment across, Layout down (tlCenter and tlBottom
// measure the text first), WordWrap breaking lines at the width, "&" marking an accelerator
// unless ShowAccelChar is off. Not Transparent: the rectangle is filled with Color (the
// parent's while ParentColor). Disabled: the classic embossed grey. AutoSize keeps the size
// equal to the text's after each change of caption, font or wrapping (a right-justified
// label keeps its right edge); with WordWrap only the height follows. The accelerator
// focuses FocusControl.
#include "platform/framework/graphic_control.h"

class TWinControl;

class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* owner);
  ~TCustomLabel() override;
  std::string_view ClassName() const override { return "TCustomLabel"; }

  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool value);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool value);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout layout);
  bool Transparent() const { return !ControlStyle().Contains(csOpaque); }
  void SetTransparent(bool value);
  bool ShowAccelChar() const { return show_accel_char_; }
  void SetShowAccelChar(bool value);
  TWinControl* FocusControl() const { return focus_control_; }
  void SetFocusControl(TWinControl* control);

  void Notification(TComponent* component, TOperation operation) override;
  void Loaded() override;

  // The DrawText flags the label paints with (alignment, wrapping, prefix).
  UINT DrawTextFlags() const;

 protected:
  void Paint() override;
  void Dispatch(TMessage& message) override;
  void AdjustSize() override;
  // Draws or measures (DT_CALCRECT) the caption in rect with the label's font.
  virtual void DoDrawText(HDC dc, RECT& rect, UINT flags);

 private:
  bool auto_size_ = true;
  bool word_wrap_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool show_accel_char_ = true;
  TWinControl* focus_control_ = nullptr;
  bool adjusting_ = false;
};

class TLabel : public TCustomLabel {
 public:
  explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
  std::string_view ClassName() const override { return "TLabel"; }
};
