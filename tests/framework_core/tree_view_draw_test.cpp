// TTreeView as a painter over it sees it: the custom-draw stages and their default-draw
// answers, node images drawn through the image list's DoDraw, right-click selection, and the
// node rectangles.
#include <string>
#include <vector>

#include "platform/framework/image_list.h"
#include "platform/framework/tree_view.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// An image list that draws its items itself: a 3 x 3 green dot at the image's corner, and
// a record of what it was asked to draw.
class DotImageList : public TCustomImageList {
 public:
  using TCustomImageList::TCustomImageList;
  struct Call {
    int index;
    int x;
    int y;
  };
  std::vector<Call> calls;

 protected:
  void DoDraw(int index, TCanvas& canvas, int x, int y, UINT, bool) override {
    calls.push_back(Call{index, x, y});
    canvas.Brush().SetColor(clLime);
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect(RECT{x, y, x + 3, y + 3});
  }
};

class TreeDrawTest : public FrameworkTest {
 protected:
  void Build() {
    form = NewForm(RECT{40, 40, 440, 440}, clBtnFace);
    tree = new TTreeView(form);
    tree->SetBounds(10, 10, 300, 300);
    tree->SetParent(form);
    TTreeNodes& items = tree->Items();
    a = items.Add(nullptr, "Архив");
    a1 = items.AddChild(a, "Фонды");
    b = items.Add(nullptr, "Библиотека");
    ShowAndPump(form);
  }
  // Repaints the tree now, handlers running inside.
  void Repaint() {
    InvalidateRect(tree->Handle(), nullptr, TRUE);
    UpdateWindow(tree->Handle());
    Pump();
  }
  POINT Screen(const TTreeNode* node, bool on_text = true) {
    const RECT r = node->DisplayRect(on_text);
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(tree->Handle(), &p);
    return p;
  }
  // Pixels of a node's text rectangle that are not the tree's background.
  int Ink(const TTreeNode* node) {
    const RECT r = node->DisplayRect(true);
    POINT o{0, 0};
    ClientToScreen(tree->Handle(), &o);
    const base::Surface32 shot = display_.Screenshot();
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left + 1; x < r.right - 1; ++x) n += shot.At(o.x + x, o.y + y) != Bgr(ColorToRGB(clWindow));
    return n;
  }

  TForm* form = nullptr;
  TTreeView* tree = nullptr;
  TTreeNode *a = nullptr, *a1 = nullptr, *b = nullptr;
};

std::string StageName(TCustomDrawStage stage) {
  switch (stage) {
    case cdPrePaint: return "pre";
    case cdPostPaint: return "post";
    default: return "erase";
  }
}

TEST_F(TreeDrawTest, EachHandlerSeesItsStages) {
  Build();
  std::vector<std::string> seen;
  struct Case {
    const char* what;
    std::function<void()> install;
    std::vector<std::string> expected;  // one paint of the two root rows (a is collapsed)
  };
  const Case cases[] = {
      {"plain control handler",
       [&] { tree->OnCustomDraw = [&](TObject*, const RECT&, bool&) { seen.push_back("control"); }; },
       {"control"}},
      {"advanced control handler",
       [&] {
         tree->OnAdvancedCustomDraw = [&](TObject*, const RECT&, TCustomDrawStage stage, bool&) {
           seen.push_back("control " + StageName(stage));
         };
       },
       {"control pre", "control post"}},
      {"plain item handler",
       [&] {
         tree->OnCustomDrawItem = [&](TObject*, TTreeNode* node, TCustomDrawState, bool&) {
           seen.push_back(node->Text());
         };
       },
       {"Архив", "Библиотека"}},
      {"advanced item handler",
       [&] {
         tree->OnAdvancedCustomDrawItem = [&](TObject*, TTreeNode* node, TCustomDrawState, TCustomDrawStage stage,
                                              bool&, bool&) { seen.push_back(node->Text() + " " + StageName(stage)); };
       },
       {"Архив pre", "Архив post", "Библиотека pre", "Библиотека post"}},
  };
  for (const Case& c : cases) {
    tree->OnCustomDraw = nullptr;
    tree->OnAdvancedCustomDraw = nullptr;
    tree->OnCustomDrawItem = nullptr;
    tree->OnAdvancedCustomDrawItem = nullptr;
    c.install();
    seen.clear();
    Repaint();
    EXPECT_EQ(seen, c.expected) << c.what;
  }
}

TEST_F(TreeDrawTest, ClearingDefaultDrawSkipsTheWindowsOwnDrawing) {
  Build();
  ASSERT_GT(Ink(a), 0);
  ASSERT_GT(Ink(b), 0);
  // An item handler that draws "Архив" itself: its text is gone, the other row keeps its own.
  tree->OnCustomDrawItem = [&](TObject*, TTreeNode* node, TCustomDrawState, bool& default_draw) {
    default_draw = node != a;
  };
  Repaint();
  EXPECT_EQ(Ink(a), 0);
  EXPECT_GT(Ink(b), 0);
  // A control handler that paints everything: no row is drawn, not even asked for.
  int items_asked = 0;
  tree->OnCustomDrawItem = [&](TObject*, TTreeNode*, TCustomDrawState, bool&) { ++items_asked; };
  tree->OnCustomDraw = [&](TObject*, const RECT& r, bool& default_draw) {
    tree->Canvas().Brush().SetColor(clWindow);
    tree->Canvas().FillRect(r);
    default_draw = false;
  };
  Repaint();
  EXPECT_EQ(items_asked, 0);
  EXPECT_EQ(Ink(a), 0);
  EXPECT_EQ(Ink(b), 0);
}

TEST_F(TreeDrawTest, TheCanvasDrawsOnThePaintAndItsColoursRecolourTheItem) {
  Build();
  tree->Selected();
  TCustomDrawState state_of_selected;
  tree->SetSelected(b);
  tree->OnAdvancedCustomDrawItem = [&](TObject*, TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage,
                                       bool&, bool&) {
    if (node == b) state_of_selected = state;
    if (stage == cdPrePaint && node == a) tree->Canvas().Font().SetColor(clRed);
    if (stage == cdPostPaint && node == b) {
      // Drawn after the window's own drawing, so it stays on top.
      const RECT r = node->DisplayRect(true);
      tree->Canvas().Brush().SetColor(clBlue);
      tree->Canvas().FillRect(RECT{r.left, r.top, r.left + 4, r.top + 4});
    }
  };
  Repaint();
  EXPECT_TRUE(state_of_selected.Contains(cdsSelected));
  // Row a's text in red.
  const RECT ra = a->DisplayRect(true);
  POINT o{0, 0};
  ClientToScreen(tree->Handle(), &o);
  const base::Surface32 shot = display_.Screenshot();
  int red = 0;
  for (int y = ra.top; y < ra.bottom; ++y)
    for (int x = ra.left; x < ra.right; ++x) {
      const base::Bgra p = shot.At(o.x + x, o.y + y);
      red += p.r > 150 && p.g < 100 && p.b < 100;
    }
  EXPECT_GT(red, 0);
  const RECT rb = b->DisplayRect(true);
  EXPECT_EQ(shot.At(o.x + rb.left + 1, o.y + rb.top + 1), Bgr(ColorToRGB(clBlue)));
  // And the canvas is let go once the handlers are done.
  EXPECT_FALSE(tree->Canvas().HandleAllocated());
}

TEST_F(TreeDrawTest, NodeImagesAreDrawnThroughTheListsDoDraw) {
  Build();
  DotImageList images(form);
  images.SetSize(16, 16);
  TBitmap strip(32, 16);
  strip.SetPixelFormat(pf32bit);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) strip.Surface().row(y)[x] = base::Bgra{0, 0, 255, 255};  // red, if ever drawn
  images.Add(strip);
  a->SetImageIndex(0);
  a->SetSelectedIndex(1);
  b->SetImageIndex(1);
  b->SetSelectedIndex(0);
  tree->SetImages(&images);
  tree->SetSelected(b);
  images.calls.clear();
  Repaint();
  ASSERT_EQ(images.calls.size(), 2u);
  const RECT ta = a->DisplayRect(true), rowa = a->DisplayRect(false);
  EXPECT_EQ(images.calls[0].index, 0);
  EXPECT_EQ(images.calls[0].x, ta.left - 2 - 16);
  EXPECT_EQ(images.calls[0].y, rowa.top + (rowa.Height() - 16) / 2);
  EXPECT_EQ(images.calls[1].index, 0) << "the selected node shows its SelectedIndex";
  // The window drew no image of its own: the room is background but for the list's dot.
  POINT o{0, 0};
  ClientToScreen(tree->Handle(), &o);
  const base::Surface32 shot = display_.Screenshot();
  EXPECT_EQ(shot.At(o.x + images.calls[0].x + 1, o.y + images.calls[0].y + 1), Bgr(ColorToRGB(clLime)));
  EXPECT_EQ(shot.At(o.x + images.calls[0].x + 10, o.y + images.calls[0].y + 10), Bgr(ColorToRGB(clWindow)));
  // The native item keeps the indexes.
  TVITEM item;
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  item.hItem = a->ItemId();
  SendMessage(tree->Handle(), TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(item.iImage, 0);
  EXPECT_EQ(item.iSelectedImage, 1);
  // A handler may keep one node's image off; a node with index -1 has none.
  tree->OnAdvancedCustomDrawItem = [&](TObject*, TTreeNode* node, TCustomDrawState, TCustomDrawStage, bool& paint_images,
                                       bool&) { paint_images = node != a; };
  b->SetSelectedIndex(-1);
  images.calls.clear();
  Repaint();
  EXPECT_TRUE(images.calls.empty());
  // The list going away takes the images with it.
  tree->OnAdvancedCustomDrawItem = nullptr;
  b->SetSelectedIndex(1);
  {
    DotImageList short_lived(form);
    tree->SetImages(&short_lived);
    EXPECT_EQ(tree->Images(), &short_lived);
  }
  EXPECT_EQ(tree->Images(), nullptr);
  Repaint();
}

TEST_F(TreeDrawTest, RightClickSelectsOnlyWhenAsked) {
  Build();
  tree->SetSelected(a);
  std::vector<TTreeNode*> changes;
  tree->OnChange = [&](TObject*, TTreeNode* node) { changes.push_back(node); };
  display_.InjectClick(Screen(b), display::MouseButton::kRight);
  Pump();
  EXPECT_EQ(tree->Selected(), a);
  EXPECT_TRUE(changes.empty());
  tree->SetRightClickSelect(true);
  display_.AdvanceClock(1000);  // a new press, not the second of a double click
  display_.InjectClick(Screen(b), display::MouseButton::kRight);
  Pump();
  EXPECT_EQ(tree->Selected(), b);
  EXPECT_EQ(changes, std::vector<TTreeNode*>{b});
  // A right press beside every node changes nothing.
  POINT below{150, 280};
  ClientToScreen(tree->Handle(), &below);
  display_.AdvanceClock(1000);
  display_.InjectClick(below, display::MouseButton::kRight);
  Pump();
  EXPECT_EQ(tree->Selected(), b);
}

TEST_F(TreeDrawTest, DisplayRectIsTheRowOrTheTextAndEmptyWhileHidden) {
  Build();
  const RECT row = a->DisplayRect(false);
  const RECT text = a->DisplayRect(true);
  EXPECT_EQ(row.left, 0);
  EXPECT_EQ(row.right, tree->ClientWidth());
  EXPECT_GT(text.left, row.left);
  EXPECT_EQ(text.top, row.top);
  EXPECT_EQ(text.bottom, row.bottom);
  EXPECT_EQ(b->DisplayRect(false).top, row.bottom);
  EXPECT_TRUE(a1->DisplayRect(true).IsEmpty()) << "a collapsed parent hides it";
  a->Expand(false);
  EXPECT_FALSE(a1->DisplayRect(true).IsEmpty());
  EXPECT_GT(a1->DisplayRect(true).left, text.left);
}

}  // namespace
}  // namespace fwtest
