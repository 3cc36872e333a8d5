// The program's fragment box, sections memo, type list and tree are the skinned controls, and
// taking the skin away at run time leaves them working in their plain look.
#include <gtest/gtest.h>

#include "platform/controls/controls.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/tree_view.h"
#include "skin/controls/text/combo_box.h"
#include "skin/controls/text/edit.h"
#include "skin/controls/text/memo.h"
#include "skin/controls/tree/tree_view.h"
#include "skin/data/skin_manager.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using SkinnedTextControlsTest = AppTest;

COLORREF ScreenColour(const display::HeadlessDisplay& screen, POINT at) {
  const base::Bgra p = screen.Screenshot().row(at.y)[at.x];
  return RGB(p.r, p.g, p.b);
}

TEST_F(SkinnedTextControlsTest, TheLayoutsTextControlsAreSkinned) {
  Start();
  auto* edit = dynamic_cast<skincontrols::TsEdit*>(form_->sEdit1);
  auto* memo = dynamic_cast<skincontrols::TsMemo*>(form_->sMemo1);
  auto* list = dynamic_cast<skincontrols::TsComboBox*>(form_->sComboBox1);
  auto* tree = dynamic_cast<skincontrols::TsTreeView*>(form_->sTreeView2);
  ASSERT_TRUE(edit && memo && list && tree);
  EXPECT_TRUE(edit->SkinData().Skinned());
  EXPECT_TRUE(memo->SkinData().Skinned());
  EXPECT_TRUE(list->SkinData().Skinned());
  EXPECT_TRUE(tree->SkinData().Skinned());
  EXPECT_TRUE(list->AllowBtnStyle());
  EXPECT_EQ(memo->BevelKind(), TBevelKind::bkSoft);
  EXPECT_EQ(memo->BevelOuter(), TBevelCut::bvRaised);
  EXPECT_EQ(memo->BevelInner(), TBevelCut::bvNone);
}

TEST_F(SkinnedTextControlsTest, WithoutTheSkinTheControlsWorkInTheirPlainLook) {
  Start();
  form_->sSkinManager1->SetActive(false);
  Pump();
  TComboBox& list = *form_->sComboBox1;
  // The plain type list answers its colours from the system, as it did before the skin.
  const POINT face = list.ClientToScreen(POINT{list.Width() - 40, list.Height() / 2});
  EXPECT_EQ(ScreenColour(screen_, face), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(ColorToRGB(form_->sEdit1->Color()), ColorToRGB(clWhite));
  EXPECT_EQ(ColorToRGB(form_->sTreeView2->Color()), ColorToRGB(clWhite));
  ChooseType(3);
  EXPECT_EQ(form_->sComboBox1->Text(), kTypes[2]);
  TypeFragment("Ш");
  EXPECT_EQ(form_->sEdit1->Text(), "Ш");
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace apptest
