/*
 * Checks the picture decoders on files built in memory, so each test controls every byte. Bmp
 * assembles a BMP from a 14-byte file header, a 40-byte info header, a palette and rows.
 * EncodeJpeg produces a real JPEG through libjpeg. Well-formed files go straight to DecodeBmp,
 * while damaged ones go through DecodePicture with an extension. ErrorOf turns the thrown
 * base::Error into its message so tests compare exact texts. Decoded pictures are BGRA, opaque
 * unless a 32-bit file carries some non-zero alpha.
 */
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/error.h"
#include "skin/paint/picture_decoders.h"

namespace {

using base::Bgra;
using Bytes = std::vector<std::uint8_t>;

// Writes the low byte first, the little-endian order BMP headers use.
void Put16(Bytes& b, unsigned v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
}

// A BMP with a 40-byte header; `rows` are the stored rows (already padded), in file order.
Bytes Bmp(int width, int height, int bits, const Bytes& palette, const Bytes& rows, std::uint32_t compression = 0) {
  // The pixel data starts after both headers and the palette. The file-size field adds the row
  // bytes to that offset.
  Bytes b = {'B', 'M'};
  const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size());
  Put32(b, offset + std::uint32_t(rows.size()));
  Put32(b, 0);
  Put32(b, offset);
  Put32(b, 40);
  Put32(b, std::uint32_t(width));
  // A negative height is kept as its two's-complement bits and marks a top-down file, as the
  // 32-bit test uses.
  Put32(b, std::uint32_t(height));
  Put16(b, 1);
  Put16(b, unsigned(bits));
  Put32(b, compression);
  Put32(b, std::uint32_t(rows.size()));
  Put32(b, 2835);
  Put32(b, 2835);
  // Palette entries are 4 bytes each, so this is the number of colours.
  Put32(b, std::uint32_t(palette.size() / 4));
  Put32(b, 0);
  b.insert(b.end(), palette.begin(), palette.end());
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

// Returns the message of a thrown base::Error. "(no error)" means decoding succeeded, which makes
// any expected message fail to match.
std::string ErrorOf(const Bytes& bytes, const char* ext) {
  try {
    paint::DecodePicture(bytes, ext);
  } catch (const base::Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(DecodeBmp, TwentyFourBitBottomUpWithPadding) {
  // 2 x 2: each row 6 bytes + 2 of padding; the first stored row is the bottom one.
  const Bytes rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  const auto pic = paint::DecodeBmp(Bmp(2, 2, 24, {}, rows));
  // The first stored row lands at y = 1, the bottom of the picture.
  EXPECT_EQ(pic.At(0, 1), (Bgra{1, 2, 3, 255}));
  EXPECT_EQ(pic.At(1, 1), (Bgra{4, 5, 6, 255}));
  EXPECT_EQ(pic.At(0, 0), (Bgra{7, 8, 9, 255}));
  EXPECT_EQ(pic.At(1, 0), (Bgra{10, 11, 12, 255}));
}

TEST(DecodeBmp, ThirtyTwoBitTopDownKeepsAlphaUnlessAllZero) {
  const Bytes rows = {1, 2, 3, 40, 5, 6, 7, 0};
  // Height -2 makes the first stored row y = 0. Because one pixel has alpha 40, all alphas are
  // kept, including 0.
  auto pic = paint::DecodeBmp(Bmp(1, -2, 32, {}, rows));
  EXPECT_EQ(pic.At(0, 0), (Bgra{1, 2, 3, 40}));
  EXPECT_EQ(pic.At(0, 1), (Bgra{5, 6, 7, 0}));
  const Bytes padding_only = {1, 2, 3, 0, 5, 6, 7, 0};
  pic = paint::DecodeBmp(Bmp(1, -2, 32, {}, padding_only));
  // With every alpha 0, the alpha bytes are treated as padding and the pixels become opaque.
  EXPECT_EQ(pic.At(0, 1), (Bgra{5, 6, 7, 255}));
}

TEST(DecodeBmp, PalettesOfEightAndOneBit) {
  const Bytes palette = {10, 20, 30, 0, 40, 50, 60, 0};
  const Bytes rows8 = {1, 0, 7, 0};  // 3 pixels + 1 padding; index 7 is past the palette
  auto pic = paint::DecodeBmp(Bmp(3, 1, 8, palette, rows8));
  EXPECT_EQ(pic.At(0, 0), (Bgra{40, 50, 60, 255}));
  EXPECT_EQ(pic.At(1, 0), (Bgra{10, 20, 30, 255}));
  EXPECT_EQ(pic.At(2, 0), (Bgra{0, 0, 0, 255}));
  // Bits are read from the high end: 1, 0, 1 select palette entries 1 and 0 for the first two
  // pixels.
  const Bytes rows1 = {0b10100000, 0, 0, 0};
  pic = paint::DecodeBmp(Bmp(3, 1, 1, palette, rows1));
  EXPECT_EQ(pic.At(0, 0), (Bgra{40, 50, 60, 255}));
  EXPECT_EQ(pic.At(1, 0), (Bgra{10, 20, 30, 255}));
}

TEST(DecodeBmp, DamagedFilesAreRefused) {
  const std::string invalid = "Cannot load image. Invalid or unexpected BMP image format.";
  const Bytes rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  Bytes good = Bmp(2, 2, 24, {}, rows);
  Bytes truncated(good.begin(), good.end() - 3);
  EXPECT_EQ(ErrorOf(truncated, "bmp"), invalid);
  Bytes magic = good;
  magic[0] = 'X';
  EXPECT_EQ(ErrorOf(magic, "bmp"), invalid);
  Bytes offset = good;
  // Bytes 10..11 are the low half of the data-offset field, after 'BM', the size and the reserved
  // word. 0xFFFF points past the end.
  offset[10] = 0xFF;
  offset[11] = 0xFF;
  EXPECT_EQ(ErrorOf(offset, "bmp"), invalid);
  // A width of 100000 needs far more row bytes than the 16 stored.
  EXPECT_EQ(ErrorOf(Bmp(100000, 2, 24, {}, rows), "bmp"), invalid);
  EXPECT_EQ(ErrorOf(Bmp(0, 2, 24, {}, rows), "bmp"), invalid);
  EXPECT_EQ(ErrorOf(Bmp(1, int(0x80000000u), 24, {}, rows), "bmp"), invalid);
  EXPECT_EQ(ErrorOf(Bytes(good.begin(), good.begin() + 20), "bmp"), invalid);
  // Compression 1 with 8 bits and an uncompressed 16-bit file are both valid but refused with a
  // different message.
  EXPECT_EQ(ErrorOf(Bmp(2, 2, 8, {}, rows, 1), "bmp"), "Cannot load image. This kind of BMP image is not supported.");
  EXPECT_EQ(ErrorOf(Bmp(2, 2, 16, {}, rows), "bmp"), "Cannot load image. This kind of BMP image is not supported.");
}

// rgb holds width * 3 bytes per row, top row first. libjpeg writes into a buffer it allocates,
// which is copied out and then released with std::free after the compressor is destroyed.
Bytes EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb) {
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(width);
  c.image_height = JDIMENSION(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + std::size_t(c.next_scanline) * std::size_t(width) * 3);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

TEST(DecodeJpeg, DecodesToOpaqueBgra) {
  std::vector<std::uint8_t> rgb(16 * 8 * 3);
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgb[i] = 200;
    rgb[i + 1] = 100;
    rgb[i + 2] = 30;
  }
  // The extension is passed in upper case.
  const auto pic = paint::DecodePicture(EncodeJpeg(16, 8, rgb), "JPEG");
  ASSERT_EQ(pic.width(), 16);
  ASSERT_EQ(pic.height(), 8);
  const Bgra p = pic.At(5, 5);
  // JPEG is lossy, so a solid colour is only expected back within 3 per channel.
  EXPECT_NEAR(p.r, 200, 3);
  EXPECT_NEAR(p.g, 100, 3);
  EXPECT_NEAR(p.b, 30, 3);
  EXPECT_EQ(p.a, 255);
}

TEST(DecodeJpeg, HugeDeclaredSizeIsRefusedBeforeDecoding) {
  Bytes jpeg = EncodeJpeg(8, 8, std::vector<std::uint8_t>(8 * 8 * 3, 128));
  // Scans for the start-of-frame marker. The height and width that follow are big-endian 16-bit
  // values.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // start of frame: length, precision, height, width
      jpeg[i + 5] = jpeg[i + 7] = 0xF0;  // 61440 x 61440: within what libjpeg reads
      jpeg[i + 6] = jpeg[i + 8] = 0x00;
      break;
    }
  EXPECT_EQ(ErrorOf(jpeg, "jpg"), "Cannot load image. JPEG error: picture too large");
}

TEST(DecodeJpeg, GarbageIsAnErrorNotAnExit) {
  // rfind from position 0 only matches at the start, so each message must begin with the given
  // prefix. An empty input is refused before any JPEG-specific text.
  EXPECT_EQ(ErrorOf({}, "jpg").rfind("Cannot load image.", 0), 0u);
  EXPECT_EQ(ErrorOf({0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}, "jpg").rfind("Cannot load image. JPEG error: ", 0), 0u);
  EXPECT_EQ(ErrorOf({'h', 'e', 'l', 'l', 'o'}, "jpeg").rfind("Cannot load image. JPEG error: ", 0), 0u);
}

}  // namespace
