// The status bar's first panel follows the control under the pointer whenever the loop runs idle.
#include <gtest/gtest.h>

#include "platform/framework/button.h"
#include "platform/framework/edit.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/controls/images/s_image.h"
#include "skin/controls/labels/s_label.h"
#include "platform/framework/panel.h"
#include "platform/framework/status_bar.h"
#include "platform/framework/tree_view.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using StatusHintTest = AppTest;

constexpr const char* kTreeHint =
    "Выберите интересующий Вас район и образовательную организацию. Справа Вы увидите карточку музея.";

std::string HintPanel(const TForm1& form) { return form.sStatusBar1->Panels().Items(0).Text(); }

TEST_F(StatusHintTest, HintOfTheControlUnderThePointer) {
  Start();
  Click(*form_->sBitBtn1);
  SelectOrganisation(kOnePhoto);
  ASSERT_TRUE(form_->sPanel2->Visible());

  MoveTo(*form_->sImage3);
  EXPECT_EQ(HintPanel(*form_), "Нажмите на фото для увеличения");
  // A control without a hint inside parents without one: nothing.
  MoveTo(*form_->sLabel8);
  EXPECT_EQ(HintPanel(*form_), "");
  MoveTo(*form_->sBitBtn2);
  EXPECT_EQ(HintPanel(*form_), "");
  // The tree's hint is the expand state once the button was pressed.
  MoveTo(*form_->sTreeView2);
  EXPECT_EQ(HintPanel(*form_), "Р");
  MoveTo(*form_->sImage1);
  EXPECT_EQ(HintPanel(*form_), "");
}

TEST_F(StatusHintTest, TreeShowsItsInstructionUntilTheButtonIsPressed) {
  Start();
  MoveTo(*form_->sTreeView2);
  EXPECT_EQ(HintPanel(*form_), kTreeHint);
  MoveTo(*form_->sEdit1);
  EXPECT_EQ(HintPanel(*form_), "");
  Click(*form_->sBitBtn1);
  Click(*form_->sBitBtn1);
  MoveTo(*form_->sTreeView2);
  EXPECT_EQ(HintPanel(*form_), "С");
  // The date panel is not touched by hints.
  EXPECT_FALSE(form_->sStatusBar1->Panels().Items(1).Text().empty());
}

}  // namespace
}  // namespace apptest
