// Aligning a layout like the catalogue's main window, with exact rectangles.
#include "platform/framework/group_box.h"
#include "platform/framework/image.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

RECT Bounds(const TControl* c) { return c->BoundsRect(); }
// Converts left, top, width and height into a RECT, so R(0, 939, 1274, 32) is {0, 939, 1274, 971}.
RECT R(int left, int top, int width, int height) { return RECT{left, top, left + width, top + height}; }

// The main window's frame: a fixed tool window of 1280 x 1000, centred, and its panels.
class MainLayout : public TForm {
 public:
  // Each child gets its design-time bounds before its alignment, so the tests can check that
  // aligning reproduces them exactly. Constraints pin both the minimum and the maximum to 1280 x
  // 1000. Every control is owned by the form, but tree and filter are parented to left and header
  // to card, so their bounds are relative to those panels and start one pixel inside the panel's
  // bevel. card starts hidden and background has no alignment, so neither takes room from the
  // others.
  explicit MainLayout(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsToolWindow);
    SetPosition(poScreenCenter);
    Constraints = TSizeConstraints{1280, 1000, 1280, 1000};
    SetBounds(0, 0, 1280, 1000);
    banner = new TImage(this);
    banner->SetBounds(0, 0, 1274, 100);
    banner->SetAlign(alTop);
    banner->SetParent(this);
    background = new TImage(this);
    background->SetBounds(64, 100, 1211, 863);
    background->SetParent(this);
    status = new TPanel(this);  // stands in for the status bar
    status->SetBounds(0, 939, 1274, 32);
    status->SetAlign(alBottom);
    status->SetParent(this);
    left = new TPanel(this);
    left->SetBounds(0, 100, 395, 839);
    left->SetAlign(alLeft);
    left->SetParent(this);
    tree = new TPanel(this);  // stands in for the tree
    tree->SetBevelOuter(bvNone);
    tree->SetBounds(1, 1, 393, 683);
    tree->SetAlign(alClient);
    tree->SetParent(left);
    filter = new TPanel(this);
    filter->SetBounds(1, 684, 393, 154);
    filter->SetAlign(alBottom);
    filter->SetParent(left);
    card = new TPanel(this);
    card->SetBounds(395, 100, 879, 839);
    card->SetAlign(alClient);
    card->SetVisible(false);
    card->SetParent(this);
    header = new TGroupBox(this);
    header->SetBounds(1, 1, 877, 312);
    header->SetAlign(alTop);
    header->SetParent(card);
  }
  TImage* banner;
  TImage* background;
  TPanel* status;
  TPanel* left;
  TPanel* tree;
  TPanel* filter;
  TPanel* card;
  TGroupBox* header;
};

class AlignTest : public FrameworkTest {};

// The 1274 x 971 client is split as follows: banner takes rows 0..100, status rows 939..971, and
// left columns 0..395 between them. Inside left, which is 393 wide within its bevel, filter takes
// the bottom 154 rows ending at 838, and tree the 683 rows above.
TEST_F(AlignTest, MainWindowLayoutComesOutExactly) {
  MainLayout* form = nullptr;
  app_->CreateForm(&form);
  EXPECT_EQ(form->ClientWidth(), 1274);
  EXPECT_EQ(form->ClientHeight(), 971);
  EXPECT_EQ(Bounds(form->banner), R(0, 0, 1274, 100));
  EXPECT_EQ(Bounds(form->status), R(0, 939, 1274, 32));
  EXPECT_EQ(Bounds(form->left), R(0, 100, 395, 839));
  EXPECT_EQ(Bounds(form->filter), R(1, 684, 393, 154));
  EXPECT_EQ(Bounds(form->tree), R(1, 1, 393, 683));
  EXPECT_EQ(Bounds(form->background), R(64, 100, 1211, 863));

  form->Show();
  Pump();
  // Centred on the 1400 x 1100 screen; the windows agree with the bounds.
  EXPECT_EQ(Bounds(form), R(60, 50, 1280, 1000));
  RECT client{};
  GetClientRect(form->Handle(), &client);
  EXPECT_EQ(client, R(0, 0, 1274, 971));
  RECT tree_on_screen{};
  GetWindowRect(form->tree->Handle(), &tree_on_screen);
  // ClientOrigin is the screen point of left's client corner, so subtracting it from tree's window
  // rect gives tree's place inside left.
  const POINT left_origin = form->left->ClientOrigin();
  EXPECT_EQ(tree_on_screen.left - left_origin.x, 1);
  EXPECT_EQ(tree_on_screen.top - left_origin.y, 1);
  EXPECT_EQ(tree_on_screen.Width(), 393);
  EXPECT_EQ(tree_on_screen.Height(), 683);

  // The hidden card panel takes the rest once shown; its header sits inside its bevel.
  form->card->Show();
  EXPECT_EQ(Bounds(form->card), R(395, 100, 879, 839));
  EXPECT_EQ(Bounds(form->header), R(1, 1, 877, 312));
  EXPECT_TRUE(form->header->Showing());
}

// The minimum and maximum constraints are equal, so the 800 x 600 request is held to 1280 x 1000.
// The bottom-aligned filter keeps its bottom at 838 and grows upward to 584. The client-aligned
// tree above it shrinks to 583.
TEST_F(AlignTest, ConstraintsHoldTheSizeAndAlignedControlsFollowResizing) {
  MainLayout* form = nullptr;
  app_->CreateForm(&form);
  form->SetBounds(0, 0, 800, 600);
  EXPECT_EQ(form->Width(), 1280);
  EXPECT_EQ(form->Height(), 1000);
  // The filter panel grows: the tree above it shrinks.
  form->filter->SetHeight(254);
  EXPECT_EQ(Bounds(form->filter), R(1, 584, 393, 254));
  EXPECT_EQ(Bounds(form->tree), R(1, 1, 393, 583));
}

// The panels are created out of order: second_top first at top 50, then first_top at 0, and they
// stack by that top. Tops and bottoms take the full width (0..50 and 175..200). The right panel
// gets the 125 rows left between them at x 260, and the client panel the remaining 260 x 125.
TEST_F(AlignTest, SameAlignmentStacksInOrderOfPositionThenList) {
  TForm* form = NewForm(RECT{0, 0, 300, 200});
  auto make = [&](TAlign align, RECT r) {
    auto* p = new TPanel(form);
    p->SetBounds(r.left, r.top, r.Width(), r.Height());
    p->SetAlign(align);
    p->SetParent(form);
    return p;
  };
  TPanel* second_top = make(alTop, R(0, 50, 10, 20));
  TPanel* first_top = make(alTop, R(0, 0, 10, 30));
  TPanel* right = make(alRight, R(0, 0, 40, 10));
  TPanel* bottom = make(alBottom, R(0, 0, 10, 25));
  TPanel* fill = make(alClient, R(0, 0, 1, 1));
  EXPECT_EQ(Bounds(first_top), R(0, 0, 300, 30));
  EXPECT_EQ(Bounds(second_top), R(0, 30, 300, 20));
  EXPECT_EQ(Bounds(bottom), R(0, 175, 300, 25));
  EXPECT_EQ(Bounds(right), R(260, 50, 40, 125));
  EXPECT_EQ(Bounds(fill), R(0, 50, 260, 125));
  // A hidden aligned control gives its room back.
  first_top->Hide();
  EXPECT_EQ(Bounds(second_top), R(0, 0, 300, 20));
  EXPECT_EQ(Bounds(fill), R(0, 20, 260, 155));
}

// BevelOuter keeps its default and, like the inner bevel, is 2 wide here. That gives 200 - 2 * 7 =
// 186 and 100 - 2 * 7 = 86.
TEST_F(AlignTest, PanelBordersAndBevelsNarrowTheAlignedArea) {
  TForm* form = NewForm(RECT{0, 0, 300, 200});
  auto* panel = new TPanel(form);
  panel->SetBounds(0, 0, 200, 100);
  panel->SetBevelInner(bvLowered);
  panel->SetBevelWidth(2);
  panel->SetBorderWidth(3);
  panel->SetParent(form);
  auto* inside = new TPanel(form);
  inside->SetAlign(alClient);
  inside->SetParent(panel);
  // 2 (outer bevel) + 3 (border) + 2 (inner bevel) on each side.
  EXPECT_EQ(Bounds(inside), R(7, 7, 186, 86));
}

}  // namespace
}  // namespace fwtest
