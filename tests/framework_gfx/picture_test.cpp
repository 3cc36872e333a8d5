// The picture registry, loading by extension, icons, and JPEG decoding at a reduced scale.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/framework/exceptions.h"
#include "platform/framework/icon.h"
#include "platform/framework/picture.h"
#include "platform/framework/streams.h"
#include "tests/codecs/picture_bytes.h"
#include "tests/framework_gfx/test_files.h"

namespace {

using fwtest::Bytes;
using fwtest::ScratchFolder;

// Returns the EInvalidGraphic message of a failed load, or "no error" when the load succeeds. Any
// other exception type, such as EFOpenError, passes through to the caller, so callers use this
// only where a format error is expected.
std::string LoadError(TPicture& picture, const std::string& path, SIZE cover = {}) {
  try {
    picture.LoadFromFile(path, cover);
  } catch (const EInvalidGraphic& e) {
    return e.what();
  }
  return "no error";
}

TEST(PictureRegistry, UnknownExtensionNamesItAsWrittenAndKeepsThePicture) {
  ScratchFolder folder;
  TPicture picture;
  // A 20-pixel-wide picture is loaded first so that every later failed load can be checked against
  // a known width: a refused file must leave this picture in place.
  picture.LoadFromFile(folder.Write("first.jpg", fwtest::EncodeGradientJpeg(20, 10)));
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"photo.gif", "Unknown picture file extension (.gif)"},
      {"photo.TIFF", "Unknown picture file extension (.TIFF)"},
      {"no_extension", "Unknown picture file extension (.)"},
      {"photo.jpg.txt", "Unknown picture file extension (.txt)"},
  };
  for (const Case& c : cases) {
    // The expected messages show that the extension is taken after the last dot of the file name
    // and keeps its written case. For example, "photo.jpg.txt" gives ".txt", "photo.TIFF" gives
    // ".TIFF", and a name with no dot gives an empty extension, shown as "(.)".
    EXPECT_EQ(LoadError(picture, folder.Write(c.name, "not a picture"), {}), c.message) << c.name;
    EXPECT_EQ(picture.Width(), 20) << c.name;  // the previous picture stays
  }
  // A dot in a folder name is not an extension.
  std::filesystem::create_directory(folder.path() / "dir.jpg");
  // The folder is called "dir.jpg" but the file inside has no dot, so only the final path
  // component supplies the extension.
  EXPECT_EQ(LoadError(picture, (folder.path() / "dir.jpg" / "file").string()), "Unknown picture file extension (.)");
}

TEST(PictureRegistry, LookUpIgnoresCaseAndFindsTheLatestRegistration) {
  // Registration accepts any letter case and an optional leading dot. This "PNG" entry is found by
  // both "png" and ".png" and is stored as "png". Registrations are not undone when the test ends.
  picture_formats::Register("PNG", "an earlier PNG class", [] { return std::make_unique<TBitmap>(); });
  ASSERT_NE(picture_formats::Find("png"), nullptr);
  EXPECT_EQ(picture_formats::Find(".png")->description, "an earlier PNG class");
  EXPECT_EQ(picture_formats::Find("png")->extension, "png");  // stored in lower case

  // Registering ".Png" again makes lookups return the later entry. The built-in "jpeg" and "ico"
  // entries are expected to be present, and "gif" is expected to have none.
  picture_formats::Register(".Png", "a later PNG class", [] { return std::make_unique<TBitmap>(); });
  EXPECT_EQ(picture_formats::Find("PNG")->description, "a later PNG class");
  EXPECT_EQ(picture_formats::Find("JPEG")->extension, "jpeg");
  EXPECT_EQ(picture_formats::Find("Ico")->description, "Icon");
  EXPECT_EQ(picture_formats::Find("gif"), nullptr);
}

TEST(PictureRegistry, DamagedOrMissingFilesThrowAndKeepThePicture) {
  ScratchFolder folder;
  TPicture picture;
  picture.LoadFromFile(folder.Write("good.jpeg", fwtest::EncodeGradientJpeg(8, 8)));
  EXPECT_THROW(picture.LoadFromFile(folder.Write("bad.jpg", "garbage")), EInvalidGraphic);
  // Six bytes of an ICO header that announce one image but carry no directory entry. The load must
  // fail with EInvalidGraphic.
  EXPECT_THROW(picture.LoadFromFile(folder.Write("bad.ico", std::string("\0\0\1\0\1\0", 6))), EInvalidGraphic);
  EXPECT_THROW(picture.LoadFromFile(folder.Write("bad.bmp", "BM garbage")), EInvalidGraphic);
  // A missing file fails while the file is being opened, so it throws EFOpenError rather than a
  // graphic error.
  EXPECT_THROW(picture.LoadFromFile((folder.path() / "missing.jpg").string()), EFOpenError);
  // After the four refused loads, the 8 x 8 picture from the first load is still there.
  EXPECT_EQ(picture.Width(), 8);
  picture.Clear();
  EXPECT_TRUE(picture.Empty());
}

// A PNG class for the tests: whatever the bytes, a 3 x 3 picture whose pixels hold the number of
// bytes it was given in their blue channel.
class CountingPng : public TBitmap {
 public:
  // Ignores the content and keeps only its length in the blue channel, so a test can tell how many
  // bytes the icon loader handed over. The uint8_t cast keeps only the low byte of larger counts.
  void LoadFromStream(TStream& stream) override {
    base::Surface32 s(3, 3);
    s.Fill(base::Bgra{std::uint8_t(stream.ReadAll().size()), 0, 0, 255});
    SetSurface(std::move(s));
  }
};

TEST(Icons, IcoFilesLoadAsIconsWithTheirTransparency) {
  // 2 x 1 at 24 bits, left white, right black; the mask hides the right one.
  const Bytes dib = codectest::IconDib(2, 1, 24, {}, {255, 255, 255, 0, 0, 0, 0, 0}, {0x40, 0, 0, 0});
  // In the mask byte 0x40 only the second bit from the left is set, which marks the second, black
  // pixel as transparent in the icon's AND mask.
  ScratchFolder folder;
  TPicture picture;
  picture.LoadFromFile(folder.Write("small.ICO", codectest::IconFile({{2, 1, 24, dib}})));
  // The upper-case ".ICO" still selects the icon class, and the graphic must be a TIcon.
  ASSERT_NE(dynamic_cast<TIcon*>(picture.Graphic()), nullptr);
  EXPECT_TRUE(picture.Graphic()->Transparent());
  EXPECT_EQ(picture.Bitmap()->ScanLine(0)[0], (base::Bgra{255, 255, 255, 255}));
  // The masked pixel reads back with alpha 0. The unmasked white one is fully opaque.
  EXPECT_EQ(picture.Bitmap()->ScanLine(0)[1].a, 0);
}

TEST(Icons, TheCoverSizeChoosesTheImageAndPngImagesGoThroughThePngClass) {
  // The eight-byte PNG signature followed by four zero bytes. This is not a decodable PNG, which
  // is why CountingPng is registered to receive it.
  const Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0};
  ScratchFolder folder;
  const std::string path = folder.Write(
      "app.ico", codectest::IconFile({{16, 16, 32, codectest::IconSquare(16, 7)}, {48, 48, 32, png}}));
  // The entry is registered before the loads, so the icon loader is expected to look up "png" when
  // it loads and pass the 12 embedded bytes to this class.
  picture_formats::Register("png", "counting", [] { return std::make_unique<CountingPng>(); });
  TPicture picture;
  // A 16 x 16 cover selects the 16 x 16 entry, whose pixels carry 7 in blue.
  picture.LoadFromFile(path, SIZE{16, 16});
  EXPECT_EQ(picture.Width(), 16);
  EXPECT_EQ(picture.Bitmap()->ScanLine(0)[0].b, 7);
  // With no cover, the 48 x 48 entry is chosen. CountingPng turns its 12 bytes into a 3 x 3
  // picture whose blue channel is 12.
  picture.LoadFromFile(path);  // the largest: the PNG image, decoded by the registered class
  EXPECT_EQ(picture.Width(), 3);
  EXPECT_EQ(picture.Bitmap()->ScanLine(0)[0].b, png.size());
}

TEST(JpegScale, ChoosesTheSmallestScaleThatStillCovers) {
  // The expected denominator is the largest of 1, 2, 4 and 8 at which both scaled sides still
  // reach the cover, with the scaled size rounded up. For 64 x 48 with cover 9 x 6, eight gives 8
  // < 9, while four gives 16 x 12, so the answer is 4. For 63 x 47 with cover 8 x 6, eight still
  // fits because 63/8 rounds up to 8. A zero cover or a cover wider than the picture (65 > 64)
  // gives 1.
  struct Case {
    int width, height;
    SIZE cover;
    int denominator;
  } cases[] = {
      {64, 48, {0, 0}, 1},    {64, 48, {8, 6}, 8},    {64, 48, {9, 6}, 4},   {64, 48, {16, 12}, 4},
      {64, 48, {17, 12}, 2},  {64, 48, {32, 25}, 1},  {64, 48, {65, 1}, 1},  {63, 47, {8, 6}, 8},
      {4000, 3000, {845, 433}, 4}, {1280, 900, {845, 433}, 1}, {3000, 4000, {385, 433}, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TJPEGImage::ChooseScale(c.width, c.height, c.cover), c.denominator)
        << c.width << "x" << c.height << " cover " << c.cover.cx << "x" << c.cover.cy;
}

TEST(JpegScale, DecodesAtTheReducedSizeWithTheWholePicture) {
  ScratchFolder folder;
  const std::string path = folder.Write("photo.jpg", fwtest::EncodeGradientJpeg(64, 48));
  struct Case {
    SIZE cover;
    int width, height, denominator;
  } cases[] = {{{0, 0}, 64, 48, 1}, {{17, 12}, 32, 24, 2}, {{16, 12}, 16, 12, 4}, {{1, 1}, 8, 6, 8}};
  for (const Case& c : cases) {
    TPicture picture;
    picture.LoadFromFile(path, c.cover);
    EXPECT_EQ(picture.Width(), c.width);
    EXPECT_EQ(picture.Height(), c.height);
    auto* jpeg = dynamic_cast<TJPEGImage*>(picture.Graphic());
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->ScaleDenominator(), c.denominator);
    // The scaled picture is the whole picture, not a corner: its right column is red.
    const base::Bgra right = jpeg->ScanLine(c.height / 2)[c.width - 1];
    // Red grows with x to 255 * (w - 1) / w, so even the 8-wide decode has 7 * 255 / 8 = 223 in
    // its last column. A crop of only the left part would be darker.
    EXPECT_GT(right.r, 215) << c.width;
    EXPECT_EQ(right.a, 255);
  }
}

TEST(JpegScale, RefusesPicturesDeclaringOverOneHundredMegapixels) {
  ScratchFolder folder;
  const Bytes small = fwtest::EncodeGradientJpeg(16, 16);
  TPicture picture;
  picture.LoadFromFile(folder.Write("ok.jpg", small));
  // Each declared size is over 100,000,000 pixels: 120,000,000, then 100,010,000, then
  // 3,600,000,000. The last one does not fit in a 32-bit int.
  for (auto [w, h] : {std::pair{20000, 6000}, std::pair{10001, 10000}, std::pair{60000, 60000}}) {
    // Only the header declares the huge size; the data is still the 16 x 16 image. A cover small
    // enough to allow scale 8 is passed, so the refusal must rest on the declared size rather than
    // the decoded one. The message must name the size as "w x h".
    const std::string message = LoadError(picture, folder.Write("huge.jpg", fwtest::WithDeclaredSize(small, w, h)), {385, 433});
    EXPECT_NE(message.find("too large"), std::string::npos) << message;
    EXPECT_NE(message.find(std::to_string(w) + " x " + std::to_string(h)), std::string::npos) << message;
    EXPECT_EQ(picture.Width(), 16);
  }
}

TEST(Streams, MemoryStreamReadsSeeksAndRefusesShortReads) {
  TMemoryStream stream;
  const std::uint8_t bytes[] = {1, 2, 3, 4, 5};
  stream.WriteBuffer(bytes);
  EXPECT_EQ(stream.Size(), 5);
  // Seek returns the new position: 5 - 2 = 3.
  EXPECT_EQ(stream.Seek(-2, soEnd), 3);
  std::uint8_t two[2] = {};
  stream.ReadBuffer(two);
  EXPECT_EQ(two[0], 4);
  EXPECT_EQ(two[1], 5);
  // No bytes are left, so a two-byte read throws EReadError rather than returning fewer bytes.
  EXPECT_THROW(stream.ReadBuffer(two), EReadError);
  // Positions past the end are clamped to the size, and positions before the start are clamped to
  // 0 on the next line.
  EXPECT_EQ(stream.Seek(100, soBeginning), 5);  // clamped
  EXPECT_EQ(stream.Seek(-100, soCurrent), 0);
  EXPECT_EQ(stream.ReadAll().size(), 5u);
}

TEST(Streams, FileStreamRefusesFoldersAndMissingFiles) {
  ScratchFolder folder;
  // A folder path must be refused with EFOpenError, just as a missing file is.
  EXPECT_THROW(TFileStream(folder.path().string(), fmOpenRead), EFOpenError);
  try {
    TFileStream((folder.path() / "none").string(), fmOpenRead);
    FAIL();
  } catch (const EFOpenError& e) {
    // rfind with position 0 checks for a prefix: the message must begin with Cannot open file
    // "<path>". and may continue after it.
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + (folder.path() / "none").string() + "\". ", 0), 0u);
  }
  TFileStream file(folder.Write("a.bin", "hello"), fmOpenRead);
  EXPECT_EQ(file.Size(), 5);
  EXPECT_EQ(file.ReadAll().size(), 5u);
}

}  // namespace
