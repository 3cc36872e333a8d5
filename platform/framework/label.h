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
//
// EllipsisPosition (only while AutoSize is off): text too long for the label is cut with "..."
// at its end, at the end of a word, or in the middle of a path (DT_END_ELLIPSIS,
// DT_WORD_ELLIPSIS, DT_PATH_ELLIPSIS). A word-wrapped label instead drops whole words from its
// end, adding "...", until the text fits the height; text with no word left to drop is drawn
// as it is, clipped.
#include <string>

#include "platform/framework/graphic_control.h"

class TWinControl;

enum class TEllipsisPosition : std::uint8_t { epNone, epPathEllipsis, epEndEllipsis, epWordEllipsis };
inline constexpr TEllipsisPosition epNone = TEllipsisPosition::epNone;
inline constexpr TEllipsisPosition epPathEllipsis = TEllipsisPosition::epPathEllipsis;
inline constexpr TEllipsisPosition epEndEllipsis = TEllipsisPosition::epEndEllipsis;
inline constexpr TEllipsisPosition epWordEllipsis = TEllipsisPosition::epWordEllipsis;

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
  TEllipsisPosition EllipsisPosition() const { return ellipsis_; }
  void SetEllipsisPosition(TEllipsisPosition position);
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
  // The caption as a word-wrapped label with an ellipsis draws it in rect: words dropped from
  // the end, "..." added, until it fits the height (or no word is left to drop).
  std::string FittedWrappedText(HDC dc, const RECT& rect, UINT flags);

 private:
  bool auto_size_ = true;
  bool word_wrap_ = false;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool show_accel_char_ = true;
  TEllipsisPosition ellipsis_ = epNone;
  TWinControl* focus_control_ = nullptr;
  bool adjusting_ = false;
};

class TLabel : public TCustomLabel {
 public:
  explicit TLabel(TComponent* owner) : TCustomLabel(owner) {}
  std::string_view ClassName() const override { return "TLabel"; }
};
