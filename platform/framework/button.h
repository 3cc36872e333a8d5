#pragma once
// TButton and TBitBtn over the native "Button" window class.
//
// A click (BN_CLICKED, reflected as CN_COMMAND) raises OnClick. Default buttons click on Enter
// and Cancel buttons on Escape when the focused control does not take the key; a button's
// accelerator ("&") clicks it. TBitBtn draws its own face (owner-drawn, CN_DRAWITEM): the
// classic raised button with an optional Glyph placed by Layout, Margin and Spacing, and the
// caption, which may hold line breaks.
//
// ModalResult: a click of a button with a result other than mrNone hands it to the parent form
// (CM_MODALRESULT, wParam = the result) before OnClick; the form decides what it means.
//
// TBitBtn's Glyph may hold NumGlyphs images side by side (1 to 4): up, disabled, pressed and
// stay-down, each Width / NumGlyphs wide; a state without its own image shows the up image.
// A glyph whose width is 2 to 4 times its height sets NumGlyphs to that ratio when assigned.
// Kind picks a standard button: its caption, its ModalResult, and Default (bkOK, bkYes) or
// Cancel (bkCancel, bkNo); bkClose closes the form on a click. Kind reads bkCustom again once
// any of those is changed away from the kind's.
#include <memory>
#include <string>

#include "platform/framework/modal_result.h"
#include "platform/framework/win_control.h"

class TBitmap;

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  std::string_view ClassName() const override { return "TButton"; }

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult result) { modal_result_ = result; }

  void Click() override;
  // True while Enter clicks this button: it has the focus, or it is the default button and no
  // other button has the focus.
  bool Active() const { return active_; }

 protected:
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;

 private:
  void SetActive(bool active);

  bool default_ = false;
  bool cancel_ = false;
  bool active_ = false;
  TModalResult modal_result_ = mrNone;
};

enum class TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
inline constexpr TButtonLayout blGlyphLeft = TButtonLayout::blGlyphLeft;
inline constexpr TButtonLayout blGlyphRight = TButtonLayout::blGlyphRight;
inline constexpr TButtonLayout blGlyphTop = TButtonLayout::blGlyphTop;
inline constexpr TButtonLayout blGlyphBottom = TButtonLayout::blGlyphBottom;

enum class TBitBtnKind : std::uint8_t { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
inline constexpr TBitBtnKind bkCustom = TBitBtnKind::bkCustom;
inline constexpr TBitBtnKind bkOK = TBitBtnKind::bkOK;
inline constexpr TBitBtnKind bkCancel = TBitBtnKind::bkCancel;
inline constexpr TBitBtnKind bkHelp = TBitBtnKind::bkHelp;
inline constexpr TBitBtnKind bkYes = TBitBtnKind::bkYes;
inline constexpr TBitBtnKind bkNo = TBitBtnKind::bkNo;
inline constexpr TBitBtnKind bkClose = TBitBtnKind::bkClose;
inline constexpr TBitBtnKind bkAbort = TBitBtnKind::bkAbort;
inline constexpr TBitBtnKind bkRetry = TBitBtnKind::bkRetry;
inline constexpr TBitBtnKind bkIgnore = TBitBtnKind::bkIgnore;
inline constexpr TBitBtnKind bkAll = TBitBtnKind::bkAll;

// A kind's standard caption and result.
std::string BitBtnCaption(TBitBtnKind kind);
TModalResult BitBtnModalResult(TBitBtnKind kind);

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner);
  ~TBitBtn() override;
  std::string_view ClassName() const override { return "TBitBtn"; }

  // Empty until set; an empty glyph leaves the caption alone on the face.
  TBitmap& Glyph();
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout layout);
  // Pixels between the edge and the glyph (-1: glyph and caption centred together).
  int Margin() const { return margin_; }
  void SetMargin(int margin);
  // Pixels between the glyph and the caption.
  int Spacing() const { return spacing_; }
  void SetSpacing(int spacing);
  int NumGlyphs() const { return num_glyphs_; }
  void SetNumGlyphs(int count);  // clamped to 1..4
  TBitBtnKind Kind() const;
  void SetKind(TBitBtnKind kind);
  void Click() override;
  // Which of the glyph's images a face in this state shows (0 up, 1 disabled, 2 pressed).
  int GlyphIndex(bool enabled, bool pressed) const;

 protected:
  void CreateParams(TCreateParams& params) override;
  void Dispatch(TMessage& message) override;
  // Paints the face into the item's DC.
  virtual void DrawItem(const DRAWITEMSTRUCT& item);

 private:
  std::unique_ptr<TBitmap> glyph_;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  int num_glyphs_ = 1;
  mutable TBitBtnKind kind_ = bkCustom;
  bool setting_kind_ = false;
};
