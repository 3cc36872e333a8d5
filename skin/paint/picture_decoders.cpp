/*
 * Turns picture bytes or a picture file into a 32-bit surface by choosing a decoder from the file
 * extension. LoadPictureFile takes the extension from the path, reads the whole file into memory
 * and passes both to DecodePicture, which calls the PNG, BMP or JPEG decoder.
 */
#include "skin/paint/picture_decoders.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "platform/codecs/bmp_decoder.h"
#include "platform/codecs/jpeg_decoder.h"

namespace paint {

base::Surface32 DecodePicture(std::span<const std::uint8_t> bytes, std::string_view extension) {
  if (!extension.empty() && extension.front() == '.') extension.remove_prefix(1);
  const std::string ext = base::AsciiLower(extension);
  if (ext == "png") return DecodePng(bytes);
  if (ext == "bmp") return codecs::DecodeBmp(bytes);
  if (ext == "jpg" || ext == "jpeg") return codecs::DecodeJpeg(bytes);
  throw base::Error("Unknown picture file extension (." + ext + ")");
}

base::Surface32 LoadPictureFile(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // Only a dot after the last slash counts, so "dir.v/file" gives an empty extension, which
  // DecodePicture rejects as "(.)".
  const std::string extension =
      dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot + 1);
  std::ifstream file(path, std::ios::binary);
  if (!file) throw base::Error("Cannot open file \"" + path + "\".");
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Reading to the end of the file sets eof and fail, so only bad() marks a real read error.
  if (file.bad()) throw base::Error("Cannot read file \"" + path + "\".");
  return DecodePicture(bytes, extension);
}

}  // namespace paint
