// The skinned tree: selection and hot-tracked items from the skin, expand buttons in the skin's
// colours, the hand cursor, and the plain tree once the skin goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/framework/tree_nodes.h"
#include "platform/user/user.h"
#include "skin/controls/text/edit.h"
#include "skin/controls/tree/tree_view.h"
#include "tests/textcontrols/text_fixture.h"

namespace texttest {
namespace {

using skincontrols::ExpandButtonOf;
using skincontrols::ExpandButtonPattern;
using skincontrols::ExpandButtonRect;
using skincontrols::TreeItemLooksSelected;
using skincontrols::TsTreeView;

// Text at x 40 in a row from 19 to 38 has its middle at 28 (19 + 19 / 2), so the expected box runs
// 27..36 across and 24..33 down, nine pixels each way, and ends four pixels short of the text.
TEST(TreeItems, ExpandButtonSitsNinePixelsLeftOfTheTextAtHalfTheRowHeight) {
  const RECT b = ExpandButtonRect(RECT{40, 19, 90, 38});
  EXPECT_EQ(b.left, 40 - 13);
  EXPECT_EQ(b.right, 40 - 4);
  EXPECT_EQ(b.top, 28 - 4);
  EXPECT_EQ(b.bottom, 28 + 5);
  // A text rectangle near the left edge gives a button partly left of the client area.
  EXPECT_LT(ExpandButtonRect(RECT{3, 0, 20, 19}).left, 0);
}

TEST(TreeItems, CollapsedAndExpandedButtonsDifferOnlyInThePlusUpright) {
  const ExpandButtonPattern open = ExpandButtonOf(true), closed = ExpandButtonOf(false);
  for (int y = 0; y < ExpandButtonPattern::kSize; ++y)
    for (int x = 0; x < ExpandButtonPattern::kSize; ++x) {
      // The plus upright is column 4, rows 2 to 6, without row 4, because the minus already fills
      // the centre in both patterns.
      const bool upright = x == 4 && y >= 2 && y <= 6 && y != 4;
      EXPECT_EQ(open.cover[y][x] != closed.cover[y][x], upright) << x << "," << y;
    }
  // cover is indexed [y][x], and the three checks below rest on that order.
  EXPECT_EQ(open.cover[4][4], 255) << "the minus";
  EXPECT_GT(open.cover[0][0], 0) << "the frame";
  EXPECT_EQ(open.cover[2][2], 0) << "inside the frame";
}

TEST(TreeItems, SelectedLookNeedsFocusUnlessTheSelectionStaysShown) {
  struct Case {
    bool drawn, selected_node, hot, focused, hide, want;
  };
  // Rows read drawn, selected node, hot, focused, hide, want: a selected item needs the focus only
  // while hide is on, a hot item needs the focus, and the last row, neither selected nor hot, does
  // not look selected.
  const Case cases[] = {
      {true, true, false, true, true, true},     {true, true, false, false, true, false},
      {true, true, false, false, false, true},   {false, true, false, true, true, true},
      {false, false, true, true, true, true},    {false, false, true, false, true, false},
      {false, false, false, true, false, false},
  };
  // On failure the five flags stream as one run of digits, e.g. 11001 for the second row.
  for (const Case& c : cases)
    EXPECT_EQ(TreeItemLooksSelected(c.drawn, c.selected_node, c.hot, c.focused, c.hide), c.want)
        << c.drawn << c.selected_node << c.hot << c.focused << c.hide;
}

class SkinnedTreeTest : public TextControlTest {
 protected:
  // The controls are made here, before Start makes the manager, so the skin finds them already in
  // place.
  SkinnedTreeTest() {
    tree_ = new TsTreeView(form_);
    tree_->SetName("tree");
    tree_->SetParent(panel_);
    tree_->SetBounds(10, 10, 300, 300);
    // White back and black font are the plain values that RemovingTheSkinGivesBackThePlainTree
    // expects to come back once the skin goes.
    tree_->SetColor(clWhite);
    tree_->Font().SetName("Tahoma");
    tree_->Font().SetHeight(-19);
    tree_->Font().SetColor(clBlack);
    tree_->SetCursor(crHandPoint);
  }
  // Two root nodes, the first with one child so it has an expand button; every test below calls
  // Fill only after Start.
  void Fill() {
    TTreeNode* a = tree_->Items().AddChild(nullptr, "Восточный район");
    tree_->Items().AddChild(a, "Школа 1");
    tree_->Items().AddChild(nullptr, "Западный район");
  }
  // A point on the node's text rectangle right of its text.
  POINT Inside(TTreeNode* node) {
    const RECT r = node->DisplayRect(true);
    // Two pixels in from the right and top edges keep the point inside the text rectangle, so its
    // pixel gives the row's fill colour.
    return POINT{r.right - 2, r.top + 2};
  }
  TsTreeView* tree_ = nullptr;
};

TEST_F(SkinnedTreeTest, TheSelectionTakesTheSkinsSelectionSectionInItsFocusedLook) {
  Start();
  Fill();
  TTreeNode* first = tree_->Items().GetFirstNode();
  TTreeNode* second = first->getNextSibling();
  EXPECT_EQ(tree_->Color(), kEditBack) << "the tree takes the section's colour";
  EXPECT_EQ(PixelAt(*tree_, Inside(second)), kEditBack);
  Click(*tree_, Inside(second));
  ASSERT_EQ(tree_->Selected(), second);
  EXPECT_EQ(PixelAt(*tree_, Inside(second)), kSelectionFocusedBack);
  // The unselected first node is drawn in the hot back colour once the tree has the focus, not in
  // the tree's own colour.
  EXPECT_EQ(PixelAt(*tree_, Inside(first)), kEditHotBack) << "the focused tree takes the hot colour";
  // Without the focus a hidden selection is drawn like any other item; a shown one unfocused.
  FocusElsewhere();
  ASSERT_FALSE(tree_->Focused());
  // Hide selection is still on, so the unfocused selection looks like any other item, as in the
  // table's second row.
  EXPECT_EQ(PixelAt(*tree_, Inside(second)), kEditBack);
  tree_->SetHideSelection(false);
  // With hide selection off, the unfocused selection takes the section's plain selection colour,
  // the table's third row.
  EXPECT_EQ(PixelAt(*tree_, Inside(second)), kSelectionBack);
}

TEST_F(SkinnedTreeTest, AHotTrackedItemIsALighterSelectionAndTheExpandButtonIsInTheSkinsColour) {
  // Hot tracking is set before Start, like the other properties the skin reads from the controls.
  tree_->SetHotTrack(true);
  Start();
  Fill();
  TTreeNode* first = tree_->Items().GetFirstNode();
  TTreeNode* second = first->getNextSibling();
  Click(*tree_, Inside(second));
  MoveTo(*tree_, Inside(first));
  const TColor hot = PixelAt(*tree_, Inside(first));
  const TColor tree_colour = ColorToRGB(tree_->Color());
  EXPECT_NE(hot, tree_colour);
  EXPECT_NE(hot, kSelectionFocusedBack);
  // Each channel of the hot pixel must lie between the focused selection's and the tree colour's,
  // e.g. for green (shift 8), between 0x80 and the tree colour's green.
  for (int shift : {0, 8, 16}) {
    const int h = int((hot >> shift) & 0xFF), lo = int((kSelectionFocusedBack >> shift) & 0xFF),
              hi = int((tree_colour >> shift) & 0xFF);
    EXPECT_GE(h, std::min(lo, hi)) << shift;
    EXPECT_LE(h, std::max(lo, hi)) << shift;
  }
  EXPECT_EQ(PixelAt(*tree_, Inside(second)), kSelectionFocusedBack) << "the selection keeps its look";
  // The minus of the expanded node's button is drawn in the section's font colour.
  first->Expand(false);
  const RECT b = ExpandButtonRect(first->DisplayRect(true));
  // Offset (4, 4) is the pattern's centre, cover[4][4], where the minus is fully drawn.
  EXPECT_EQ(PixelAt(*tree_, POINT{b.left + 4, b.top + 4}), ColorToRGB(tree_->Font().Color()));
  EXPECT_EQ(ColorToRGB(tree_->Font().Color()), kEditHotText);
  // Offset (2, 2) falls inside the frame, where the pattern's cover is 0, so the tree colour shows
  // through.
  EXPECT_EQ(PixelAt(*tree_, POINT{b.left + 2, b.top + 2}), tree_colour);
}

TEST_F(SkinnedTreeTest, TheHandCursorShowsOverTheSkinnedTree) {
  Start();
  Fill();
  MoveTo(*tree_, POINT{150, 200});
  // The cursor is read from the display's window for the form, since a child window has no display
  // window of its own.
  const display::HeadlessWindow* backend = display_.Window(user::BackendWindow(form_->Handle()));
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->cursor, display::CursorShape::kHand);
}

TEST_F(SkinnedTreeTest, RemovingTheSkinGivesBackThePlainTree) {
  Start();
  Fill();
  TTreeNode* second = tree_->Items().GetFirstNode()->getNextSibling();
  Click(*tree_, Inside(second));
  ASSERT_EQ(PixelAt(*tree_, Inside(second)), kSelectionFocusedBack);
  manager_->SetActive(false);
  // The deactivation's queued messages are run before anything is checked.
  Pump();
  EXPECT_EQ(ColorToRGB(tree_->Color()), TColor(0xFFFFFF));
  EXPECT_EQ(ColorToRGB(tree_->Font().Color()), TColor(0x000000));
  // The point lies well below the three rows, so only the tree's background can show there.
  EXPECT_EQ(PixelAt(*tree_, POINT{250, 250}), TColor(0xFFFFFF));
  // The tree still has the focus from the click, so the native selection colour is the highlight
  // colour.
  EXPECT_EQ(PixelAt(*tree_, Inside(second)), ColorToRGB(clHighlight)) << "the native selection";
}

}  // namespace
}  // namespace texttest
