/*
 * Tests the engine's PNG decoder against libpng and against damaged files built by hand. Valid
 * pictures, whether from a suite folder on disk or encoded from noise in every colour type, depth
 * and interlace mode, must match ReferenceDecode pixel for pixel, with FirstDifference turning the
 * first mismatch into readable text. Hand-computed cases pin exact BGRA results, including the
 * rule that a picture whose alpha is zero everywhere is keyed on its bottom-left colour. Damaged
 * files are derived from GoodGrey one change at a time, rebuilt with BuildPng, and must fail with
 * exact messages caught by ErrorOf.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/base/error.h"
#include "skin/paint/picture_decoders.h"
#include "tests/paint/png_reference.h"

namespace paint_test {
namespace {

// Resolved against the working directory the tests run in.
const char kSuite[] = "../shared/testdata/pngsuite";

// Returns an empty string when the surfaces are equal, otherwise a message about either the size
// or the first differing pixel in row order, so EXPECT_EQ against "" prints the cause.
std::string FirstDifference(const base::Surface32& got, const base::Surface32& want) {
  // Sizes are compared first so the pixel loop never reads past the smaller surface.
  if (got.width() != want.width() || got.height() != want.height())
    return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + " instead of " +
           std::to_string(want.width()) + "x" + std::to_string(want.height());
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x) {
      const auto a = got.At(x, y), b = want.At(x, y);
      if (!(a == b)) {
        // snprintf cuts the text at the buffer size instead of writing past it.
        char text[160];
        std::snprintf(text, sizeof text, "pixel (%d,%d) BGRA %d,%d,%d,%d instead of %d,%d,%d,%d", x, y, a.b, a.g,
                      a.r, a.a, b.b, b.g, b.r, b.a);
        return text;
      }
    }
  return "";
}

// Runs the decoder only for its failure: returns the message of the base::Error it throws, or "(no
// error)" when decoding succeeds; other exception types reach the test unchanged.
std::string ErrorOf(std::span<const std::uint8_t> bytes) {
  try {
    paint::DecodePng(bytes);
  } catch (const base::Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(PngSuite, ValidPicturesDecodeLikeLibpngAndDamagedOnesAreRefused) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kSuite))
    if (entry.path().extension() == ".png") files.push_back(entry.path());
  // Sorting gives a stable order of failure reports across file systems.
  std::sort(files.begin(), files.end());
  // A count at or below 150 means the wrong folder, and stops the test before it can pass with
  // nothing checked.
  ASSERT_GT(files.size(), 150u) << "the PNG suite is expected in " << kSuite;
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    const Bytes bytes = ReadFileBytes(path.string());
    // Suite files whose names start with 'x' are damaged; any error message counts as refusing
    // them.
    if (name[0] == 'x') {
      EXPECT_NE(ErrorOf(bytes), "(no error)") << name << " is damaged and must be refused";
      continue;
    }
    base::Surface32 got;
    try {
      got = paint::DecodePng(bytes);
    } catch (const base::Error& e) {
      ADD_FAILURE() << name << ": " << e.what();
      continue;
    }
    // Every other file must decode without error and equal libpng's result, which includes the
    // keying rule ReferenceDecode applies.
    EXPECT_EQ(FirstDifference(got, ReferenceDecode(bytes)), "") << name;
  }
}

// Deterministic noise for fixture samples.
std::vector<std::uint8_t> Noise(std::size_t count, std::uint32_t seed) {
  // The same count and seed always give the same bytes, so a failing case reproduces.
  std::vector<std::uint8_t> v(count);
  for (auto& b : v) {
    // A linear congruential step; the top byte is taken because the low bits of such a generator
    // repeat with short periods.
    seed = seed * 1664525u + 1013904223u;
    b = std::uint8_t(seed >> 24);
  }
  return v;
}

// Fills only size and format; the caller sets rows, palette and transparency.
PngSpec Spec(int width, int height, int color_type, int depth) {
  PngSpec s;
  s.width = width;
  s.height = height;
  s.color_type = color_type;
  s.bit_depth = depth;
  return s;
}

struct Format {
  int color_type, depth;
};

TEST(PngDecoder, EveryColourTypeDepthAndInterlaceMatchesLibpng) {
  // These fifteen pairs are every colour type and bit depth PNG allows: grey 1 to 16 bits, RGB 8
  // and 16, indexed 1 to 8, grey with alpha 8 and 16, RGBA 8 and 16.
  const Format formats[] = {{0, 1}, {0, 2}, {0, 4}, {0, 8}, {0, 16}, {2, 8}, {2, 16}, {3, 1}, {3, 2},
                            {3, 4}, {3, 8}, {4, 8}, {4, 16}, {6, 8}, {6, 16}};
  for (const Format f : formats) {
    for (bool interlaced : {false, true}) {
      for (int size : {1, 5, 13}) {
        PngSpec spec;
        // Width is two more than height so rows and columns cannot be swapped unnoticed; sizes 1
        // and 5 leave some Adam7 passes empty.
        spec.width = size + 2;
        spec.height = size;
        spec.color_type = f.color_type;
        spec.bit_depth = f.depth;
        spec.interlaced = interlaced;
        // Eight bytes per pixel covers the widest format, 16-bit RGBA; EncodePng trims the
        // surplus. The seed varies with size and depth.
        spec.rows = Noise(std::size_t(spec.width) * spec.height * 8, std::uint32_t(size * 31 + f.depth));
        if (f.color_type == 3) {
          // One palette entry for every value an index of this depth can hold, e.g. 16 entries for
          // depth 4.
          const int entries = 1 << f.depth;
          spec.palette = Noise(std::size_t(entries) * 3, 7);
          // Keep every index inside the palette.
          if (f.depth == 8) for (auto& s : spec.rows) s = std::uint8_t(s % entries);
          spec.trns = {0, 128, 255};
          // The table is never longer than the palette: depth 1 keeps only {0, 128}.
          spec.trns.resize(std::min<std::size_t>(3, std::size_t(entries)));
        }
        const Bytes png = EncodePng(spec);
        SCOPED_TRACE("type " + std::to_string(f.color_type) + " depth " + std::to_string(f.depth) +
                     (interlaced ? " interlaced" : "") + " size " + std::to_string(size));
        // The same encoded bytes go to both decoders, so only decoding can differ.
        EXPECT_EQ(FirstDifference(paint::DecodePng(png), ReferenceDecode(png)), "");
      }
    }
  }
}

TEST(PngDecoder, HandComputedPixels) {
  // RGB 16-bit: the high byte of each sample; opaque.
  PngSpec rgb16 = Spec(1, 1, 2, 16);
  // Samples are big-endian 16-bit, R 0x12FF, G 0x3400, B 0xAB80; keeping the high bytes gives R
  // 0x12, G 0x34, B 0xAB, stored as B, G, R, A.
  rgb16.rows = {0x12, 0xFF, 0x34, 0x00, 0xAB, 0x80};
  auto p = paint::DecodePng(EncodePng(rgb16)).At(0, 0);
  EXPECT_EQ(p, (base::Bgra{0xAB, 0x34, 0x12, 255}));

  // Indexed with a 3-entry transparency table: indexes 0..2 take its alpha, index 3 is opaque.
  PngSpec indexed = Spec(4, 1, 3, 2);
  indexed.palette = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  indexed.trns = {0, 100, 200};
  // Four 2-bit indexes packed from the high bits down: 00, 01, 10, 11, that is 0, 1, 2, 3.
  indexed.rows = {0b00011011};
  auto pic = paint::DecodePng(EncodePng(indexed));
  // Entry i is RGB at bytes 3i to 3i+2, so entry 0 is (10, 20, 30), stored as BGR 30, 20, 10 with
  // alpha trns[0] = 0.
  EXPECT_EQ(pic.At(0, 0), (base::Bgra{30, 20, 10, 0}));
  EXPECT_EQ(pic.At(1, 0), (base::Bgra{60, 50, 40, 100}));
  EXPECT_EQ(pic.At(2, 0), (base::Bgra{90, 80, 70, 200}));
  // Index 3 lies past the 3-entry table and so stays opaque.
  EXPECT_EQ(pic.At(3, 0), (base::Bgra{120, 110, 100, 255}));

  // Grey with alpha keeps its alpha.
  PngSpec ga = Spec(1, 1, 4, 8);
  ga.rows = {77, 33};
  // The grey sample fills all three colour channels.
  EXPECT_EQ(paint::DecodePng(EncodePng(ga)).At(0, 0), (base::Bgra{77, 77, 77, 33}));

  // RGB 16-bit with a transparent colour compared at full depth: 0xFF00 is not 0xFFFF.
  PngSpec keyed = Spec(2, 1, 2, 16);
  // The RGB key is three big-endian 16-bit values: red 0xFF00, green 0, blue 0.
  keyed.trns = {0xFF, 0x00, 0, 0, 0, 0};
  keyed.rows = {0xFF, 0x00, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0};
  pic = paint::DecodePng(EncodePng(keyed));
  // Pixel 0 equals the key at 16 bits and becomes transparent; pixel 1 has red 0xFFFF, which
  // differs only in the low byte, so it stays opaque although both pixels show red 255.
  EXPECT_EQ(pic.At(0, 0), (base::Bgra{0, 0, 255, 0}));
  EXPECT_EQ(pic.At(1, 0), (base::Bgra{0, 0, 255, 255}));

  // RGB 8-bit without a transparent colour is opaque.
  PngSpec rgb = Spec(1, 1, 2, 8);
  rgb.rows = {1, 2, 3};
  EXPECT_EQ(paint::DecodePng(EncodePng(rgb)).At(0, 0), (base::Bgra{3, 2, 1, 255}));
}

// Every pixel has alpha 0, so the alpha channel is dropped and only pixels whose colour equals the
// bottom-left one, (1,2,3), become transparent; the rest become opaque.
TEST(PngDecoder, AlphaZeroEverywhereKeysTheBottomLeftColour) {
  PngSpec spec = Spec(2, 2, 6, 8);
  spec.rows = {9, 9, 9, 0, 1, 2, 3, 0,   // top row
               1, 2, 3, 0, 4, 5, 6, 0};  // bottom row: bottom-left is (1,2,3)
  const auto pic = paint::DecodePng(EncodePng(spec));
  // (9,9,9) differs from the key, so this pixel turns opaque despite its stored alpha of 0.
  EXPECT_EQ(pic.At(0, 0), (base::Bgra{9, 9, 9, 255}));
  EXPECT_EQ(pic.At(1, 0), (base::Bgra{3, 2, 1, 0}));
  EXPECT_EQ(pic.At(0, 1), (base::Bgra{3, 2, 1, 0}));
  EXPECT_EQ(pic.At(1, 1), (base::Bgra{6, 5, 4, 255}));
}

// A valid 2x2 grey picture, chunk by chunk, for the damaged variants below.
std::vector<Chunk> GoodGrey() {
  // Each row is filter byte 0 (None) followed by two grey samples: rows (10, 20) and (30, 40).
  const Bytes raw = {0, 10, 20, 0, 30, 40};
  return {{"IHDR", Ihdr(2, 2, 8, 0)}, {"IDAT", Zlib(raw)}, {"IEND", {}}};
}

TEST(PngDecoder, TheChunkBuilderMakesAValidPicture) {
  const auto pic = paint::DecodePng(BuildPng(GoodGrey()));
  EXPECT_EQ(pic.At(1, 1), (base::Bgra{40, 40, 40, 255}));
}

TEST(PngDecoder, LastPaletteEntryIsUsable) {
  // Indexes 10, 20, 30, 40 with 41 entries: the highest index names the last entry.
  Bytes palette(3 * 41);
  palette[3 * 40] = 7;
  palette[3 * 40 + 1] = 8;
  palette[3 * 40 + 2] = 9;
  // GoodGrey()[1] is the image data chunk; read as 8-bit indexes its rows give 10, 20, 30, 40.
  const std::vector<Chunk> chunks = {{"IHDR", Ihdr(2, 2, 8, 3)}, {"PLTE", palette}, GoodGrey()[1], {"IEND", {}}};
  const auto pic = paint::DecodePng(BuildPng(chunks));
  // Pixel (1,1) holds index 40, the last of 41 entries, whose RGB 7, 8, 9 is stored as BGR.
  EXPECT_EQ(pic.At(1, 1), (base::Bgra{9, 8, 7, 255}));
}

TEST(PngDecoder, ImageDataSplitOverSeveralChunks) {
  const Bytes raw = {0, 10, 20, 0, 30, 40};
  const Bytes z = Zlib(raw);
  std::vector<Chunk> chunks = {{"IHDR", Ihdr(2, 2, 8, 0)}};
  // Cuts the compressed stream into IDAT chunks of at most 3 bytes; the decoder has to join
  // consecutive IDATs before inflating.
  for (std::size_t at = 0; at < z.size(); at += 3)
    chunks.push_back({"IDAT", Bytes(z.begin() + at, z.begin() + std::min(z.size(), at + 3))});
  // An empty IDAT at the end must neither end nor damage the stream.
  chunks.push_back({"IDAT", {}});
  chunks.push_back({"IEND", {}});
  EXPECT_EQ(paint::DecodePng(BuildPng(chunks)).At(1, 1), (base::Bgra{40, 40, 40, 255}));
  // Image data interrupted by another chunk is not one stream.
  chunks.insert(chunks.begin() + 2, Chunk{"tEXt", {'a', 0, 'b'}});
  // The text chunk now sits right after the first IDAT piece.
  EXPECT_EQ(ErrorOf(BuildPng(chunks)), "Cannot load image. Invalid or unexpected PNG image format.");
}

// Each case starts from GoodGrey, changes one thing and expects one exact message; the wording
// depends on what the decoder detects: structure, CRC, palette, colour format or deflate data.
TEST(PngDecoder, DamagedFilesFailWithTheirMessages) {
  const std::string invalid = "Cannot load image. Invalid or unexpected PNG image format.";
  const std::string crc = "Cannot load image. CRC error found in PNG file.";
  const std::string palette = "Cannot load image. Palette in PNG file is invalid.";
  const std::string colour = "Invalid color format in PNG file.";
  const std::string lz77 = "LZ77 decompression error.";
  const Bytes raw = {0, 10, 20, 0, 30, 40};
  const Bytes idat = Zlib(raw);
  struct Case {
    const char* what;
    Bytes file;
    std::string message;
  };
  std::vector<Case> cases;
  // Copies the good chunk list, applies the change and rebuilds the file with correct CRCs, so
  // only the intended damage differs unless a chunk asks for a bad CRC.
  auto with = [&](auto change) {
    auto chunks = GoodGrey();
    change(chunks);
    return BuildPng(chunks);
  };
  Bytes bad_signature = BuildPng(GoodGrey());
  // Byte 1 is the 'P' of the signature.
  bad_signature[1] = 'p';
  cases.push_back({"bad signature", bad_signature, invalid});
  cases.push_back({"empty", {}, invalid});
  // Ihdr's fifth argument is the compression method; only 0 exists.
  cases.push_back({"compression method 1", with([](auto& c) { c[0].data = Ihdr(2, 2, 8, 0, 1); }),
                   "Cannot load image. The compression scheme is not supported for PNG files."});
  // Seven bytes are not a whole number of 3-byte entries.
  cases.push_back({"odd palette length", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"PLTE", Bytes(7)}); c[0].data = Ihdr(2, 2, 8, 3); }), palette});
  cases.push_back({"257 palette entries", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"PLTE", Bytes(257 * 3)}); c[0].data = Ihdr(2, 2, 8, 3); }), palette});
  // Depth 2 allows 4 palette entries, so 5 is too many.
  cases.push_back({"5 entries for 2 bits", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"PLTE", Bytes(15)}); c[0].data = Ihdr(2, 2, 2, 3); }), palette});
  cases.push_back({"CRC of the last chunk", with([](auto& c) { c.back().bad_crc = true; }), crc});
  cases.push_back({"CRC of the image data", with([](auto& c) { c[1].bad_crc = true; }), crc});
  // Inserted after the image data, where a palette may no longer appear.
  cases.push_back({"palette after the image data", with([](auto& c) { c.insert(c.begin() + 2, Chunk{"PLTE", Bytes(3)}); c[0].data = Ihdr(2, 2, 8, 3); }), palette});
  cases.push_back({"palette in a grey picture", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"PLTE", Bytes(3)}); }), palette});
  // Chunk type bytes must be letters.
  cases.push_back({"chunk type with a digit", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"tE1t", {}}); }), invalid});
  cases.push_back({"second header", with([](auto& c) { c.insert(c.begin() + 1, c[0]); }), invalid});
  // The third field sets bad_crc; a CRC error is fatal even in an ancillary chunk.
  cases.push_back({"CRC of an ancillary chunk", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"tEXt", {'a', 0, 'b'}, true}); }), crc});
  cases.push_back({"unknown critical chunk", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"ABCD", {}}); }),
                   "Cannot load PNG image. Unexpected but critical chunk detected."});
  cases.push_back({"colour type 1", with([](auto& c) { c[0].data = Ihdr(2, 2, 8, 1); }), colour});
  cases.push_back({"RGB of 4 bits", with([](auto& c) { c[0].data = Ihdr(2, 2, 4, 2); }), colour});
  // A zlib header followed by a final block of the reserved block type, which no inflater accepts.
  cases.push_back({"damaged deflate data", with([&](auto& c) { c[1].data = {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF}; }), lz77});
  // The stated length runs past the end of the file.
  cases.push_back({"chunk length past the end", with([](auto& c) { c[1].length_override = 1000; }), invalid});
  // PNG chunk lengths may not exceed 2^31 - 1.
  cases.push_back({"chunk length above 2^31", with([](auto& c) { c[1].length_override = 0x80000010; }), invalid});
  cases.push_back({"IHDR not first", with([](auto& c) { std::swap(c[0], c[1]); }), invalid});
  cases.push_back({"IHDR of 12 bytes", with([](auto& c) { c[0].data.pop_back(); }), invalid});
  cases.push_back({"width 0", with([](auto& c) { c[0].data = Ihdr(0, 2, 8, 0); }), invalid});
  cases.push_back({"height 0", with([](auto& c) { c[0].data = Ihdr(2, 0, 8, 0); }), invalid});
  cases.push_back({"absurd size", with([](auto& c) { c[0].data = Ihdr(0x7FFFFFFF, 0x7FFFFFFF, 8, 0); }), invalid});
  // Six bytes of image data are far too few for 30000 x 30000 RGBA, so decoding must fail instead
  // of returning a picture.
  cases.push_back({"large size, little data", with([](auto& c) { c[0].data = Ihdr(30000, 30000, 8, 6); }), invalid});
  // The sixth and seventh Ihdr arguments are the filter and interlace methods.
  cases.push_back({"filter method 1", with([](auto& c) { c[0].data = Ihdr(2, 2, 8, 0, 0, 1); }), invalid});
  cases.push_back({"interlace method 2", with([](auto& c) { c[0].data = Ihdr(2, 2, 8, 0, 0, 0, 2); }), invalid});
  cases.push_back({"indexed without palette", with([](auto& c) { c[0].data = Ihdr(2, 2, 8, 3); }), invalid});
  // Twenty entries cannot hold indexes up to 40.
  cases.push_back({"index past the palette", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"PLTE", Bytes(3 * 20)}); c[0].data = Ihdr(2, 2, 8, 3); }), invalid});
  // The highest index of the picture is 40: a palette of 40 entries ends one short of it.
  cases.push_back({"index one past the palette", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"PLTE", Bytes(3 * 40)}); c[0].data = Ihdr(2, 2, 8, 3); }), invalid});
  // Filter types run from 0 to 4.
  cases.push_back({"filter type 5", with([](auto& c) { const Bytes r = {5, 1, 2, 0, 3, 4}; c[1].data = Zlib(r); }), invalid});
  // 2 x 2 grey at 8 bits needs 2 rows of 1 + 2 bytes, 6 in all; 4 bytes fall short and 9 are one
  // row too many.
  cases.push_back({"too little image data", with([](auto& c) { const Bytes r = {0, 1, 2, 0}; c[1].data = Zlib(r); }), invalid});
  cases.push_back({"too much image data", with([](auto& c) { const Bytes r = {0, 1, 2, 0, 3, 4, 0, 5, 6}; c[1].data = Zlib(r); }), invalid});
  // Drops the 4-byte Adler-32 and the last 2 bytes of deflate data.
  cases.push_back({"deflate stream cut short", with([&](auto& c) { c[1].data.resize(c[1].data.size() - 6); }), invalid});
  cases.push_back({"no image data", with([](auto& c) { c.erase(c.begin() + 1); }), invalid});
  cases.push_back({"no IEND", with([](auto& c) { c.pop_back(); }), invalid});
  // A grey picture's tRNS and bKGD each need a 2-byte value; one byte is short.
  cases.push_back({"short grey transparency", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"tRNS", {1}}); }), invalid});
  cases.push_back({"short background", with([](auto& c) { c.insert(c.begin() + 1, Chunk{"bKGD", {1}}); }), invalid});
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.file), c.message) << c.what;
}

// The extension is matched without case; the error message shows it lowercased with a dot, and jpg
// and bmp are refused as well.
TEST(PictureDecoders, ChooseByExtensionInAnyCase) {
  const Bytes png = BuildPng(GoodGrey());
  EXPECT_EQ(paint::DecodePicture(png, "PNG").width(), 2);
  EXPECT_EQ(paint::DecodePicture(png, "png").width(), 2);
  try {
    paint::DecodePicture(png, "GiF");
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    EXPECT_STREQ(e.what(), "Unknown picture file extension (.gif)");
  }
  EXPECT_THROW(paint::DecodePicture(png, "jpg"), base::Error);
  EXPECT_THROW(paint::DecodePicture(png, "bmp"), base::Error);
  EXPECT_THROW(paint::LoadPictureFile("/nonexistent/picture.png"), base::Error);
}

}  // namespace
}  // namespace paint_test
