// The engine's PNG class in the framework's picture registry: registered after the platform's
// classes so it is the one found, decoding PNG files and the PNG images inside icons.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/exceptions.h"
#include "platform/framework/icon.h"
#include "platform/framework/picture.h"
#include "skin/paint/png_graphic.h"
#include "tests/codecs/picture_bytes.h"
#include "tests/framework_gfx/test_files.h"

namespace {

using fwtest::ScratchFolder;

// Ends with a slash because file names are appended directly.
const std::string kPngSuite = "../shared/testdata/pngsuite/";

// Find accepts names with or without a dot and in any case; the later registration is the one
// found for PNG.
TEST(EnginePictureFormats, RegisteredAfterAnEarlierPngClassTheyAreTheOnesFound) {
  picture_formats::Register("PNG", "an earlier PNG class", [] { return std::make_unique<TBitmap>(); });
  EXPECT_EQ(picture_formats::Find(".png")->description, "an earlier PNG class");
  RegisterEnginePictureFormats();
  EXPECT_EQ(picture_formats::Find("PNG")->description, "Portable network graphics (Mosaic)");
  EXPECT_EQ(picture_formats::Find(".Png")->description, "Portable network graphics (Mosaic)");
  // Registering a second time leaves the engine's class as the one found.
  RegisterEnginePictureFormats();  // again: nothing changes
  EXPECT_EQ(picture_formats::Find("png")->description, "Portable network graphics (Mosaic)");
}

TEST(EnginePictureFormats, UpperCasePngFileIsDecodedByTheEnginesClassWithItsAlpha) {
  RegisterEnginePictureFormats();
  ScratchFolder folder;
  // An upper-case name checks that the extension is matched without case when loading from a file.
  const std::string path = folder.Write("ICON.PNG", fwtest::ReadFile(kPngSuite + "basn6a08.png"));
  TPicture picture;
  picture.LoadFromFile(path);
  ASSERT_NE(dynamic_cast<TPngGraphic*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 32);
  EXPECT_EQ(picture.Height(), 32);
  EXPECT_TRUE(picture.Graphic()->Transparent());
  // basn6a08: alpha rises from 0 at the left edge towards the right.
  const TBitmap& bitmap = *picture.Bitmap();
  EXPECT_EQ(bitmap.ScanLine(0)[0].a, 0);
  EXPECT_GT(bitmap.ScanLine(0)[31].a, 200);
  // A failed load throws EInvalidGraphic and keeps the picture loaded before it.
  EXPECT_THROW(picture.LoadFromFile(folder.Write("bad.png", "garbage")), EInvalidGraphic);
  EXPECT_EQ(picture.Width(), 32);
}

TEST(EnginePictureFormats, PngImagesInsideIconsAreDecodedByTheEngine) {
  RegisterEnginePictureFormats();
  const codectest::Bytes png = fwtest::ReadFile(kPngSuite + "basn6a08.png");
  ScratchFolder folder;
  const std::string path = folder.Write(
      "app.ico", codectest::IconFile({{16, 16, 32, codectest::IconSquare(16, 9)}, {32, 32, 32, png}}));
  TPicture picture;
  picture.LoadFromFile(path);
  ASSERT_NE(dynamic_cast<TIcon*>(picture.Graphic()), nullptr);
  EXPECT_EQ(picture.Width(), 32);
  EXPECT_EQ(picture.Bitmap()->ScanLine(0)[0].a, 0);
  EXPECT_GT(picture.Bitmap()->ScanLine(0)[31].a, 200);
}

}  // namespace
