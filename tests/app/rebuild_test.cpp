// Narrowing the tree: the fragment box rebuilds on every keystroke, the type list when it closes,
// and the expand button alternates through the tree's hint.
#include <gtest/gtest.h>

#include "platform/controls/controls.h"
#include "platform/framework/button.h"
#include "platform/framework/combo_box.h"
#include "platform/framework/edit.h"
#include "platform/framework/panel.h"
#include "platform/framework/tree_nodes.h"
#include "platform/framework/tree_view.h"
#include "platform/user/input.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using RebuildTest = AppTest;

// The organisation names under the tree, in pre-order.
std::vector<std::string> Organisations(TTreeView& tree) {
  std::vector<std::string> names;
  for (TTreeNode* node = tree.Items().GetFirstNode(); node; node = node->GetNext())
    if (node->Level() == 1) names.push_back(node->Text());
  return names;
}

int ExpandedCount(TTreeView& tree) {
  int n = 0;
  for (TTreeNode* node = tree.Items().GetFirstNode(); node; node = node->GetNext()) n += node->Expanded();
  return n;
}

TEST_F(RebuildTest, EveryKeystrokeInTheFragmentRebuilds) {
  Start();
  int fills = 0;
  // A rebuild clears the tree, which drops the selection: count the drops.
  form_->sTreeView2->Items().GetFirstNode()->SetSelected(true);
  Pump();
  const auto previous = form_->sTreeView2->OnChange;
  form_->sTreeView2->OnChange = [&](TObject* sender, TTreeNode* node) {
    if (!node) ++fills;
    previous(sender, node);
  };
  TypeFragment("Фото");
  EXPECT_EQ(fills, 4);  // one per typed letter
  EXPECT_EQ(form_->sEdit1->Text(), "Фото");
  EXPECT_EQ(Organisations(*form_->sTreeView2),
            (std::vector<std::string>{"Фото битое", "Фото большое", "Фото нет", "Фото огромное", "Фото одно",
                                      "Фото пропавшее", "Фото странное", "Фото три"}));
  screen_.InjectKey(VK_BACK);
  Pump();
  EXPECT_EQ(fills, 5);
  EXPECT_EQ(form_->sEdit1->Text(), "Фот");
  // Letter case of Cyrillic is ignored by the filter.
  TypeFragment("О ТРИ");
  EXPECT_EQ(Organisations(*form_->sTreeView2), (std::vector<std::string>{"Фото три"}));
}

TEST_F(RebuildTest, FragmentThatNothingContainsLeavesDistrictsAsLeavesAndTheCardAsItWas) {
  Start();
  SelectOrganisation(kOnePhoto);
  ASSERT_TRUE(form_->sPanel2->Visible());
  TypeFragment("ЖЖЖ");
  EXPECT_EQ(TreeDump(), "Восточный район\t-1\nЗападный район\t-1\nПустой район\t-1\n");
  EXPECT_EQ(form_->sTreeView2->Selected(), nullptr);
  EXPECT_TRUE(form_->sPanel2->Visible()) << "a rebuild that places nothing keeps the card";
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(RebuildTest, ApostropheInTheFragmentFindsTheNamesThatContainIt) {
  Start();
  TypeFragment("'Радуга'");
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text);
  EXPECT_EQ(Organisations(*form_->sTreeView2), (std::vector<std::string>{"Школа 'Радуга'"}));
  // One apostrophe alone, and then the next keystroke, rebuild normally.
  form_->sEdit1->SetText("");
  TypeFragment("'");
  EXPECT_EQ(Organisations(*form_->sTreeView2), (std::vector<std::string>{"Школа 'Радуга'"}));
  TypeFragment("Р");
  EXPECT_EQ(Organisations(*form_->sTreeView2), (std::vector<std::string>{"Школа 'Радуга'"}));
  EXPECT_TRUE(boxes_.empty()) << (boxes_.empty() ? "" : boxes_[0].text);
}

TEST_F(RebuildTest, TypeListRebuildsOnlyWhenItCloses) {
  Start();
  // Chosen with the keyboard while closed: nothing rebuilt yet.
  Click(*form_->sComboBox1);  // opens
  screen_.InjectKey(VK_ESCAPE);  // closes unchanged
  Pump();
  const std::string all = TreeDump();
  form_->sBitBtn1Click(form_);
  ASSERT_GT(ExpandedCount(*form_->sTreeView2), 0);
  screen_.InjectKey(VK_DOWN);  // the focused, closed list moves to "Военно-исторический музей"
  Pump();
  EXPECT_EQ(form_->sComboBox1->ItemIndex(), 1);
  EXPECT_EQ(TreeDump(), all);
  EXPECT_GT(ExpandedCount(*form_->sTreeView2), 0) << "no rebuild, so nothing collapsed";

  // Closing the list (the same choice again) rebuilds with the chosen type.
  ChooseType(1);
  EXPECT_EQ(form_->sComboBox1->Text(), "Военно-исторический музей");
  EXPECT_EQ(Organisations(*form_->sTreeView2), (std::vector<std::string>{"Организация 01"}));
  EXPECT_EQ(ExpandedCount(*form_->sTreeView2), 0);

  // "Исторический музей" is contained in "Военно-исторический музей" with case ignored.
  ChooseType(4);
  EXPECT_EQ(Organisations(*form_->sTreeView2), (std::vector<std::string>{"Организация 01", "Организация 04"}));

  // Type and fragment together.
  ChooseType(2);  // Галерея
  TypeFragment("Фото");
  EXPECT_EQ(Organisations(*form_->sTreeView2), (std::vector<std::string>{"Фото нет", "Фото одно"}));

  // Back to all types and an empty fragment: everything again.
  form_->sEdit1->SetText("");
  ChooseType(0);
  EXPECT_EQ(TreeDump(), all);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(RebuildTest, OpeningAndClosingTheListUnchangedRebuildsAndCollapses) {
  Start();
  Click(*form_->sBitBtn1);
  ASSERT_GT(ExpandedCount(*form_->sTreeView2), 0);
  ChooseType(0);
  EXPECT_EQ(ExpandedCount(*form_->sTreeView2), 0);
  EXPECT_EQ(form_->sComboBox1->ItemIndex(), 0);
}

TEST_F(RebuildTest, ExpandButtonAlternatesThroughTheTreeHint) {
  Start();
  TTreeView& tree = *form_->sTreeView2;
  const int districts_with_organisations = 2;
  Click(*form_->sBitBtn1);
  EXPECT_EQ(tree.Hint(), "Р");
  EXPECT_EQ(ExpandedCount(tree), districts_with_organisations);
  // Focused, the button still draws its own face with the caption in two lines.
  EXPECT_EQ(GetWindowLong(form_->sBitBtn1->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
  Click(*form_->sBitBtn1);
  EXPECT_EQ(tree.Hint(), "С");
  EXPECT_EQ(ExpandedCount(tree), 0);
  Click(*form_->sBitBtn1);
  EXPECT_EQ(tree.Hint(), "Р");
  EXPECT_EQ(ExpandedCount(tree), districts_with_organisations);

  // A rebuild collapses the tree but leaves the hint: the next press collapses (nothing to
  // see), the one after expands.
  TypeFragment("Фото");
  EXPECT_EQ(ExpandedCount(tree), 0);
  EXPECT_EQ(tree.Hint(), "Р");
  Click(*form_->sBitBtn1);
  EXPECT_EQ(tree.Hint(), "С");
  EXPECT_EQ(ExpandedCount(tree), 0);
  Click(*form_->sBitBtn1);
  EXPECT_EQ(tree.Hint(), "Р");
  EXPECT_EQ(ExpandedCount(tree), 1);  // only the western district has "Фото" organisations
  // The keyboard presses the button as well.
  screen_.InjectKey(VK_SPACE, U' ');
  Pump();
  EXPECT_EQ(tree.Hint(), "С");
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

TEST_F(RebuildTest, WindowDestroyedWithTheTypeListOpenRunsNoRebuild) {
  Start();
  Click(*form_->sComboBox1);
  ASSERT_TRUE(form_->sComboBox1->DroppedDown());
  // The list closes as its box goes; the rebuild it would start must not reach controls
  // already destroyed.
  delete form_;
  form_ = nullptr;
  Pump();
  EXPECT_TRUE(boxes_.empty());
}

}  // namespace
}  // namespace apptest
