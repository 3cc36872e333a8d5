// The edit, memo, type list and tree read on every skin the program carries: each is drawn on
// the headless screen in each internal skin, the picture is written under the build folder
// (textcontrols/<n>.png) for a person to look at, and the text actually drawn is measured
// against the background beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/framework/tree_nodes.h"
#include "skin/controls/text/combo_box.h"
#include "skin/controls/text/edit.h"
#include "skin/controls/text/memo.h"
#include "skin/controls/tree/tree_view.h"
#include "skin/data/internal_skins.h"
#include "skin/paint/contrast.h"
#include "tests/textcontrols/text_fixture.h"

namespace texttest {
namespace {

class AllSkinsTest : public TextControlTest {
 protected:
  // Builds the four controls on the fixture's panel before Start, each with a fixed Tahoma font.
  // The tree (bottom at 205), the type list (215 to 242) and the edit (250 to 281) are stacked so
  // none overlap, and the memo sits beside the tree at x 310.
  AllSkinsTest() {
    const auto font = [](TControl& c, int height, TColor colour) {
      c.Font().SetName("Tahoma");
      c.Font().SetHeight(height);
      c.Font().SetColor(colour);
    };
    tree_ = new skincontrols::TsTreeView(form_);
    tree_->SetParent(panel_);
    tree_->SetBounds(5, 5, 300, 200);
    tree_->SetColor(clWhite);
    font(*tree_, -19, clBlack);
    list_ = new skincontrols::TsComboBox(form_);
    list_->SetParent(panel_);
    list_->SetStyle(csDropDownList);
    list_->SetBounds(5, 215, 273, 27);
    list_->SetColor(TColor(0xD7F0FF));
    font(*list_, -16, clWhite);
    list_->Items().Add("Все");
    list_->SetItemIndex(0);
    list_->VerticalAlignment = TVerticalAlignment::taAlignTop;
    edit_ = new skincontrols::TsEdit(form_);
    edit_->SetParent(panel_);
    edit_->SetBounds(5, 250, 273, 31);
    edit_->SetColor(clWhite);
    font(*edit_, -19, clBlack);
    memo_ = new skincontrols::TsMemo(form_);
    memo_->SetParent(panel_);
    memo_->SetBounds(310, 5, 280, 200);
    memo_->SetColor(clWhite);
    font(*memo_, -19, clBlack);
    memo_->SetScrollBars(ssVertical);
    memo_->SetBevelKind(TBevelKind::bkSoft);
    memo_->SetBevelInner(TBevelCut::bvNone);
    memo_->SetBevelOuter(TBevelCut::bvRaised);
  }

  // The best contrast of any pixel of `area` (client coordinates) against the pixel at `blank`.
  double TextContrast(const base::Surface32& shot, const TControl& c, RECT area, POINT blank) {
    const POINT b = ScreenOf(c, blank);
    const TColor back = ColourOf(shot.At(b.x, b.y));
    double best = 1;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        const POINT p = ScreenOf(c, POINT{x, y});
        best = std::max(best, paint::ContrastRatio(ColourOf(shot.At(p.x, p.y)), back));
      }
    return best;
  }

  skincontrols::TsTreeView* tree_ = nullptr;
  skincontrols::TsComboBox* list_ = nullptr;
  skincontrols::TsEdit* edit_ = nullptr;
  skincontrols::TsMemo* memo_ = nullptr;
};

TEST_F(AllSkinsTest, TextsReadOnEverySkinAndThePicturesAreWritten) {
  const std::filesystem::path out = std::filesystem::path(TEXTCONTROLS_OUTPUT_DIR);
  std::filesystem::create_directories(out);
  Start("Retro (внутренний)");
  TTreeNode* district = tree_->Items().AddChild(nullptr, "Берёзовский район");
  tree_->Items().AddChild(district, "Школа 1");
  TTreeNode* selected = tree_->Items().AddChild(nullptr, "Ясногорский район");
  edit_->SetText("Школа");
  memo_->SetText("Зал боевой славы\r\nЗал истории");
  const skindata::TsStoredSkins skins = skindata::MakeInternalSkins();
  // Seven internal skins are expected, so adding or dropping one fails here. It also fixes the
  // pictures as 1.png to 7.png.
  ASSERT_EQ(skins.Items.size(), 7u);
  int n = 0;
  for (const skindata::TsStoredSkin& skin : skins.Items) {
    // Each failure carries the skin's name.
    SCOPED_TRACE(skin.Name);
    manager_->SetSkinName(skin.Name);
    // The skin is switched and pumped first. Focus and selection are then set again in every
    // round, so the selected node is drawn in that skin's focused-selection look before the
    // screenshot.
    Pump();
    tree_->SetFocus();
    tree_->SetSelected(selected);
    Pump();
    const base::Surface32 shot = display_.Screenshot();
    // `n` is incremented before naming, so the first skin writes 1.png.
    display_.WriteScreenshotPng((out / (std::to_string(++n) + ".png")).string());
    // DisplayRect(true) gives each node's text rectangle in the tree's client coordinates. The
    // reference point of the plain node is 1 px inside its top-right corner, and that of the
    // chosen node 2 px inside, so it falls on the selection background.
    const RECT plain = district->DisplayRect(true), chosen = selected->DisplayRect(true);
    EXPECT_GE(TextContrast(shot, *tree_, plain, POINT{plain.right - 1, plain.top + 1}), paint::kReadableContrast)
        << "tree text";
    EXPECT_GE(TextContrast(shot, *tree_, chosen, POINT{chosen.right - 2, chosen.top + 2}), paint::kReadableContrast)
        << "tree selection";
    const RECT item = list_->ItemRect();
    // The face's background is taken 4 px left of the item rectangle's right edge, at half the
    // box's height.
    EXPECT_GE(TextContrast(shot, *list_, item, POINT{item.right - 4, list_->Height() / 2}), paint::kReadableContrast)
        << "type list face";
    // The text is searched in the first 58 columns from x 2, inset 2 px top and bottom. The
    // background is read 4 px from the right edge at mid height, past the short word.
    EXPECT_GE(TextContrast(shot, *edit_, RECT{2, 2, 60, edit_->ClientHeight() - 2},
                           POINT{edit_->ClientWidth() - 4, edit_->ClientHeight() / 2}),
              paint::kReadableContrast)
        << "edit";
    // For the memo, the first line is searched in a 148 by 38 box at the top-left. The background
    // comes from x = ClientWidth - 4, y 100, right of and below the two short lines.
    EXPECT_GE(TextContrast(shot, *memo_, RECT{2, 2, 150, 40}, POINT{memo_->ClientWidth() - 4, 100}),
              paint::kReadableContrast)
        << "memo";
  }
}

}  // namespace
}  // namespace texttest
