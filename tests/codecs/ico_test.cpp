// Icon files: the images a directory names, their transparency, the choice among sizes, PNG
// images inside, and damaged files refused without reading outside them.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/error.h"
#include "platform/codecs/ico_decoder.h"
#include "tests/codecs/picture_bytes.h"

namespace {

using base::Bgra;
using codectest::Bytes;
using codectest::IconDib;
using codectest::IconFile;

constexpr char kInvalid[] = "Cannot load image. Invalid or unexpected ICO image format.";
constexpr char kUnsupported[] = "Cannot load image. This kind of ICO image is not supported.";

// 2 x 2 at 24 bits: bottom row blue, white; top row red, green. The mask hides the top-right
// pixel (mask rows are bottom-up too: the second stored row is the top one).
Bytes TwentyFourBit() {
  const Bytes colour = {255, 0, 0, 255, 255, 255, 0, 0,  // bottom: blue, white
                        0, 0, 255, 0, 255, 0, 0, 0};      // top: red, green
  const Bytes mask = {0x00, 0, 0, 0, 0x40, 0, 0, 0};
  return IconDib(2, 2, 24, {}, colour, mask);
}

// 1 x 2 at 32 bits with the given alpha bytes (top, bottom) and a mask hiding the bottom pixel.
Bytes ThirtyTwoBit(std::uint8_t top_alpha, std::uint8_t bottom_alpha) {
  const Bytes colour = {10, 20, 30, bottom_alpha, 40, 50, 60, top_alpha};
  const Bytes mask = {0x80, 0, 0, 0, 0x00, 0, 0, 0};  // bottom hidden, top shown
  return IconDib(1, 2, 32, {}, colour, mask);
}

std::string ErrorOf(const Bytes& file, const codecs::PngDecoder& png = {}) {
  try {
    codecs::DecodeIco(file, 0, 0, png);
  } catch (const base::Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(DecodeIco, TwentyFourBitsTakeTransparencyFromTheMask) {
  const auto pic = codecs::DecodeIco(IconFile({{2, 2, 24, TwentyFourBit()}}));
  ASSERT_EQ(pic.width(), 2);
  ASSERT_EQ(pic.height(), 2);
  EXPECT_EQ(pic.At(0, 0), (Bgra{0, 0, 255, 255}));
  EXPECT_EQ(pic.At(1, 0).a, 0);
  EXPECT_EQ(pic.At(0, 1), (Bgra{255, 0, 0, 255}));
  EXPECT_EQ(pic.At(1, 1), (Bgra{255, 255, 255, 255}));
}

TEST(DecodeIco, ThirtyTwoBitsKeepTheirAlphaAndFallBackToTheMaskWhenItIsZero) {
  struct Case {
    std::uint8_t top, bottom;
    std::uint8_t want_top, want_bottom;
  } cases[] = {
      {200, 7, 200, 7},  // alpha present: the mask (bottom hidden) is ignored
      {0, 255, 0, 255},  // alpha present, one pixel fully transparent
      {0, 0, 255, 0},    // no alpha at all: the mask decides
  };
  for (const Case& c : cases) {
    const auto pic = codecs::DecodeIco(IconFile({{1, 2, 32, ThirtyTwoBit(c.top, c.bottom)}}));
    EXPECT_EQ(pic.At(0, 0), (Bgra{40, 50, 60, c.want_top})) << int(c.top) << "/" << int(c.bottom);
    EXPECT_EQ(pic.At(0, 1), (Bgra{10, 20, 30, c.want_bottom})) << int(c.top) << "/" << int(c.bottom);
  }
}

TEST(DecodeIco, PaletteImagesOfOneAndFourBits) {
  const Bytes palette = {0, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0};
  // 3 x 1, 4 bits: indexes 2, 1, 0 (0x21, 0x00); mask hides the last pixel.
  auto pic = codecs::DecodeIco(IconFile({{3, 1, 4, IconDib(3, 1, 4, palette, {0x21, 0x00, 0, 0}, {0x20, 0, 0, 0})}}));
  EXPECT_EQ(pic.At(0, 0), (Bgra{0, 0, 255, 255}));
  EXPECT_EQ(pic.At(1, 0), (Bgra{255, 255, 255, 255}));
  EXPECT_EQ(pic.At(2, 0).a, 0);
  // 3 x 1, 1 bit: 1, 0, 1 with the first two colours.
  const Bytes two(palette.begin(), palette.begin() + 8);
  pic = codecs::DecodeIco(IconFile({{3, 1, 1, IconDib(3, 1, 1, two, {0xA0, 0, 0, 0}, {0x00, 0, 0, 0})}}));
  EXPECT_EQ(pic.At(0, 0), (Bgra{255, 255, 255, 255}));
  EXPECT_EQ(pic.At(1, 0), (Bgra{0, 0, 0, 255}));
  EXPECT_EQ(pic.At(2, 0), (Bgra{255, 255, 255, 255}));
}

TEST(DecodeIco, ChoosesTheSizeAsked) {
  const Bytes file = IconFile({{16, 16, 32, codectest::IconSquare(16, 16)}, {32, 32, 32, codectest::IconSquare(32, 32)}, {48, 48, 32, codectest::IconSquare(48, 48)}});
  struct Case {
    int want;
    int got;
  } cases[] = {{0, 48}, {16, 16}, {32, 32}, {20, 32}, {33, 48}, {64, 48}, {8, 16}};
  for (const Case& c : cases) {
    const auto pic = codecs::DecodeIco(file, c.want, c.want);
    EXPECT_EQ(pic.width(), c.got) << c.want;
    EXPECT_EQ(pic.At(0, 0).b, c.got) << c.want;
  }
}

TEST(DecodeIco, PrefersMoreBitsAtTheSameSizeAndTheEarlierEntryOnATie) {
  const std::vector<codecs::IconEntry> entries = {
      {16, 16, 8, 0, 1}, {16, 16, 32, 0, 1}, {32, 32, 4, 0, 1}, {16, 16, 32, 0, 1}, {256, 256, 32, 0, 1}};
  EXPECT_EQ(codecs::IconPreference(entries, 16, 16), (std::vector<std::size_t>{1, 3, 0, 2, 4}));
  EXPECT_EQ(codecs::IconPreference(entries, 0, 0), (std::vector<std::size_t>{4, 2, 1, 3, 0}));
}

TEST(DecodeIco, DirectoryStatesSizesWithZeroMeaning256) {
  Bytes file = IconFile({{256, 256, 32, codectest::IconSquare(2, 1)}, {16, 16, 32, codectest::IconSquare(2, 2)}}, 2);
  const auto entries = codecs::ReadIconDirectory(file);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].width, 256);
  EXPECT_EQ(entries[0].height, 256);
  EXPECT_EQ(entries[0].bits, 0);  // a cursor's entry holds its hot spot there
  EXPECT_EQ(entries[1].offset, 6u + 32u + entries[0].size);
}

TEST(DecodeIco, PngImagesGoThroughTheGivenDecoderOrAreSkipped) {
  const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 1, 2, 3};
  Bytes seen;
  const codecs::PngDecoder decoder = [&](std::span<const std::uint8_t> bytes) {
    seen.assign(bytes.begin(), bytes.end());
    base::Surface32 s(64, 64);
    s.Fill(Bgra{1, 2, 3, 4});
    return s;
  };
  const Bytes both = IconFile({{16, 16, 32, codectest::IconSquare(16, 9)}, {64, 64, 32, png}});
  auto pic = codecs::DecodeIco(both, 0, 0, decoder);
  EXPECT_EQ(seen, png);  // exactly the entry's bytes
  EXPECT_EQ(pic.width(), 64);
  EXPECT_EQ(pic.At(5, 5), (Bgra{1, 2, 3, 4}));
  pic = codecs::DecodeIco(both);  // no PNG decoder: the bitmap entry instead
  EXPECT_EQ(pic.width(), 16);
  EXPECT_EQ(ErrorOf(IconFile({{64, 64, 32, png}})), "Cannot load image. No decoder for the PNG image inside the icon.");
}

TEST(DecodeIco, ADamagedPreferredImageGivesWayToTheNext) {
  Bytes cut = codectest::IconSquare(48, 1);
  cut.resize(cut.size() / 2);
  const auto pic = codecs::DecodeIco(IconFile({{48, 48, 32, cut}, {16, 16, 32, codectest::IconSquare(16, 7)}}));
  EXPECT_EQ(pic.width(), 16);
  EXPECT_EQ(pic.At(3, 3).b, 7);
}

// Edits of a good one-image file; offsets are those of IconFile: the entry at 6, the image at 22
// with its info header (height at 22 + 8, bits at 22 + 14) and its rows from 62.
struct Malformed {
  const char* what;
  Bytes (*make)();
  const char* message;
};

Bytes Good() { return IconFile({{2, 2, 24, TwentyFourBit()}}); }
Bytes With(std::size_t at, std::initializer_list<std::uint8_t> bytes) {
  Bytes b = Good();
  for (std::uint8_t v : bytes) b.at(at++) = v;
  return b;
}
// The file cut to `size` bytes; the entry's size follows the cut, so the image itself is short.
Bytes Cut(std::size_t size) {
  Bytes b = Good();
  b.resize(size);
  if (size >= 22) {
    const std::uint32_t image = std::uint32_t(size - 22);
    for (int i = 0; i < 4; ++i) b[6 + 8 + std::size_t(i)] = std::uint8_t(image >> (8 * i));
  }
  return b;
}

const Malformed kMalformed[] = {
    {"empty", [] { return Bytes{}; }, kInvalid},
    {"header cut", [] { return Cut(5); }, kInvalid},
    {"reserved word set", [] { return With(0, {1}); }, kInvalid},
    {"type 3", [] { return With(2, {3}); }, kInvalid},
    {"no image", [] { return With(4, {0, 0}); }, kInvalid},
    {"huge count", [] { return With(4, {0xFF, 0xFF}); }, kInvalid},
    {"directory cut", [] { return Cut(6 + 15); }, kInvalid},
    {"offset past the end", [] { return With(6 + 12, {0xFF, 0xFF, 0, 0}); }, kInvalid},
    {"offset near 4 GiB", [] { return With(6 + 12, {0xF0, 0xFF, 0xFF, 0xFF}); }, kInvalid},
    {"size past the end", [] { return With(6 + 8, {0xFF, 0xFF, 0, 0}); }, kInvalid},
    {"size 4 GiB", [] { return With(6 + 8, {0xFF, 0xFF, 0xFF, 0xFF}); }, kInvalid},
    {"size 0", [] { return With(6 + 8, {0, 0, 0, 0}); }, kInvalid},
    {"image cut in its header", [] { return Cut(22 + 20); }, kInvalid},
    {"colour rows cut", [] { return Cut(62 + 10); }, kInvalid},
    {"mask cut", [] { return Cut(62 + 16 + 4); }, kInvalid},
    {"one row for colour and mask", [] { return With(22 + 8, {1, 0, 0, 0}); }, kInvalid},
    {"top-down", [] { return With(22 + 8, {0xFC, 0xFF, 0xFF, 0xFF}); }, kInvalid},
    {"huge width", [] { return With(22 + 4, {0xFF, 0x7F, 0, 0}); }, kInvalid},
    {"width 0", [] { return With(22 + 4, {0, 0, 0, 0}); }, kInvalid},
    {"16 bits", [] { return With(22 + 14, {16}); }, kUnsupported},
    {"compressed", [] { return With(22 + 16, {1}); }, kUnsupported},
    {"header of unknown size", [] { return With(22, {39}); }, kUnsupported},
};

TEST(DecodeIco, MalformedFilesAreRefusedWithTheirReason) {
  ASSERT_EQ(ErrorOf(Good()), "(no error)");  // the edits below break a file that decodes
  for (const Malformed& m : kMalformed) EXPECT_EQ(ErrorOf(m.make()), m.message) << m.what;
}

}  // namespace
