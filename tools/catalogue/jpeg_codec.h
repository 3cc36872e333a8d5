#pragma once
// JPEG through libjpeg-turbo: encoding the sample's pictures at a fixed quality, and a full
// decode that tells whether a photograph file is readable.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/catalogue/photo_painter.h"

namespace catalogue_tool {

inline constexpr int kJpegQuality = 85;

std::vector<std::uint8_t> EncodeJpeg(const Picture& picture, int quality = kJpegQuality);

struct JpegCheck {
  bool ok = false;
  int width = 0;
  int height = 0;
  std::string error;  // the decoder's message when not ok
};
// Decodes every scan line; never reads outside `bytes`.
JpegCheck CheckJpeg(std::span<const std::uint8_t> bytes);

}  // namespace catalogue_tool
