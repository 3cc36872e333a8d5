// Image elements cut from a small master bitmap and from image files, and the index caches.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "skin/data/mask_values.h"
#include "skin/data/skin_indexes.h"
#include "skin/data/skin_loader.h"
#include "tests/skindata/skin_fixture.h"

namespace skindata {
namespace {

using namespace testing_support;

// A skin whose images are named in a map; the master is a 400 x 200 position picture.
struct SkinFiles {
  // Image bytes keyed by upper-case file name. The constructor adds the master, and tests add or
  // replace other entries.
  std::map<std::string, std::vector<std::uint8_t>> files;
  SkinFiles() { files["MASTER.BMP"] = EncodeBmp24(PositionMaster(400, 200)); }
  // The source hands out views into the map, so this SkinFiles must outlive every load that uses
  // it.
  ImageSource source() const {
    return [this](std::string_view name) -> ImageBytes {
      const auto it = files.find(std::string(name));
      if (it == files.end()) return std::nullopt;
      return std::span<const std::uint8_t>(it->second);
    };
  }
  Skin Load(std::string_view body, LoadOptions options = {}) const {
    // Every test skin starts from a GLOBALINFO section that names MASTER.BMP and sets both source
    // keys to 0, followed by the test's own text.
    const std::string text = "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nLO_SOURCE=0\nSH_SOURCE=0\n" + std::string(body);
    return LoadSkinFromOptions(text, source(), options);
  }
};

// Throws when the element is missing, so a test fails naming the key instead of indexing out of
// range.
const TsMaskData& Mask(const Skin& skin, std::string_view section, std::string_view key) {
  const int index = skin.GetMaskIndex(section, key);
  if (index < 0) throw std::runtime_error("no element " + std::string(key));
  return skin.ma[std::size_t(index)];
}

TEST(Masks, GlyphInTheMaster) {
  // The rectangle 341..389 by 130..166 holds three images and one mask band. Width is 48 / 3 = 16
  // and Height is 36 / (1 + 1) = 18.
  const Skin skin = SkinFiles().Load("[BUTTON]\nGLYPHMASK=@0341@0130@0389@0166@3@1\n");
  const TsMaskData& m = Mask(skin, "BUTTON", "GLYPHMASK");
  EXPECT_EQ(m.R, (RECT{341, 130, 389, 166}));
  EXPECT_EQ(m.ImageCount, 3);
  EXPECT_EQ(m.MaskType, 1);
  EXPECT_EQ(m.ImgType, itisaGlyph);
  EXPECT_EQ(m.Width, 16);
  EXPECT_EQ(m.Height, 18);
  // An element cut from the master has no bitmap of its own.
  EXPECT_EQ(m.Bmp, nullptr);
  EXPECT_EQ(m.SkinIndex, skin.GetSkinIndex("BUTTON"));
  // The element reads the master's pixels where its rectangle says.
  EXPECT_EQ(skin.ImageOf(m).At(m.R.left, m.R.top), (base::Bgra{7, 130, 341 & 0xFF, 255}));
}

TEST(Masks, FrameWithComputedWidths) {
  const Skin skin = SkinFiles().Load(
      "[EDIT]\nBORDERSMASK=^0262^0124^0277^0154^0000^0000^0000^0000^1^1^1^0\n"
      "[PANEL]\nBORDERSMASK=^0000^0000^0030^0020^0000^0000^0000^0000^2^0^0^3\n"
      "[GROUPBOX]\nBORDERSMASK=^0000^0000^0030^0020^0002^0003^0004^0005^1^0^4^0\n");
  const TsMaskData& edit = Mask(skin, "EDIT", "BORDERSMASK");
  EXPECT_EQ(edit.R, (RECT{262, 124, 277, 154}));
  // The frame is 15 x 30 with one image and one mask band, so its widths are computed: 15 / 3 = 5
  // across and 30 / (1 + 1) / 3 = 5 down.
  EXPECT_EQ(edit.WL, 5);
  EXPECT_EQ(edit.WR, 5);
  EXPECT_EQ(edit.WT, 5);
  EXPECT_EQ(edit.WB, 5);
  EXPECT_EQ(edit.DrawMode, 1);
  EXPECT_EQ(edit.ImgType, itisaBorder);
  const TsMaskData& panel = Mask(skin, "PANEL", "BORDERSMASK");
  EXPECT_EQ(panel.WL, 3);  // all widths 0: BorderWidth wins
  EXPECT_EQ(panel.WB, 3);
  const TsMaskData& group = Mask(skin, "GROUPBOX", "BORDERSMASK");
  // Nonzero widths are taken as written, and the third of the last four fields gives DrawMode 4.
  EXPECT_EQ((std::array<int, 4>{group.WL, group.WT, group.WR, group.WB}), (std::array<int, 4>{2, 3, 4, 5}));
  EXPECT_EQ(group.DrawMode, 4);
  EXPECT_EQ(skin.FindSection("EDIT")->BorderIndex, skin.GetMaskIndex("EDIT", "BORDERSMASK"));
  EXPECT_TRUE(skin.problems.empty());
  // Widths of 5 on every side of a 10 x 10 rectangle leave no middle. This is recorded as a
  // problem, not thrown.
  const Skin no_centre = SkinFiles().Load("[BAD]\nBORDERSMASK=^0000^0000^0010^0010^0005^0005^0005^0005^1^0^0^0\n");
  ASSERT_EQ(no_centre.problems.size(), 1u);
  EXPECT_NE(no_centre.problems[0].find("leave no centre"), std::string::npos);
}

TEST(Masks, TexturesInTheMasterAndInAFile) {
  SkinFiles files;
  files.files["WOOD.BMP"] = EncodeBmp24(PositionMaster(64, 32));
  // Three forms of texture: a rectangle in the master, a rectangle with a file name appended, and
  // a bare file name.
  const Skin skin = files.Load(
      "[PANEL]\nSTATES=1\nPATTERN=~0155~0112~0179~0133~01\nHOTPATTERN=~0000~0000~0010~0010~00~1\n"
      "[FORM]\nSTATES=1\nPATTERN=~0000~0000~0064~0032~00~0~wood.bmp\n"
      "[STATUSBAR]\nSTATES=1\nPATTERN=wood.bmp\n");
  const TsMaskData& panel = Mask(skin, "PANEL", "PATTERN");
  EXPECT_EQ(panel.R, (RECT{155, 112, 179, 133}));
  EXPECT_EQ(panel.DrawMode, fmStretched);
  EXPECT_EQ(panel.MaskType, 0);
  EXPECT_EQ(panel.ImgType, itisaTexture);
  // The sixth field is the mask type: absent in PATTERN it gives 0, and ~1 in HOTPATTERN gives 1.
  EXPECT_EQ(Mask(skin, "PANEL", "HOTPATTERN").MaskType, 1);
  EXPECT_EQ(skin.FindSection("PANEL")->Props[0].TextureIndex, skin.GetMaskIndex("PANEL", "PATTERN"));
  const TsMaskData& form = Mask(skin, "FORM", "PATTERN");
  ASSERT_NE(form.Bmp, nullptr);
  EXPECT_EQ(form.Bmp->width(), 64);
  // One decoded picture shared by both elements that name the file.
  const TsMaskData& status = Mask(skin, "STATUSBAR", "PATTERN");
  EXPECT_EQ(status.Bmp, form.Bmp);
  // A bare file name covers the whole 64 x 32 picture and draws tiled.
  EXPECT_EQ(status.R, (RECT{0, 0, 64, 32}));
  EXPECT_EQ(status.DrawMode, fmTiled);
  // Both references share one entry, stored under the upper-cased name.
  ASSERT_EQ(skin.ExtArray.size(), 1u);
  EXPECT_EQ(skin.ExtArray[0].FileName, "WOOD.BMP");
}

TEST(Masks, ExternalImages) {
  SkinFiles files;
  files.files["TOPRIGHT.BMP"] = EncodeBmp24(PositionMaster(30, 24));
  const Skin skin = files.Load(
      "[FORM]\nIMGTOPRIGHT=!TOPRIGHT.BMP!1!1!2\n"
      "[BUTTON]\nBORDERSMASK=!TOPRIGHT.BMP!3!1!7!0004!0003!0002!0001!5\n");
  const TsMaskData& glyph = Mask(skin, "FORM", "IMGTOPRIGHT");
  EXPECT_EQ(glyph.ImgType, itisaGlyph);
  EXPECT_EQ(glyph.R, (RECT{0, 0, 30, 24}));
  EXPECT_EQ(glyph.WL, 10);  // 30 div (1 * 3)
  EXPECT_EQ(glyph.WT, 4);   // 24 div ((1 + 1) * 3)
  EXPECT_EQ(glyph.DrawMode, 0);
  const TsMaskData& frame = Mask(skin, "BUTTON", "BORDERSMASK");
  EXPECT_EQ(frame.ImgType, itisaPngGlyph);  // type above 4 counts as 4
  // After the type, the free-width external fields give the four widths and the draw mode
  // directly.
  EXPECT_EQ((std::array<int, 5>{frame.WL, frame.WT, frame.WR, frame.WB, frame.DrawMode}),
            (std::array<int, 5>{4, 3, 2, 1, 5}));
  // FORM's ImgTR points at its IMGTOPRIGHT element.
  EXPECT_EQ(skin.FindSection("FORM")->ImgTR, skin.GetMaskIndex("FORM", "IMGTOPRIGHT"));
}

TEST(Masks, DivisionsByZeroAreGuarded) {
  SkinFiles files;
  files.files["A.BMP"] = EncodeBmp24(PositionMaster(30, 24));
  const Skin skin = files.Load(
      "[A]\nBORDERSMASK=^0000^0000^0030^0030^0000^0000^0000^0000^0^0^0^0\n"
      "[B]\nBORDERSMASK=!A.BMP!0!-1\n"
      "[C]\nGLYPHMASK=@0000@0000@0030@0030@0@0\n"
      "[D]\nBORDERSMASK=!A.BMP!-4!-9!-2\n");
  // Zero images would divide the width by 0, so WL stays 0. The height divides by mask type 0 + 1
  // instead, giving 30 / 3 = 10.
  const TsMaskData& a = Mask(skin, "A", "BORDERSMASK");
  EXPECT_EQ(a.WL, 0);
  EXPECT_EQ(a.WT, 10);
  // The external form guards an image count of 0 the same way.
  EXPECT_EQ(Mask(skin, "B", "BORDERSMASK").WL, 0);
  const TsMaskData& c = Mask(skin, "C", "GLYPHMASK");
  EXPECT_EQ(c.ImageCount, 1);  // 0 becomes 1 once the sizes are known
  EXPECT_EQ(c.Width, 0);
  // A negative image count and a negative mask type each end at their lowest valid value.
  const TsMaskData& d = Mask(skin, "D", "BORDERSMASK");
  EXPECT_EQ(d.ImageCount, 1);
  EXPECT_EQ(d.MaskType, 0);
  EXPECT_EQ(d.ImgType, itisaBorder);  // a negative type is clamped into the enumeration
}

TEST(Masks, RectanglesOutsideThePictureAreClipped) {
  const Skin skin = SkinFiles().Load(
      "[A]\nGLYPHMASK=@0390@0190@0420@0250@1@0\n"
      "[B]\nGLYPHMASK=@0050@0050@0010@0010@1@0\n"
      "[C]\nGLYPHMASK=@-010@0000@0005@0005@1@0\n");
  // A runs past the 400 x 200 master and is cut at its edge. B has its right and bottom before its
  // left and top, so it becomes empty. C starts left of the picture and is cut at 0.
  EXPECT_EQ(Mask(skin, "A", "GLYPHMASK").R, (RECT{390, 190, 400, 200}));
  EXPECT_TRUE(Mask(skin, "B", "GLYPHMASK").R.IsEmpty());
  EXPECT_EQ(Mask(skin, "C", "GLYPHMASK").R, (RECT{0, 0, 5, 5}));
  // Each clipped rectangle adds a problem.
  EXPECT_GE(skin.problems.size(), 3u);
}

TEST(Masks, MalformedFixedPositionValuesEndTheLoad) {
  // Too few fields, a letter in a number, a frame one field short, a texture one field short and a
  // bare @ all throw the same invalid integer error.
  const char* bad[] = {"[A]\nGLYPHMASK=@0341@0130\n", "[A]\nGLYPHMASK=@0341@0130@0389@0166@X@1\n",
                       "[A]\nBORDERSMASK=^0262^0124^0277^0154^0000^0000^0000^0000^1^1^1\n",
                       "[A]\nPATTERN=~0155~0112~0179~01\n", "[A]\nANY=@\n"};
  for (const char* body : bad) {
    try {
      SkinFiles().Load(body);
      // Reaching this line means the body loaded without throwing.
      ADD_FAILURE() << body;
    } catch (const base::Error& e) {
      EXPECT_NE(std::string(e.what()).find("is not a valid integer value"), std::string::npos) << e.what();
    }
  }
}

TEST(Masks, MissingImagesAreLeftOutAndReported) {
  SkinFiles files;
  // The bytes start with BM but do not decode as a bitmap.
  files.files["BAD.BMP"] = Bytes("BM but not a bitmap");
  const Skin skin = files.Load(
      "[A]\nBORDERSMASK=!NOWHERE.BMP!1!0\nPATTERN=~0000~0000~0010~0010~00~0~NOWHERE.JPG\nIMAGE=GONE.BMP\n"
      "GLYPHMASK=!BAD.BMP!1!0!2\n");
  // Elements naming missing or undecodable files are dropped, and nothing enters ExtArray.
  EXPECT_EQ(skin.GetMaskIndex("A", "BORDERSMASK"), -1);
  EXPECT_EQ(skin.GetMaskIndex("A", "GLYPHMASK"), -1);
  EXPECT_TRUE(skin.ExtArray.empty());
  EXPECT_EQ(skin.GetMaskIndex("A", "IMAGE"), -1);
  // The texture stays, drawing nothing, instead of pointing into the master.
  EXPECT_TRUE(Mask(skin, "A", "PATTERN").R.IsEmpty());
  // Each failed image adds at least one problem.
  EXPECT_GE(skin.problems.size(), 4u);
}

TEST(Masks, MasterNameIsMatchedAsWritten) {
  SkinFiles files;
  // The master is named in lower case while the map key is upper case, so it is not found.
  // Elements cut from it get empty rectangles, and the problem asks for upper case.
  const Skin skin = LoadSkinFromOptions("[GLOBALINFO]\nMASTERBITMAP=master.bmp\n[A]\nG=@0000@0000@0010@0010@1@0\n",
                                        files.source());
  EXPECT_TRUE(skin.MasterBitmap->empty());
  EXPECT_TRUE(Mask(skin, "A", "G").R.IsEmpty());
  ASSERT_FALSE(skin.problems.empty());
  EXPECT_NE(skin.problems[0].find("upper case"), std::string::npos);
}

TEST(Masks, CornerTypeFromMagentaInTheFirstImage) {
  base::Surface32 master = PositionMaster(100, 40);
  master.Set(0, 0, kMagenta);   // corner of image 0 of the first frame
  master.Set(45, 5, kMagenta);  // the side of the second frame's image: not a corner
  master.Set(59, 0, kMagenta);  // a corner of image 1 only
  SkinFiles files;
  files.files["MASTER.BMP"] = EncodeBmp24(master);
  const Skin skin = files.Load(
      "[A]\nBORDERSMASK=^0000^0000^0030^0020^0003^0003^0003^0003^1^0^0^0\n"
      "[B]\nBORDERSMASK=^0040^0000^0060^0020^0003^0003^0003^0003^2^0^0^0\n"
      "[BUTTON_HUGE]\nBORDERSMASK=^0000^0020^0030^0040^0003^0003^0003^0003^1^0^0^0\n");
  // Only the first image of a frame is checked. A has magenta at its own corner and gets 1. B's
  // magenta lies on an image side or only in image 1, so B gets 0.
  EXPECT_EQ(Mask(skin, "A", "BORDERSMASK").CornerType, 1);
  EXPECT_EQ(Mask(skin, "B", "BORDERSMASK").CornerType, 0);
  // BUTTON_HUGE has no magenta in its rectangle, so its 2 does not come from the pixels.
  EXPECT_EQ(Mask(skin, "BUTTON_HUGE", "BORDERSMASK").CornerType, 2);
  // Magenta of a 24-bit master becomes exactly 0x00FF00FF; everything else is opaque.
  EXPECT_EQ(skin.MasterBitmap->At(0, 0), (base::Bgra{0xFF, 0, 0xFF, 0}));
  EXPECT_EQ(skin.MasterBitmap->At(1, 0).a, 255);
}

TEST(Masks, InheritedFramesAndScrollBorderOffset) {
  const Skin skin = SkinFiles().Load(
      "[EDIT]\nBORDERSMASK=^0000^0000^0006^0003^0001^0001^0001^0001^2^0^0^0\n"
      "[MEMO]\nPARENTCLASS=EDIT\n"
      "[LOOP1]\nPARENTCLASS=LOOP2\n[LOOP2]\nPARENTCLASS=LOOP1\n"
      "[PANEL]\nSTATES=1\n");
  // MEMO takes EDIT's frame through PARENTCLASS. LOOP1 and LOOP2 name each other, and the lookup
  // ends with -1.
  const int edit = skin.GetMaskIndex("EDIT", "BORDERSMASK");
  EXPECT_EQ(skin.FindSection("MEMO")->BorderIndex, edit);
  EXPECT_EQ(skin.FindSection("EDIT")->ScrollBorderOffset, -1);
  EXPECT_EQ(skin.FindSection("MEMO")->ScrollBorderOffset, 0);
  EXPECT_EQ(skin.FindSection("PANEL")->ScrollBorderOffset, -2);
  EXPECT_EQ(skin.FindSection("LOOP1")->BorderIndex, -1);
}

TEST(Masks, ScaledVariantsOfGlyphsAndFrames) {
  // The *125 keys are alternatives for the same elements. At 125 % they are taken, otherwise the
  // plain ones are.
  const char* body =
      "RADIOCHECKED=@0000@0000@0010@0010@1@0\nRADIOCHECKED*125=@0000@0020@0013@0033@1@0\n"
      "[EDIT]\nBORDERSMASK=^0000^0000^0030^0030^0000^0000^0000^0000^1^0^0^0\n"
      "BORDERSMASK*125=^0000^0100^0030^0140^0000^0000^0000^0000^1^0^0^0\n";
  const SkinFiles files;
  LoadOptions at125;
  at125.ScalePercent = 125;
  const Skin scaled = files.Load(body, at125);
  const int radio = scaled.ConstData.RadioButton[1];
  ASSERT_GE(radio, 0);
  EXPECT_EQ(scaled.ma[std::size_t(radio)].PropertyName, "RADIOCHECKED*125");
  EXPECT_EQ(Mask(scaled, "EDIT", "BORDERSMASK").R.top, 100);  // the scaled frame under the plain name
  // The scaled key is not kept as an element of its own.
  EXPECT_EQ(scaled.GetMaskIndex("EDIT", "BORDERSMASK*125"), -1);
  const Skin plain = files.Load(body);
  EXPECT_EQ(plain.ma[std::size_t(plain.ConstData.RadioButton[1])].PropertyName, "RADIOCHECKED");
  EXPECT_EQ(Mask(plain, "EDIT", "BORDERSMASK").R.top, 0);
}

TEST(Masks, UnscaledGlyphIsResampledOnceAtAHigherScale) {
  base::Surface32 master = PositionMaster(100, 40);
  // Magenta runs down the left edge of the first image, rows 0 to 9.
  for (int y = 0; y < 10; ++y) master.Set(0, y, kMagenta);
  SkinFiles files;
  files.files["MASTER.BMP"] = EncodeBmp24(master);
  LoadOptions at150;
  at150.ScalePercent = 150;
  const Skin skin = files.Load(
      "RADIOCHECKED=@0000@0000@0020@0010@2@0\n"
      "[TABTOP]\nGLYPHMASK=@0050@0000@0060@0010@1@0\n[TABTOPFIRST]\nPARENTCLASS=TABTOP\n", at150);
  // The 20 x 10 glyph holds two 10 x 10 images without a mask. At 150 % each grows to 15 x 15 and
  // a mask band is added below, so MaskType becomes 1 and R becomes 30 x 30.
  const TsMaskData& radio = skin.ma[std::size_t(skin.ConstData.RadioButton[1])];
  ASSERT_NE(radio.Bmp, nullptr);
  EXPECT_EQ(radio.MaskType, 1);
  EXPECT_EQ(radio.R, (RECT{0, 0, 30, 30}));  // two 15 x 15 images over their mask
  EXPECT_EQ(radio.Width, 15);
  EXPECT_EQ(radio.Height, 15);
  // The magenta column became a white mask and lost its colour.
  EXPECT_GT(radio.Bmp->At(0, 22).r, 200);
  EXPECT_EQ(radio.Bmp->At(10, 22).r, 0);
  // A glyph found through two sections is resampled only once.
  const TsMaskData& tab = Mask(skin, "TABTOP", "GLYPHMASK");
  // TABTOPFIRST reaches the same glyph through PARENTCLASS. A second resampling would have grown
  // it past 15 wide.
  EXPECT_EQ(tab.R, (RECT{0, 0, 15, 30}));
}

TEST(Masks, ResampledGlyphKeepsEveryMaskBand) {
  // Two 10 x 10 images over two mask bands (MaskType 2): picture grey 40, first mask band 200,
  // second band 90. At 150 % all three bands grow to 15 rows and keep their order.
  base::Surface32 master(40, 40);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 20; ++x) {
      const std::uint8_t v = y < 10 ? 40 : y < 20 ? 200 : 90;
      master.Set(x, y, base::Bgra{v, v, v, 255});
    }
  SkinFiles files;
  files.files["MASTER.BMP"] = EncodeBmp24(master);
  LoadOptions at150;
  at150.ScalePercent = 150;
  const Skin skin = files.Load("RADIOCHECKED=@0000@0000@0020@0030@2@2\n", at150);
  const TsMaskData& radio = skin.ma[std::size_t(skin.ConstData.RadioButton[1])];
  ASSERT_NE(radio.Bmp, nullptr);
  // Three bands of 15 rows give a height of 45, and two 15-wide images give a width of 30.
  EXPECT_EQ(radio.R, (RECT{0, 0, 30, 45}));
  EXPECT_EQ(radio.MaskType, 2);
  EXPECT_EQ(radio.Width, 15);
  EXPECT_EQ(radio.Height, 15);
  // The resampler's weights are not normalised: flat areas move by a level or two.
  EXPECT_NEAR(radio.Bmp->At(7, 7).r, 40, 3);
  EXPECT_NEAR(radio.Bmp->At(7, 22).r, 200, 3);
  EXPECT_NEAR(radio.Bmp->At(7, 37).r, 90, 3);
}

TEST(Masks, StretchedRescaleScalesTheWholeRectangle) {
  base::Surface32 master(40, 40);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) master.Set(x, y, base::Bgra{std::uint8_t(y < 10 ? 30 : 220), 0, 0, 255});
  SkinFiles files;
  files.files["MASTER.BMP"] = EncodeBmp24(master);
  // Loaded at 100 %, so nothing is resampled during the load. The scale is set afterwards and
  // RescaleGlyph is called directly with stretching on.
  Skin skin = files.Load("GRIPIMAGE=@0000@0000@0020@0020@2@0\n");
  skin.ScalePercent = 150;
  const int index = skin.GetMaskIndex("GLOBALINFO", "GRIPIMAGE");
  ASSERT_GE(index, 0);
  RescaleGlyph(skin, index, true);
  const TsMaskData& m = skin.ma[std::size_t(index)];
  ASSERT_NE(m.Bmp, nullptr);
  // The 20 x 20 rectangle is scaled as a whole to 30 x 30, not image by image.
  EXPECT_EQ(m.R, (RECT{0, 0, 30, 30}));
  EXPECT_EQ(m.MaskType, 0);  // no mask band was made up
  EXPECT_NEAR(m.Bmp->At(10, 5).b, 30, 3);
  // Row 5 maps back into the dark top half and row 25 into the bright bottom half.
  EXPECT_NEAR(m.Bmp->At(10, 25).b, 220, 3);
}

TEST(ConstData, FixedElementsAndTheirFallbacks) {
  const Skin skin = SkinFiles().Load(
      "BICONCLOSE=@0000@0000@0063@0021@3@0\nBICONMIN=@0000@0030@0063@0051@3@0\nGRIPIMAGE=@0100@0100@0110@0110@1@0\n"
      "BICONCLOSEGLOW=3\nBICONCLOSEGLOW0=@0200@0000@0210@0010@1@0\nBICONCLOSEGLOW2=@0200@0020@0210@0030@1@0\n"
      "BICONCLOSEGLOWMARGIN=4\n"
      "[BUTTON]\nSTATES=3\nBORDERSMASK=^0000^0100^0030^0120^0000^0000^0000^0000^3^0^0^0\n"
      "[COMBOBOX]\nGLYPHMASK=@0300@0000@0321@0007@3@0\n"
      "[SCROLLBTNLEFT]\nSTATES=3\nGLYPHMASK=@0300@0050@0321@0057@3@0\n"
      "[SCROLLBTNRIGHT]\nPARENTCLASS=SCROLLBTNLEFT\n");
  const TConstantSkinData& c = skin.ConstData;
  const int close = skin.GetMaskIndex("GLOBALINFO", "BICONCLOSE");
  EXPECT_EQ(c.TitleGlyphs[tgClose], close);
  EXPECT_EQ(c.TitleGlyphs[tgCloseAlone], close);   // missing "alone" glyph takes the close glyph
  EXPECT_EQ(c.TitleGlyphs[tgSmallClose], close);   // SICONCLOSE falls back to BICONCLOSE
  EXPECT_EQ(c.TitleGlyphs[tgSmallMin], c.TitleGlyphs[tgMin]);
  EXPECT_EQ(c.TitleGlyphs[tgMax], -1);
  EXPECT_EQ(c.TitleGlyphs[tgNone], -1);
  // Glow count 3 but GLOW1 is missing: entry j stays the image of GLOWj, the missing one -1,
  // so GLOW2 keeps its place.
  const int glow0 = skin.GetMaskIndex("GLOBALINFO", "BICONCLOSEGLOW0");
  const int glow2 = skin.GetMaskIndex("GLOBALINFO", "BICONCLOSEGLOW2");
  ASSERT_GE(glow0, 0);
  ASSERT_GE(glow2, 0);
  EXPECT_EQ(c.TitleGlows[tgClose], (std::vector<std::int32_t>{glow0, -1, glow2}));
  EXPECT_EQ(c.TitleGlows[tgCloseAlone], (std::vector<std::int32_t>{glow0, -1, glow2}));
  EXPECT_EQ(c.TitleGlows[tgMin], (std::vector<std::int32_t>{-1, -1, -1}));
  EXPECT_EQ(c.GlowMargins[tgClose], 4);
  EXPECT_EQ(c.GlowMargins[tgCloseAlone], 4);
  EXPECT_EQ(c.GripRightBottom, skin.GetMaskIndex("GLOBALINFO", "GRIPIMAGE"));
  EXPECT_EQ(c.ComboBtn.GlyphIndex, skin.GetMaskIndex("COMBOBOX", "GLYPHMASK"));
  EXPECT_EQ(c.ComboBtn.SkinIndex, -1);
  // SCROLLBTNRIGHT inherits SCROLLBTNLEFT's glyph. No top scroll button section exists, so that
  // entry keeps -1.
  EXPECT_EQ(c.ScrollBtns[asRight].GlyphIndex, skin.GetMaskIndex("SCROLLBTNLEFT", "GLYPHMASK"));
  EXPECT_EQ(c.ScrollBtns[asTop].SkinIndex, -1);
  // Up-down buttons fall back to UPDOWNBTN, then BUTTON.
  EXPECT_EQ(c.UpDownBtns[asRight].SkinSection, "BUTTON");
  EXPECT_EQ(c.UpDownBtns[asRight].MaskIndex, skin.GetMaskIndex("BUTTON", "BORDERSMASK"));
  EXPECT_EQ(c.Sections[ssButton], skin.GetSkinIndex("BUTTON"));
  EXPECT_EQ(c.Sections[ssTransparent], skin.GetSkinIndex("TRANSPARENT"));
  // Entries of Sections mirror GetSkinIndex, and EDIT is absent from this skin.
  EXPECT_EQ(c.Sections[ssEdit], -1);
  // GLOBALINFO comes first, at section index 0.
  EXPECT_EQ(c.IndexGLobalInfo, 0);
}

TEST(MaskValues, ExternalFieldsAreFreeWidth) {
  // External fields are split on ! whatever their width, so the four-digit widths read as 32 and
  // all nine fields are counted.
  const ImageValue v = ParseExternalValue("!BUTTONHUGE.BMP!3!1!0!0032!0032!0032!0032!5");
  EXPECT_EQ(v.FileName, "BUTTONHUGE.BMP");
  EXPECT_EQ(v.FieldCount, 9);
  EXPECT_EQ(v.ImageCount, 3);
  EXPECT_EQ(v.WB, 32);
  EXPECT_EQ(v.DrawMode, 5);
  // Letters and empty fields read as 0, and a type of 9 is clamped to the PNG glyph type.
  const ImageValue junk = ParseExternalValue("!X.PNG!A!!9");
  EXPECT_EQ(junk.ImageCount, 0);
  EXPECT_EQ(junk.MaskType, 0);
  EXPECT_EQ(junk.ImgType, itisaPngGlyph);
}

}  // namespace
}  // namespace skindata
