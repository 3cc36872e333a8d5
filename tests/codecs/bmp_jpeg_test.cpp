/*
 * Tests the BMP and JPEG decoders on files assembled in memory. Bmp writes a 14-byte file header,
 * a 40-byte info header, the palette and the stored rows. ErrorOf turns a thrown base::Error into
 * its message, so refusals are compared by exact text. Pixels are read as Bgra through At(x, y),
 * with y 0 as the top row. JPEG input comes from a test encoder, plus a helper that rewrites the
 * declared size.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/error.h"
#include "platform/codecs/bmp_decoder.h"
#include "platform/codecs/jpeg_decoder.h"
#include "tests/codecs/picture_bytes.h"
#include "tests/framework_gfx/test_files.h"

namespace {

using base::Bgra;
using codectest::Bytes;
using codectest::Put32;

// A BMP with a 40-byte header; `rows` are the stored rows (already padded), in file order.
Bytes Bmp(int width, int height, int bits, const Bytes& palette, const Bytes& rows, std::uint32_t compression = 0) {
  Bytes b = {'B', 'M'};
  // Pixel data starts after both headers and the palette; a two-entry palette of 8 bytes puts it
  // at 14 + 40 + 8 = 62.
  const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size());
  // The file-size field is the data offset plus the stored rows, which is exactly the length of
  // the returned bytes.
  Put32(b, offset + std::uint32_t(rows.size()));
  Put32(b, 0);
  Put32(b, offset);
  // The palette entry count is its byte length divided by 4, and the image size field is the byte
  // count of the stored rows.
  codectest::Append(b, codectest::InfoHeader(width, height, bits, std::uint32_t(palette.size() / 4),
                                             std::uint32_t(rows.size()), compression));
  codectest::Append(b, palette);
  codectest::Append(b, rows);
  return b;
}

// "bmp" picks DecodeBmp and any other extension picks DecodeJpeg. A decode that throws nothing
// yields "(no error)", which never matches an expected message.
std::string ErrorOf(const Bytes& bytes, std::string_view ext) {
  try {
    if (ext == "bmp") codecs::DecodeBmp(bytes);
    else codecs::DecodeJpeg(bytes);
  } catch (const base::Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(DecodeBmp, TwentyFourBitBottomUpWithPadding) {
  // 2 x 2: each row 6 bytes + 2 of padding; the first stored row is the bottom one.
  const Bytes rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  const auto pic = codecs::DecodeBmp(Bmp(2, 2, 24, {}, rows));
  // A positive height means bottom-up storage, so the first stored pixel, bytes 1, 2, 3, lands at
  // (0, 1).
  EXPECT_EQ(pic.At(0, 1), (Bgra{1, 2, 3, 255}));
  EXPECT_EQ(pic.At(1, 1), (Bgra{4, 5, 6, 255}));
  EXPECT_EQ(pic.At(0, 0), (Bgra{7, 8, 9, 255}));
  EXPECT_EQ(pic.At(1, 0), (Bgra{10, 11, 12, 255}));
}

TEST(DecodeBmp, ThirtyTwoBitTopDownKeepsAlphaUnlessAllZero) {
  const Bytes rows = {1, 2, 3, 40, 5, 6, 7, 0};
  // A height of -2 means top-down storage, so the first stored row is y 0. Stored alpha is kept as
  // long as some pixel has a non-zero alpha.
  auto pic = codecs::DecodeBmp(Bmp(1, -2, 32, {}, rows));
  EXPECT_EQ(pic.At(0, 0), (Bgra{1, 2, 3, 40}));
  EXPECT_EQ(pic.At(0, 1), (Bgra{5, 6, 7, 0}));
  const Bytes padding_only = {1, 2, 3, 0, 5, 6, 7, 0};
  // When every alpha byte is zero, the decoder treats them as padding and makes the pixels opaque.
  pic = codecs::DecodeBmp(Bmp(1, -2, 32, {}, padding_only));
  EXPECT_EQ(pic.At(0, 1), (Bgra{5, 6, 7, 255}));
}

TEST(DecodeBmp, PalettesOfEightAndOneBit) {
  const Bytes palette = {10, 20, 30, 0, 40, 50, 60, 0};
  // The palette has two entries, so index 1 gives the second colour. Index 7 falls outside it and
  // decodes as opaque black.
  const Bytes rows8 = {1, 0, 7, 0};  // 3 pixels + 1 padding; index 7 is past the palette
  auto pic = codecs::DecodeBmp(Bmp(3, 1, 8, palette, rows8));
  EXPECT_EQ(pic.At(0, 0), (Bgra{40, 50, 60, 255}));
  EXPECT_EQ(pic.At(1, 0), (Bgra{10, 20, 30, 255}));
  EXPECT_EQ(pic.At(2, 0), (Bgra{0, 0, 0, 255}));
  // At 1 bit, pixels are read from the most significant bit first: 0b101 gives indexes 1, 0, 1.
  const Bytes rows1 = {0b10100000, 0, 0, 0};
  pic = codecs::DecodeBmp(Bmp(3, 1, 1, palette, rows1));
  EXPECT_EQ(pic.At(0, 0), (Bgra{40, 50, 60, 255}));
  EXPECT_EQ(pic.At(1, 0), (Bgra{10, 20, 30, 255}));
}

TEST(DecodeBmp, DamagedFilesAreRefused) {
  const std::string invalid = "Cannot load image. Invalid or unexpected BMP image format.";
  const Bytes rows = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  Bytes good = Bmp(2, 2, 24, {}, rows);
  // Cutting 3 bytes leaves the last stored row short.
  Bytes truncated(good.begin(), good.end() - 3);
  EXPECT_EQ(ErrorOf(truncated, "bmp"), invalid);
  Bytes magic = good;
  magic[0] = 'X';
  EXPECT_EQ(ErrorOf(magic, "bmp"), invalid);
  Bytes offset = good;
  // Bytes 10 and 11 are the low half of the pixel-data offset; setting them to 0xFF points it far
  // past the file's end.
  offset[10] = 0xFF;
  offset[11] = 0xFF;
  EXPECT_EQ(ErrorOf(offset, "bmp"), invalid);
  EXPECT_EQ(ErrorOf(Bmp(100000, 2, 24, {}, rows), "bmp"), invalid);
  EXPECT_EQ(ErrorOf(Bmp(0, 2, 24, {}, rows), "bmp"), invalid);
  // This height is INT_MIN, whose magnitude cannot be held in an int.
  EXPECT_EQ(ErrorOf(Bmp(1, int(0x80000000u), 24, {}, rows), "bmp"), invalid);
  // The first 20 bytes hold the file header and only part of the info header.
  EXPECT_EQ(ErrorOf(Bytes(good.begin(), good.begin() + 20), "bmp"), invalid);
  // Compression 1 and 16 bits per pixel are well-formed but get the separate "not supported"
  // message.
  EXPECT_EQ(ErrorOf(Bmp(2, 2, 8, {}, rows, 1), "bmp"), "Cannot load image. This kind of BMP image is not supported.");
  EXPECT_EQ(ErrorOf(Bmp(2, 2, 16, {}, rows), "bmp"), "Cannot load image. This kind of BMP image is not supported.");
}

TEST(DecodeJpeg, DecodesToOpaqueBgra) {
  // Pixel (x, y) of the gradient is RGB(x * 255 / 16, y * 255 / 8, 128).
  const auto pic = codecs::DecodeJpeg(fwtest::EncodeGradientJpeg(16, 8));
  ASSERT_EQ(pic.width(), 16);
  ASSERT_EQ(pic.height(), 8);
  const Bgra p = pic.At(5, 5);
  // At (5, 5): red is 5 * 255 / 16 = 79 and green is 5 * 255 / 8 = 159. The tolerance of 6 allows
  // for JPEG loss.
  EXPECT_NEAR(p.r, 5 * 255 / 16, 6);
  EXPECT_NEAR(p.g, 5 * 255 / 8, 6);
  EXPECT_NEAR(p.b, 128, 6);
  EXPECT_EQ(p.a, 255);
}

TEST(DecodeJpeg, HugeDeclaredSizeIsRefusedBeforeDecoding) {
  // 61440 x 61440: within what libjpeg reads, beyond what a picture holds.
  const Bytes jpeg = fwtest::WithDeclaredSize(fwtest::EncodeGradientJpeg(8, 8), 61440, 61440);
  // The declared size alone causes the refusal. ReadJpegSize still reads that size back from the
  // header without decoding.
  EXPECT_EQ(ErrorOf(jpeg, "jpg"), "Cannot load image. JPEG error: picture too large");
  const codecs::PictureSize declared = codecs::ReadJpegSize(jpeg);
  EXPECT_EQ(declared.width, 61440);
  EXPECT_EQ(declared.height, 61440);
}

TEST(DecodeJpeg, GarbageIsAnErrorNotAnExit) {
  // rfind(prefix, 0) == 0 checks only the message's start. The inputs are: nothing at all, a
  // cut-off JPEG start, and plain text. The "jpeg" extension also routes to DecodeJpeg.
  EXPECT_EQ(ErrorOf({}, "jpg").rfind("Cannot load image.", 0), 0u);
  EXPECT_EQ(ErrorOf({0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}, "jpg").rfind("Cannot load image. JPEG error: ", 0), 0u);
  EXPECT_EQ(ErrorOf({'h', 'e', 'l', 'l', 'o'}, "jpeg").rfind("Cannot load image. JPEG error: ", 0), 0u);
}

}  // namespace
