/*
 * Turns the image value syntaxes into ImageValue. The fixed-position parsers cut fields by 1-based
 * character positions and throw base::Error through FixedInt on any short, empty, space-led or
 * non-numeric field. The '!' parser splits the value at each '!' and reads missing or bad fields
 * as 0.
 */
#include "skin/data/mask_values.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/base/error.h"
#include "skin/data/ini_file.h"

namespace skindata {
namespace {

// Characters at 1-based positions first..last; a value too short gives the part that exists
// (possibly nothing), which then fails to convert.
std::string_view Field(std::string_view value, std::size_t first, std::size_t last) {
  // For positions 22..22 a 22-character value gives its last character and a 21-character value
  // gives an empty view; a range that runs past the end is cut short.
  if (first > value.size()) return {};
  return value.substr(first - 1, std::min(last, value.size()) - (first - 1));
}

int FixedInt(std::string_view value, std::size_t first, std::size_t last) {
  const std::string_view field = Field(value, first, last);
  const auto n = ParseIniInteger(field);
  // Empty and space-led fields are refused whatever ParseIniInteger returns, so each number must
  // begin at its exact position.
  if (!n || field.empty() || field.front() == ' ') throw base::Error(InvalidIntegerText(field));
  return *n;
}

// Never throws: an empty or non-numeric field gives 0.
int FreeInt(std::string_view field) {
  const auto n = ParseIniInteger(field);
  return n ? *n : 0;
}

// Yields one part more than there are separators: an empty value gives one empty part, and
// adjacent separators give empty parts between them.
std::vector<std::string_view> Split(std::string_view value, char separator) {
  std::vector<std::string_view> parts;
  std::size_t pos = 0;
  while (true) {
    const std::size_t end = value.find(separator, pos);
    parts.push_back(value.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
    if (end == std::string_view::npos) return parts;
    pos = end + 1;
  }
}

// The four 4-digit numbers sit after the prefix character and each separator, at positions 2-5,
// 7-10, 12-15 and 17-20.
RECT FixedRect(std::string_view value) {
  return RECT{FixedInt(value, 2, 5), FixedInt(value, 7, 10), FixedInt(value, 12, 15),
              FixedInt(value, 17, 20)};
}

}  // namespace

std::string InvalidIntegerText(std::string_view field) {
  return "'" + std::string(field) + "' is not a valid integer value";
}

ImageValue ParseGlyphValue(std::string_view value) {
  ImageValue v;
  v.ImgType = itisaGlyph;
  v.R = FixedRect(value);
  v.ImageCount = FixedInt(value, 22, 22);
  v.MaskType = FixedInt(value, 24, 24);
  return v;
}

ImageValue ParseFrameValue(std::string_view value) {
  ImageValue v;
  v.ImgType = itisaBorder;
  v.R = FixedRect(value);
  v.WL = FixedInt(value, 22, 25);
  v.WT = FixedInt(value, 27, 30);
  v.WR = FixedInt(value, 32, 35);
  v.WB = FixedInt(value, 37, 40);
  v.ImageCount = FixedInt(value, 42, 42);
  v.MaskType = FixedInt(value, 44, 44);
  v.DrawMode = FixedInt(value, 46, 46);
  v.BorderWidth = FixedInt(value, 48, 48);
  return v;
}

ImageValue ParseTextureValue(std::string_view value) {
  ImageValue v;
  v.ImgType = itisaTexture;
  v.R = FixedRect(value);
  // The fill mode is two digits at positions 22-23; the mask type is read only from a value of 25
  // characters or more.
  v.DrawMode = FixedInt(value, 22, 23);
  v.MaskType = value.size() >= 25 ? FixedInt(value, 25, 25) : 0;
  v.ImageCount = 1;
  // A split of "~LLLL~TTTT~RRRR~BBBB~ff~m~FILE" gives "", LLLL, TTTT, RRRR, BBBB, ff, m, FILE, so
  // the file name is part 7.
  if (value.size() > 26) {
    const auto parts = Split(value, '~');
    if (parts.size() > 7) v.FileName = std::string(parts[7]);
  }
  return v;
}

ImageValue ParseExternalValue(std::string_view value) {
  ImageValue v;
  const auto parts = Split(value, '!');  // parts[0] is the text before the first "!"
  // "!A.BMP!3!1" splits into "", A.BMP, 3 and 1, so FieldCount is 3.
  v.FieldCount = int(parts.size()) - 1;
  const auto field = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string_view(); };
  v.FileName = std::string(field(1));
  v.ImageCount = FreeInt(field(2));
  v.MaskType = FreeInt(field(3));
  // The image type is clamped to 0..4, so any number maps to a TacImgType.
  v.ImgType = TacImgType(std::clamp(FreeInt(field(4)), 0, 4));
  v.WL = FreeInt(field(5));
  v.WT = FreeInt(field(6));
  v.WR = FreeInt(field(7));
  v.WB = FreeInt(field(8));
  // The draw mode is read only when the value has 9 or more fields.
  v.DrawMode = v.FieldCount >= 9 ? FreeInt(field(9)) : 0;
  return v;
}

ImageValue PlainFileValue(std::string_view value) {
  ImageValue v;
  v.ImgType = itisaTexture;
  v.FileName = std::string(value);
  v.FieldCount = 1;
  return v;
}

// The extension is matched anywhere in the value, not only at its end.
bool IsPlainImageFile(std::string_view upper_value) {
  return upper_value.find(".JPG") != std::string_view::npos ||
         upper_value.find(".BMP") != std::string_view::npos;
}

}  // namespace skindata
