#pragma once
// TButton and TBitBtn over the native "Button" window class.
//
// A click (BN_CLICKED, reflected as CN_COMMAND) raises OnClick. Default buttons click on Enter
// and Cancel buttons on Escape when the focused control does not take the key; a button's
// accelerator ("&") clicks it. TBitBtn draws its own face (owner-drawn, CN_DRAWITEM): the
// classic raised button with an optional Glyph placed by Layout, Margin and Spacing, and the
// caption, which may hold line breaks.
#include <memory>

#include "platform/framework/win_control.h"

class TBitmap;

enum class TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  std::string_view ClassName() const override { return "TButton"; }

  bool Default() const { return default_; }
  void SetDefault(bool value);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool value) { cancel_ = value; }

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
};

enum class TButtonLayout : std::uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
inline constexpr TButtonLayout blGlyphLeft = TButtonLayout::blGlyphLeft;
inline constexpr TButtonLayout blGlyphRight = TButtonLayout::blGlyphRight;
inline constexpr TButtonLayout blGlyphTop = TButtonLayout::blGlyphTop;
inline constexpr TButtonLayout blGlyphBottom = TButtonLayout::blGlyphBottom;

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
};
