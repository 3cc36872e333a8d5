#pragma once
// The image value syntaxes of the options file (values upper-cased before parsing):
//   "@LLLL@TTTT@RRRR@BBBB@n@m"                         glyph in the master bitmap
//   "^LLLL^TTTT^RRRR^BBBB^wlll^wttt^wrrr^wbbb^n^m^d^b"  nine-part frame in the master bitmap
//   "~LLLL~TTTT~RRRR~BBBB~ff[~m[~FILENAME]]"            texture in the master or in a file
//   "!FILE.EXT!n!m!type!WL!WT!WR!WB!drawmode"           external image, free-width fields
//   any value naming a ".BMP" or ".JPG" file             a tiled texture of the whole image
// The fixed-position syntaxes throw base::Error on a short or non-numeric field, which ends
// the skin load; the "!" syntax reads a missing or non-numeric field as 0.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/win32_types.h"
#include "skin/data/mask_data.h"

namespace skindata {

struct ImageValue {
  TacImgType ImgType = itisaBorder;
  RECT R{};  // meaningless for "!" and plain files: the whole image
  int ImageCount = 1;
  int MaskType = 0;
  int DrawMode = 0;
  int BorderWidth = 0;
  int WL = 0, WT = 0, WR = 0, WB = 0;
  std::string FileName;  // "!" and plain files, a texture's optional file; empty otherwise
  int FieldCount = 0;    // "!" only: the fields including the file name
};

ImageValue ParseGlyphValue(std::string_view value);
ImageValue ParseFrameValue(std::string_view value);
ImageValue ParseTextureValue(std::string_view value);
ImageValue ParseExternalValue(std::string_view value);
ImageValue PlainFileValue(std::string_view value);

// The text of the conversion error of a fixed-position field.
std::string InvalidIntegerText(std::string_view field);

// True for a value naming a plain ".BMP"/".JPG" texture (upper-cased value, no prefix).
bool IsPlainImageFile(std::string_view upper_value);

}  // namespace skindata
