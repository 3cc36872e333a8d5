#pragma once
// The fixed-width image values of the options text that the builder writes and the checks read:
//   glyph   "@LLLL@TTTT@RRRR@BBBB@n@m"
//   frame   "^LLLL^TTTT^RRRR^BBBB^wlll^wttt^wrrr^wbbb^n^m^d^b"
//   texture "~LLLL~TTTT~RRRR~BBBB~ff~m"
// Rectangles are in master-bitmap pixels, right and bottom exclusive.
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/win32_types.h"

namespace skinart {

enum class ImageSyntax { kGlyph, kFrame, kTexture };

struct ImageValue {
  ImageSyntax syntax = ImageSyntax::kGlyph;
  RECT r{};
  int image_count = 1;  // state images side by side
  int mask_type = 0;    // 1: a grey mask of the same layout below the images
  int draw_mode = 0;    // frames: 1 stretch, 2 nothing in state 0, 4 centre; textures: fill mode
  int border_width = 0;
  int wl = 0, wt = 0, wr = 0, wb = 0;

  int CellWidth() const { return image_count > 0 ? r.Width() / image_count : 0; }
  int CellHeight() const { return r.Height() / (mask_type + 1); }
};

// Throws base::Error when a field does not fit its fixed width.
std::string FormatImageValue(const ImageValue& value);
// Exact fixed-width syntax only; anything else gives nothing.
std::optional<ImageValue> ParseImageValue(std::string_view text);

}  // namespace skinart
