/*
 * Converts ImageValue records to and from their fixed-width text form. FormatImageValue writes the
 * four rectangle fields, then the fields of the value's syntax, each one prefixed by the syntax
 * character and zero-padded. ParseImageValue reads the same fields in the same order through
 * ReadField, which advances a shared position only on success. The two sides must keep the field
 * order and widths in step, or text written by one will not parse in the other.
 */
#include "tools/skinart/image_value.h"

#include <cstdio>

#include "platform/base/error.h"

namespace skinart {
namespace {

// The limit is 10 to the power of width, so width 4 allows 0 to 9999 and width 1 allows 0 to 9.
// Negative values are rejected because a sign has no room.
void AppendField(std::string& out, char prefix, int value, int width) {
  int limit = 1;
  for (int i = 0; i < width; ++i) limit *= 10;
  if (value < 0 || value >= limit)
    throw base::Error("image value field " + std::to_string(value) + " does not fit " + std::to_string(width) +
                      " digits");
  char buffer[16];
  // For example, prefix '^', value 7 and width 4 give "^0007".
  std::snprintf(buffer, sizeof buffer, "%c%0*d", prefix, width, value);
  out += buffer;
}

// Reads `width` digits at `pos` after the expected prefix character.
std::optional<int> ReadField(std::string_view text, std::size_t& pos, char prefix, int width) {
  // Fails before reading when the prefix and its digits would run past the end, so the digit loop
  // stays within the text.
  if (pos + 1 + std::size_t(width) > text.size() || text[pos] != prefix) return std::nullopt;
  int value = 0;
  for (int i = 1; i <= width; ++i) {
    const char c = text[pos + std::size_t(i)];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += 1 + std::size_t(width);
  return value;
}

}  // namespace

std::string FormatImageValue(const ImageValue& v) {
  std::string out;
  // Any syntax other than glyph or frame gets the texture prefix '~'.
  const char p = v.syntax == ImageSyntax::kGlyph ? '@' : v.syntax == ImageSyntax::kFrame ? '^' : '~';
  AppendField(out, p, v.r.left, 4);
  AppendField(out, p, v.r.top, 4);
  AppendField(out, p, v.r.right, 4);
  AppendField(out, p, v.r.bottom, 4);
  switch (v.syntax) {
    case ImageSyntax::kGlyph:
      AppendField(out, p, v.image_count, 1);
      AppendField(out, p, v.mask_type, 1);
      break;
    case ImageSyntax::kFrame:
      AppendField(out, p, v.wl, 4);
      AppendField(out, p, v.wt, 4);
      AppendField(out, p, v.wr, 4);
      AppendField(out, p, v.wb, 4);
      AppendField(out, p, v.image_count, 1);
      AppendField(out, p, v.mask_type, 1);
      AppendField(out, p, v.draw_mode, 1);
      AppendField(out, p, v.border_width, 1);
      break;
    case ImageSyntax::kTexture:
      // Textures put their two-digit draw mode before the mask digit. Glyphs and frames write the
      // mask after the image count.
      AppendField(out, p, v.draw_mode, 2);
      AppendField(out, p, v.mask_type, 1);
      break;
  }
  return out;
}

std::optional<ImageValue> ParseImageValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  ImageValue v;
  const char p = text[0];
  if (p == '@') v.syntax = ImageSyntax::kGlyph;
  else if (p == '^') v.syntax = ImageSyntax::kFrame;
  else if (p == '~') v.syntax = ImageSyntax::kTexture;
  else return std::nullopt;
  std::size_t pos = 0;
  int rect[4];
  // Every field must repeat the prefix of the first character, so "^" fields inside a glyph value
  // fail.
  for (int& c : rect) {
    const auto f = ReadField(text, pos, p, 4);
    if (!f) return std::nullopt;
    c = *f;
  }
  v.r = RECT{rect[0], rect[1], rect[2], rect[3]};
  auto next = [&](int width) { return ReadField(text, pos, p, width); };
  switch (v.syntax) {
    case ImageSyntax::kGlyph: {
      const auto n = next(1), m = next(1);
      if (!n || !m) return std::nullopt;
      v.image_count = *n;
      v.mask_type = *m;
      break;
    }
    case ImageSyntax::kFrame: {
      const auto wl = next(4), wt = next(4), wr = next(4), wb = next(4);
      const auto n = next(1), m = next(1), d = next(1), b = next(1);
      if (!wl || !wt || !wr || !wb || !n || !m || !d || !b) return std::nullopt;
      v.wl = *wl, v.wt = *wt, v.wr = *wr, v.wb = *wb;
      v.image_count = *n, v.mask_type = *m, v.draw_mode = *d, v.border_width = *b;
      break;
    }
    case ImageSyntax::kTexture: {
      const auto f = next(2);
      if (!f) return std::nullopt;
      v.draw_mode = *f;
      // The texture mask digit is optional when parsing, although FormatImageValue always writes
      // it. When it is absent, mask_type keeps its default of 0.
      if (pos < text.size()) {
        const auto m = next(1);
        if (!m) return std::nullopt;
        v.mask_type = *m;
      }
      break;
    }
  }
  // Trailing characters make the whole value invalid.
  if (pos != text.size()) return std::nullopt;
  return v;
}

}  // namespace skinart
