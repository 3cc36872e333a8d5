// The BMP file header in front of a device-independent bitmap (dib.cpp reads the rest). The
// offset of the pixels comes from the file and is checked against it before use.
#include "platform/codecs/bmp_decoder.h"

#include "platform/base/error.h"
#include "platform/codecs/byte_reader.h"
#include "platform/codecs/dib.h"

namespace codecs {
namespace {

constexpr char kInvalidBmp[] = "Cannot load image. Invalid or unexpected BMP image format.";
constexpr char kUnsupportedBmp[] = "Cannot load image. This kind of BMP image is not supported.";

}  // namespace

base::Surface32 DecodeBmp(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes, kInvalidBmp);
  if (in.U8() != 'B' || in.U8() != 'M') in.Fail();
  in.Skip(8);  // file size (often wrong in the wild) and two reserved words
  const std::uint32_t data_offset = in.U32le();
  const dib::Layout layout = dib::ReadHeader(in, kUnsupportedBmp);
  if (data_offset > bytes.size()) in.Fail();
  base::Surface32 picture =
      dib::DecodeRows(layout, layout.height, bytes.subspan(data_offset), kInvalidBmp, kUnsupportedBmp);
  // A fourth byte that is 0 everywhere is padding, not transparency.
  if (layout.bits == 32 && dib::AlphaAllZero(picture)) dib::MakeOpaque(picture);
  return picture;
}

}  // namespace codecs
