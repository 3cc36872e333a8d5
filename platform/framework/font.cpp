/*
 * TFont keeps its properties and a cached HFONT. Each setter that changes face, height, style or
 * character set drops the handle and raises Changed. Handle then builds a new one from ToLogFont
 * on its next call. A colour change only raises Changed, because the colour is not part of the
 * handle.
 */
#include "platform/framework/font.h"

#include <algorithm>
#include <cstring>

namespace {

// Points and pixels at 96 pixels per inch, rounded half away from zero.
int PointsToPixels(int points) { return (points * 96 + (points >= 0 ? 36 : -36)) / 72; }
// Example: PointsToPixels(8) = (768 + 36) / 72 = 11, and PixelsToPoints(-11) = (-792 - 48) / 96 =
// -8, so Size and Height map 8 points to -11 and back.
int PixelsToPoints(int pixels) { return (pixels * 72 + (pixels >= 0 ? 48 : -48)) / 96; }

}  // namespace

TFont::~TFont() { ReleaseHandle(); }

// The handle is nulled after deleting, so the destructor or a later change never deletes it twice.
void TFont::ReleaseHandle() {
  if (handle_ != nullptr) DeleteObject(handle_);
  handle_ = nullptr;
}

void TFont::Change() {
  ReleaseHandle();
  Changed();
}

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Change();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Change();
}

int TFont::Size() const { return -PixelsToPoints(height_); }

void TFont::SetSize(int points) { SetHeight(-PointsToPixels(points)); }

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();  // the colour is not part of the HFONT
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Change();
}

void TFont::SetCharset(TFontCharset charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Change();
}

bool TFont::SameAs(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ && style_ == other.style_ &&
         charset_ == other.charset_;
}

void TFont::Assign(const TFont& other) {
  // Assigning the font to itself, or from an equal font, returns early and raises no change.
  if (&other == this || SameAs(other)) return;
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  charset_ = other.charset_;
  Change();
}

LOGFONT TFont::ToLogFont() const {
  LOGFONT lf;
  lf.lfHeight = height_;
  lf.lfWeight = style_.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = style_.Contains(fsItalic) ? 1 : 0;
  lf.lfUnderline = style_.Contains(fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = style_.Contains(fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = charset_;
  lf.lfQuality = DEFAULT_QUALITY;
  // A name longer than the field is cut at a whole UTF-8 sequence.
  std::size_t n = std::min(name_.size(), std::size_t(LF_FACESIZE - 1));
  while (n > 0 && n < name_.size() && (static_cast<unsigned char>(name_[n]) & 0xC0) == 0x80) --n;
  // n is at most LF_FACESIZE - 1, so the terminator always fits.
  std::memcpy(lf.lfFaceName, name_.data(), n);
  lf.lfFaceName[n] = '\0';
  return lf;
}

HFONT TFont::Handle() {
  // If CreateFontIndirect fails, handle_ stays null and the next call tries again.
  if (handle_ == nullptr) {
    const LOGFONT lf = ToLogFont();
    handle_ = CreateFontIndirect(&lf);
  }
  return handle_;
}
