// The skinned image control: display size and position, and on the headless display an alpha
// list item composited over a skinned parent, a bitmap picture, and nothing for an empty one.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/form.h"
#include "platform/framework/picture.h"
#include "platform/user/user.h"
#include "skin/controls/common/child_paint.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/controls/images/image_geometry.h"
#include "skin/controls/images/s_image.h"
#include "tests/labels/skinned_parent.h"
#include "tests/paint/png_reference.h"
#include "tests/skindata/skin_fixture.h"
#include "tests/skinmanager/manager_fixture.h"

namespace imagestest {
namespace {

using skincontrols::ImageDisplaySize;
using skincontrols::ImageDrawPos;
using skincontrols::TsAlphaImageList;
using skincontrols::TsImage;

TEST(ImageGeometry, DisplaySizeAndPosition) {
  struct Case {
    const char* what;
    SIZE source, control;
    bool stretch, proportional, center;
    SIZE want;
    POINT at;
  } cases[] = {
      {"type icon in the card's strip", {91, 91}, {850, 97}, true, true, true, {97, 97}, {376, 0}},
      {"background picture beside the tree", {1280, 900}, {1211, 863}, true, true, false, {1211, 851}, {0, 0}},
      // 0.75 x 433 = 324.75: 325.
      {"photograph 3:4", {300, 400}, {385, 433}, true, true, true, {325, 433}, {30, 0}},
      {"wide photograph limited by the height", {400, 100}, {385, 60}, true, true, true, {240, 60}, {72, 0}},
      // 10 x 2.5 = 25 exactly; 5 / 2 = 2.5 rounds to 2 (halves to even).
      {"half rounds to even", {2, 5}, {100, 5}, true, true, false, {2, 5}, {0, 0}},
      {"not stretched: own size, centred", {40, 20}, {100, 50}, false, true, true, {40, 20}, {30, 15}},
      {"stretched without proportions fills, at the origin", {40, 20}, {100, 50}, true, false, true, {100, 50}, {0, 0}},
      {"empty source is never divided by", {0, 0}, {100, 50}, true, true, true, {0, 0}, {50, 25}},
      {"zero height source", {10, 0}, {100, 50}, true, true, false, {10, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    const SIZE got = ImageDisplaySize(c.source, c.control, c.stretch, c.proportional, false);
    EXPECT_EQ(got.cx, c.want.cx) << c.what;
    EXPECT_EQ(got.cy, c.want.cy) << c.what;
    const POINT at = ImageDrawPos(got, c.control, c.center, c.stretch, c.proportional, false);
    EXPECT_EQ(at.x, c.at.x) << c.what;
    EXPECT_EQ(at.y, c.at.y) << c.what;
  }
  // A reflection takes a third of the height; UseFullSize lifts the picture by half its height.
  EXPECT_EQ(ImageDisplaySize({100, 100}, {300, 90}, true, true, true).cy, 60);
  EXPECT_EQ(ImageDrawPos({60, 60}, {300, 90}, true, true, true, true).y, 0);
}

constexpr TColor kPanelColour = 0x808080;
constexpr std::string_view kOptions =
    "[GLOBALINFO]\nVERSION=11\nMASTERBITMAP=MASTER.BMP\nCOLOR=12632256\n"
    "[PANEL]\nSTATES=1\nCOLOR=8421504\n"
    "[CHECKBOX]\nSTATES=1\nTRANSPARENCY=100\n"
    "[SHADED]\nSTATES=1\nGRADIENTPERCENT=100\n"
    "GRADIENTDATA=16777215;15922162;51;0;0;15922162;14870242;46;0;0;14870242;14870242;0;0;0\n";

base::Bgra Bgr(TColor c) { return base::Bgra{std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 255}; }

// A 10 x 10 icon: an opaque red centre (4 x 4) inside a ring of half-transparent blue.
std::vector<std::uint8_t> RingIcon() {
  paint_test::PngSpec spec;
  spec.width = spec.height = 10;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool centre = x >= 3 && x < 7 && y >= 3 && y < 7;
      const bool ring = x >= 1 && x < 9 && y >= 1 && y < 9;
      if (centre) spec.rows.insert(spec.rows.end(), {255, 0, 0, 255});
      else if (ring) spec.rows.insert(spec.rows.end(), {0, 0, 255, 128});
      else spec.rows.insert(spec.rows.end(), {0, 0, 0, 0});
    }
  return paint_test::EncodePng(spec);
}

class ImageTest : public mgrtest::ManagerTest {
 protected:
  void SetUp() override {
    form_ = LoadingForm("form", RECT{10, 10, 410, 310});
    manager_ = new skindata::TsSkinManager(form_);
    skindata::TsStoredSkins skins;
    skindata::TsStoredSkin skin;
    skin.Name = "Test";
    using namespace skindata::testing_support;
    skin.Data = MakePackage(kOptions, {{"MASTER.BMP", EncodeBmp24(PositionMaster(64, 32))}});
    skins.Items.push_back(std::move(skin));
    manager_->InternalSkins() = std::move(skins);
    manager_->SetSkinName("Test");
    panel_ = new labelstest::TSkinnedParent(form_, "PANEL");
    panel_->SetName("panel");
    panel_->SetBounds(0, 0, 400, 300);
    panel_->SetParent(form_);
    list_ = new TsAlphaImageList(form_);
    list_->SetName("list");
    list_->SetSize(10, 10);
    list_->AddImage(RingIcon(), "ring");
  }
  TsImage* NewImage(RECT b) {
    auto* image = new TsImage(form_);
    image->SetName("image" + std::to_string(++count_));
    image->SetBounds(b.left, b.top, b.Width(), b.Height());
    image->SetParent(panel_);
    return image;
  }
  void Show() {
    form_->EndLayout();
    form_->Show();
    Pump();
  }
  void Pump() {
    MSG msg;
    for (int guard = 0; guard < 100000 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    ASSERT_TRUE(user::CaptureWindow(form_->Handle(), &screen_));
  }
  // A small opaque green bitmap, not stretched, at the image's top-left.
  static void GreenSpot(TsImage& image) {
    auto bitmap = std::make_unique<TBitmap>(4, 4);
    bitmap->Surface().Fill(base::Bgra{0, 200, 0, 255});
    image.Picture().SetGraphic(std::move(bitmap));
    image.SetTransparent(true);
  }
  base::Bgra At(TControl* c, int x, int y) const { return screen_.At(c->Left() + x, c->Top() + y); }

  TForm* form_ = nullptr;
  skindata::TsSkinManager* manager_ = nullptr;
  labelstest::TSkinnedParent* panel_ = nullptr;
  TsAlphaImageList* list_ = nullptr;
  base::Surface32 screen_;
  int count_ = 0;
};

TEST_F(ImageTest, AListItemIsCompositedWithItsAlphaOverTheParent) {
  // Twice the icon's size, centred in a strip as the card's type icon is.
  TsImage* image = NewImage(RECT{20, 20, 220, 40});
  image->SetImages(list_);
  image->SetImageIndex(0);
  image->SetStretch(true);
  image->SetProportional(true);
  image->SetCenter(true);
  image->SetTransparent(true);
  Show();
  EXPECT_EQ(manager_->CurrentSkin()->gd[std::size_t(image->SkinData.SkinIndex)].ClassName, "CHECKBOX");
  // Display 20 x 20 at x = 90: the parent's colour around it, red in the middle (opaque pixels
  // mix as (c * 255 + d) >> 8: R (255 * 255 + 128) >> 8 = 254), the ring half blue over the
  // grey: B (255 * 128 + 128 * 128) >> 8 = 191, G and R 128 * 128 >> 8 = 64 (give or take the
  // resampling of the ring's edge).
  EXPECT_EQ(At(image, 0, 0), Bgr(kPanelColour));
  EXPECT_EQ(At(image, 89, 10), Bgr(kPanelColour));
  EXPECT_EQ(At(image, 110, 10), Bgr(kPanelColour));
  EXPECT_EQ(At(image, 100, 10), Bgr(0x0000FE));
  const base::Bgra ring = At(image, 93, 10);
  EXPECT_NEAR(ring.b, 191, 6);
  EXPECT_NEAR(ring.g, 64, 6);
  EXPECT_NEAR(ring.r, 64, 6);
}

TEST_F(ImageTest, AnIndexOutsideTheListAndNoPictureShowsTheParent) {
  TsImage* outside = NewImage(RECT{20, 20, 60, 60});
  outside->SetImages(list_);
  outside->SetImageIndex(5);
  TsImage* empty = NewImage(RECT{100, 20, 140, 60});
  Show();
  EXPECT_TRUE(outside->Empty());
  for (TsImage* image : {outside, empty})
    for (POINT p : {POINT{0, 0}, POINT{20, 20}, POINT{39, 39}}) EXPECT_EQ(At(image, p.x, p.y), Bgr(kPanelColour));
}

TEST_F(ImageTest, ABitmapPictureIsScaledIntoItsPlace) {
  TsImage* image = NewImage(RECT{20, 20, 120, 70});
  auto bitmap = std::make_unique<TBitmap>(4, 2);
  bitmap->Surface().Fill(base::Bgra{0, 200, 0, 255});
  image->Picture().SetGraphic(std::move(bitmap));
  image->SetStretch(true);
  image->SetProportional(true);
  image->SetCenter(true);
  Show();
  // 4:2 in 100 x 50: the whole control, G (200 * 255 + 128) >> 8 = 199 over the grey.
  EXPECT_EQ(At(image, 0, 0), (base::Bgra{0, 199, 0, 255}));
  EXPECT_EQ(At(image, 99, 49), (base::Bgra{0, 199, 0, 255}));
  EXPECT_EQ(At(image, 100, 49), Bgr(kPanelColour));
}

TEST_F(ImageTest, AMovedImageShowsTheParentAtItsNewPlace) {
  // A parent shaded from white at the top to light grey further down: rows differ.
  panel_->SkinData.SetSkinSection("SHADED");
  TsImage* image = NewImage(RECT{20, 20, 60, 60});
  GreenSpot(*image);
  Show();
  const auto row_grey = [this](int screen_y) { return screen_.At(5, screen_y); };
  EXPECT_EQ(At(image, 20, 20), row_grey(image->Top() + 20));
  image->SetTop(120);
  Pump();
  EXPECT_NE(row_grey(40), row_grey(140));
  EXPECT_EQ(At(image, 20, 20), row_grey(140));
  EXPECT_EQ(At(image, 39, 0), row_grey(120));
  EXPECT_EQ(At(image, 1, 1).r, 0);  // the spot is still there
  EXPECT_GE(At(image, 1, 1).g, 199);
}

TEST_F(ImageTest, WithTheStandardTransparencyTheParentsPaintingIsTheBackground) {
  // The parent is not asked; it has painted under the image already.
  manager_->Options.StdImgTransparency = true;
  TsImage* image = NewImage(RECT{20, 20, 60, 60});
  GreenSpot(*image);
  Show();
  EXPECT_EQ(At(image, 30, 30), Bgr(kPanelColour));
  EXPECT_EQ(At(image, 1, 1).g, 199);
}

TEST_F(ImageTest, AutoSizeFollowsTheSourceAlongWhatItsAlignmentLeavesFree) {
  struct Case {
    const char* what;
    TAlign align;
    bool full_reflected;
    SIZE want;
  } cases[] = {
      {"free: both sides", alNone, false, {10, 10}},
      {"full size with its reflection: half as high again", alNone, true, {10, 15}},
      {"aligned left: the width", alLeft, false, {10, 80}},
      {"aligned top: the height", alTop, false, {100, 10}},
      {"filling its parent: neither", alClient, false, {100, 80}},
  };
  std::vector<TsImage*> images;
  int n = 0;
  for (const Case& c : cases) {
    // Each on a parent of its own, 100 x 80, so that aligned ones do not share the space.
    auto* parent = new labelstest::TSkinnedParent(form_, "PANEL");
    parent->SetName("holder" + std::to_string(n));
    parent->SetBounds(0, 80 * (n % 3), 100, 80);
    if (n >= 3) parent->SetLeft(150);
    ++n;
    parent->SetParent(panel_);
    TsImage* image = NewImage(RECT{20, 20, 80, 70});
    image->SetParent(parent);
    image->SetAlign(c.align);
    image->SetAutoSize(true);
    image->SetReflected(c.full_reflected);
    image->SetUseFullSize(c.full_reflected);
    image->SetImages(list_);
    image->SetImageIndex(0);
    images.push_back(image);
  }
  Show();
  for (std::size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(images[i]->Width(), cases[i].want.cx) << cases[i].what;
    EXPECT_EQ(images[i]->Height(), cases[i].want.cy) << cases[i].what;
  }
}

TEST_F(ImageTest, PrintedAsItPaints) {
  TsImage* image = NewImage(RECT{20, 20, 60, 60});
  GreenSpot(*image);
  Show();
  base::Surface32 printed(40, 40);
  skincontrols::SkinPaintTo(printed, image, 0, 0);
  for (POINT p : {POINT{1, 1}, POINT{30, 30}}) EXPECT_EQ(printed.At(p.x, p.y), At(image, p.x, p.y)) << p.x << "," << p.y;
  EXPECT_EQ(printed.At(30, 30), Bgr(kPanelColour));
}

}  // namespace
}  // namespace imagestest
