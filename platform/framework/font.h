#pragma once
// TFont: a font description (face, size, colour, style, character set) realised lazily as an
// HFONT of the drawing layer. Sizes are for 96 pixels per inch: Height < 0 is the character
// height in pixels (the layout's "Tahoma" -11, -19 ...), Size is in points, and each is derived
// from the other (Size = -Height * 72 / 96 rounded; Height = -(Size * 96 / 72) rounded).
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/framework/graphics.h"

enum class TFontStyle : std::uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
inline constexpr TFontStyle fsBold = TFontStyle::fsBold;
inline constexpr TFontStyle fsItalic = TFontStyle::fsItalic;
inline constexpr TFontStyle fsUnderline = TFontStyle::fsUnderline;
inline constexpr TFontStyle fsStrikeOut = TFontStyle::fsStrikeOut;

// A set of font styles: TFontStyles{fsBold, fsUnderline}.
class TFontStyles {
 public:
  constexpr TFontStyles() = default;
  constexpr TFontStyles(std::initializer_list<TFontStyle> styles) {
    for (TFontStyle s : styles) bits_ |= Bit(s);
  }
  constexpr bool Contains(TFontStyle s) const { return (bits_ & Bit(s)) != 0; }
  constexpr TFontStyles& Include(TFontStyle s) {
    bits_ |= Bit(s);
    return *this;
  }
  constexpr TFontStyles& Exclude(TFontStyle s) {
    bits_ &= std::uint8_t(~Bit(s));
    return *this;
  }
  constexpr bool Empty() const { return bits_ == 0; }
  friend constexpr bool operator==(TFontStyles, TFontStyles) = default;

 private:
  static constexpr std::uint8_t Bit(TFontStyle s) { return std::uint8_t(1u << unsigned(s)); }
  std::uint8_t bits_ = 0;
};

using TFontCharset = BYTE;

class TFont : public TGraphicsObject {
 public:
  // "Tahoma", height -11 (8 points), clWindowText, no style, DEFAULT_CHARSET.
  TFont() = default;
  ~TFont() override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int points);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TFontCharset Charset() const { return charset_; }
  void SetCharset(TFontCharset charset);

  // Copies every property and fires OnChange once (not at all when nothing differs).
  void Assign(const TFont& other);
  // True when every property equals the other font's.
  bool SameAs(const TFont& other) const;

  // The HFONT for the current properties, created on first use and kept until a property
  // changes. The font owns it; callers select it and never delete it.
  HFONT Handle();
  LOGFONT ToLogFont() const;

 private:
  void ReleaseHandle();
  void Change();

  std::string name_ = "Tahoma";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontCharset charset_ = DEFAULT_CHARSET;
  HFONT handle_ = nullptr;
};
