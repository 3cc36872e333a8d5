// The museum card in the window: shown for an organisation, hidden for a district, the type
// icon, the photographs with ">>" and the enlarge click, and photographs that are missing,
// damaged, of an unknown kind, or far too large.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/framework/button.h"
#include "platform/framework/memo.h"
#include "platform/framework/panel.h"
#include "platform/framework/picture.h"
#include "platform/framework/tree_nodes.h"
#include "platform/framework/tree_view.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/controls/images/s_image.h"
#include "skin/controls/labels/s_label.h"
#include "skin/data/engine_messages.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using CardWindowTest = AppTest;

int PhotoWidth(const TForm1& form) { return form.sImage3->Picture().Width(); }

bool Normal(const TForm1& form) {
  return form.sImage3->Left() == 472 && form.sImage3->Width() == 385 && form.sImage3->Top() == 336 &&
         form.sImage3->Height() == 433 && form.sMemo1->Visible() && form.sLabel7->Visible();
}

bool Enlarged(const TForm1& form) {
  return form.sImage3->Left() == 12 && form.sImage3->Width() == 845 && form.sImage3->Top() == 336 &&
         form.sImage3->Height() == 433 && !form.sMemo1->Visible() && !form.sLabel7->Visible();
}

TEST_F(CardWindowTest, OrganisationShowsItsCardAndADistrictHidesIt) {
  Start();
  Click(*form_->sBitBtn1);  // everything expanded, so every row can be clicked
  SelectOrganisation(kOnePhoto);
  ASSERT_TRUE(form_->sPanel2->Visible());
  EXPECT_EQ(form_->sLabel8->Caption(), "Музей организации 17");
  EXPECT_EQ(form_->sLabel9->Caption(), "ул. Мира, 17");
  EXPECT_EQ(form_->sLabel11->Caption(), "01.09.2001");  // a date column
  EXPECT_EQ(form_->sLabel12->Caption(), "2-11-27");
  EXPECT_EQ(form_->sLabel14->Caption(), "Галерея");
  EXPECT_EQ(form_->sMemo1->Text(), "Раздел первый\r\nРаздел второй");
  EXPECT_EQ(form_->sLabel1->Caption(), "Фото одно - 17");
  // The card covers the background picture.
  TTreeNode* district = FindNode("Восточный район");
  ASSERT_NE(district, nullptr);
  ClickNode(*district);
  EXPECT_FALSE(form_->sPanel2->Visible());
  // A click on the organisation already selected shows its card again.
  SelectOrganisation(kOnePhoto);
  EXPECT_TRUE(form_->sPanel2->Visible());
  form_->sPanel2->SetVisible(false);
  SelectOrganisation(kOnePhoto);
  EXPECT_TRUE(form_->sPanel2->Visible());
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CardWindowTest, TypeIconOfEveryType) {
  Start();
  Click(*form_->sBitBtn1);
  for (int id = kFirstTyped; id < kFirstTyped + int(kTypes.size()); ++id) {
    SCOPED_TRACE(kTypes[std::size_t(id - 1)]);
    SelectOrganisation(id);
    EXPECT_EQ(form_->TypeIconIndex(), kTypeIcons[std::size_t(id - 1)]);
    // sImage6 shows that item of the list, pixel for pixel, and not its neighbour: where the
    // item (scaled to the 97 x 97 the strip gives it, at x = 376) is opaque, the picture holds
    // its colour, within the one step the alpha arithmetic may take.
    const int index = form_->TypeIconIndex();
    EXPECT_EQ(form_->sImage6->Images(), form_->sAlphaImageList1);
    EXPECT_EQ(form_->sImage6->ImageIndex(), index);
    base::Surface32 expected(97, 97), neighbour(97, 97);
    ASSERT_TRUE(form_->sAlphaImageList1->GetBitmap32(index, expected));
    ASSERT_TRUE(form_->sAlphaImageList1->GetBitmap32((index + 1) % form_->sAlphaImageList1->Count(), neighbour));
    form_->sImage6->Perform(skindata::SM_ALPHACMD, skindata::AcHi(skindata::AC_PREPARECACHE), 0);
    ASSERT_NE(form_->sImage6->SkinData.FCacheBmp(), nullptr);
    const base::Surface32& shown = form_->sImage6->SkinData.FCacheBmp()->Surface();
    ASSERT_EQ(shown.width(), 850);
    const auto near = [](base::Bgra a, base::Bgra b) {
      return std::abs(a.b - b.b) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.r - b.r) <= 1;
    };
    int opaque = 0, same = 0, like_neighbour = 0;
    for (int y = 0; y < 97; ++y)
      for (int x = 0; x < 97; ++x) {
        if (expected.At(x, y).a < 255) continue;
        ++opaque;
        same += near(shown.At(376 + x, y), expected.At(x, y));
        like_neighbour += neighbour.At(x, y).a == 255 && near(shown.At(376 + x, y), neighbour.At(x, y));
      }
    EXPECT_GT(opaque, 500);
    EXPECT_EQ(same, opaque);
    EXPECT_LT(like_neighbour, opaque * 9 / 10);  // the icons share a frame, not their pictures
  }
  // A type that is in no row of the table ("Галерея " with its trailing space) keeps the
  // previous card's icon.
  SelectOrganisation(kFirstTyped + 9);  // Музей природы
  ASSERT_EQ(form_->TypeIconIndex(), 5);
  SelectOrganisation(kNoPhotos);
  EXPECT_EQ(form_->sLabel14->Caption(), "Галерея ");
  EXPECT_EQ(form_->TypeIconIndex(), 5);
}

TEST_F(CardWindowTest, OnePhotographHidesTheNextButtonAndThreeWrap) {
  Start();
  Click(*form_->sBitBtn1);
  SelectOrganisation(kOnePhoto);
  EXPECT_FALSE(form_->sBitBtn2->Visible());
  EXPECT_EQ(PhotoWidth(*form_), 40);
  EXPECT_TRUE(form_->sImage3->Enabled());

  SelectOrganisation(kThreePhotos);
  EXPECT_TRUE(form_->sBitBtn2->Visible());
  // a.bmp, b.bmp and c.bmp are 40, 41 and 42 pixels wide.
  const int widths[] = {40, 41, 42, 40, 41};
  EXPECT_EQ(PhotoWidth(*form_), widths[0]);
  for (int step = 1; step < 5; ++step) {
    Click(*form_->sBitBtn2);
    EXPECT_EQ(PhotoWidth(*form_), widths[step]) << "step " << step;
  }
  // Choosing the card again starts from its first photograph.
  SelectOrganisation(kOnePhoto);
  SelectOrganisation(kThreePhotos);
  EXPECT_EQ(PhotoWidth(*form_), 40);

  // No photographs: no button, no picture, nothing to click.
  SelectOrganisation(kNoPhotos);
  EXPECT_FALSE(form_->sBitBtn2->Visible());
  EXPECT_TRUE(form_->sImage3->Picture().Empty());
  EXPECT_FALSE(form_->sImage3->Enabled());
  Click(*form_->sImage3);
  EXPECT_TRUE(Normal(*form_));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CardWindowTest, ClickOnThePhotographEnlargesAndRestores) {
  Start();
  Click(*form_->sBitBtn1);
  SelectOrganisation(kThreePhotos);
  ASSERT_TRUE(Normal(*form_));
  Click(*form_->sImage3);
  EXPECT_TRUE(Enlarged(*form_));
  Click(*form_->sImage3);
  EXPECT_TRUE(Normal(*form_));

  // Enlarged survives ">>" and a change to a card whose first photograph loads ...
  Click(*form_->sImage3);
  Click(*form_->sBitBtn2);
  EXPECT_TRUE(Enlarged(*form_));
  EXPECT_EQ(PhotoWidth(*form_), 41);
  SelectOrganisation(kOnePhoto);
  EXPECT_TRUE(Enlarged(*form_));
  EXPECT_EQ(PhotoWidth(*form_), 40);
  // ... and ends at a card whose first photograph is missing.
  SelectOrganisation(kMissingFirstPhoto);
  EXPECT_TRUE(Normal(*form_));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(CardWindowTest, MissingPhotographIsNoErrorAndNextStepsPastIt) {
  Start();
  Click(*form_->sBitBtn1);
  SelectOrganisation(kOnePhoto);
  Click(*form_->sImage3);
  ASSERT_TRUE(Enlarged(*form_));
  SelectOrganisation(kMissingFirstPhoto);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(form_->sImage3->Picture().Empty());
  EXPECT_FALSE(form_->sImage3->Enabled());
  EXPECT_TRUE(Normal(*form_));
  ASSERT_TRUE(form_->sBitBtn2->Visible());
  Click(*form_->sBitBtn2);  // b.bmp is there
  EXPECT_EQ(PhotoWidth(*form_), 41);
  EXPECT_TRUE(form_->sImage3->Enabled());
  Click(*form_->sBitBtn2);  // back to the missing one
  EXPECT_TRUE(form_->sImage3->Picture().Empty());
  EXPECT_FALSE(form_->sImage3->Enabled());
}

struct BadPhotoCase {
  Organisation id;
  const char* fragment;  // of the reported text
};

TEST_F(CardWindowTest, UndecodablePhotographIsReportedAndThePreviousPictureStays) {
  Start();
  Click(*form_->sBitBtn1);
  const BadPhotoCase cases[] = {
      {kBrokenPhoto, "JPEG"},
      {kUnknownExtension, "Unknown picture file extension (.xyz)"},
      // Refused from its header alone, before a gigabyte is asked for.
      {kHugeDeclaredPhoto, "too large: 12000 x 9000"},
  };
  for (const BadPhotoCase& c : cases) {
    SCOPED_TRACE(c.id);
    SelectOrganisation(kOnePhoto);
    ASSERT_EQ(PhotoWidth(*form_), 40);
    Click(*form_->sImage3);
    ASSERT_TRUE(Enlarged(*form_));
    boxes_.clear();
    // The click moves the selection and is a click: the card is shown twice, and each time
    // the photograph is reported.
    SelectOrganisation(c.id);
    ASSERT_EQ(boxes_.size(), 2u);
    for (const user::MessageBoxRequest& box : boxes_) {
      EXPECT_EQ(box.caption, Application->Title());
      EXPECT_TRUE(box.type & MB_ICONERROR);
      EXPECT_NE(box.text.find(c.fragment), std::string::npos) << box.text;
      EXPECT_EQ(box.text, boxes_[0].text);
    }
    // The card fields are the new organisation's; the picture, its enablement and the
    // geometry are as they were.
    EXPECT_EQ(form_->sLabel8->Caption(), "Музей организации " + std::to_string(int(c.id)));
    EXPECT_TRUE(form_->sPanel2->Visible());
    EXPECT_EQ(PhotoWidth(*form_), 40);
    EXPECT_TRUE(form_->sImage3->Enabled());
    EXPECT_TRUE(Enlarged(*form_));
    Click(*form_->sImage3);
    ASSERT_TRUE(Normal(*form_));
  }
}

TEST_F(CardWindowTest, LargeCameraPictureOpensReducedToThePhotoArea) {
  Start();
  Click(*form_->sBitBtn1);
  SelectOrganisation(kLargePhoto);  // 2000 x 1000
  EXPECT_TRUE(boxes_.empty());
  // Half of 2000 x 1000 still covers 845 x 433; a quarter would not.
  EXPECT_EQ(form_->sImage3->Picture().Width(), 1000);
  EXPECT_EQ(form_->sImage3->Picture().Height(), 500);
}

}  // namespace
}  // namespace apptest
