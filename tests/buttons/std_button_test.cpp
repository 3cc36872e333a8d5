// A plain TButton skinned from outside through its hooks, and the skinned push button's glyph
// from an image list by state.
#include "platform/framework/edit.h"
#include "platform/framework/image_list.h"
#include "skin/controls/buttons/std_button_skin.h"
#include "skin/controls/buttons/ts_button.h"
#include "tests/buttons/button_fixture.h"

namespace buttontest {
namespace {

using namespace skinbuttons;

// Compares only blue, green and red, so alpha differences between a screen capture and a colour do
// not matter.
bool Same(base::Bgra a, base::Bgra b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class StdButtonTest : public ButtonTest {
 protected:
  // An edit to hold the focus: a focused button looks hot.
  void FocusElsewhere() {
    // The edit is created once. Before the form is shown it has no handle, so only the first call
    // creates it; the call after EndLayoutAndShow moves the focus to it.
    if (!edit_) {
      edit_ = new TEdit(form_);
      edit_->SetParent(panel_);
      edit_->SetBounds(250, 20, 100, 24);
    }
    if (edit_->HandleAllocated()) edit_->SetFocus();
  }
  TEdit* edit_ = nullptr;
};

TEST_F(StdButtonTest, APlainButtonTakesTheSkinnedFaceAndGivesItBack) {
  StartForm();
  auto* plain = new TButton(form_);
  plain->SetParent(panel_);
  plain->SetBounds(20, 20, 120, 40);
  plain->SetCaption("Обычная");
  int clicks = 0;
  plain->OnClick = [&](TObject*) { ++clicks; };
  FocusElsewhere();
  EndLayoutAndShow();
  FocusElsewhere();
  display_.InjectPointerMove(Away());
  Pump();
  // The button's own face must differ from every skinned face colour, so a later match with kFace
  // proves the skin is drawing it.
  const base::Bgra platform_face = At(plain, 6, 6);
  for (const TColor c : kFace) ASSERT_FALSE(Same(platform_face, Bgr(c)));

  TacButtonSkin* skin = AttachButtonSkin(plain, manager_);
  ASSERT_NE(skin, nullptr);
  // A second attach returns the skin already attached rather than making another.
  EXPECT_EQ(AttachButtonSkin(plain, manager_), skin) << "one skin per button";
  Pump();
  EXPECT_TRUE(Same(At(plain, 6, 6), Bgr(kFace[0])));
  // InkBox finds pixels unlike the face colour; a positive right edge means something, the
  // caption, was drawn over the face.
  EXPECT_GT(InkBox(Screen(), plain, Bgr(kFace[0])).right, 0) << "the caption is drawn on the face";
  Save("plain_button_skinned");

  const POINT centre = ScreenPoint(plain, 60, 20);
  display_.InjectPointerMove(centre);
  Pump();
  SettleFades();
  EXPECT_TRUE(Same(At(plain, 6, 6), Bgr(kFace[1])));
  display_.InjectClick(centre);
  Pump();
  SettleFades();
  EXPECT_EQ(clicks, 1);

  // After detaching, the face no longer matches any skinned look, but clicks still reach OnClick.
  DetachButtonSkin(plain);
  EXPECT_EQ(FindButtonSkin(plain), nullptr);
  display_.InjectPointerMove(Away());
  Pump();
  for (const TColor c : kFace) EXPECT_FALSE(Same(At(plain, 6, 6), Bgr(c)));
  display_.InjectClick(centre);
  Pump();
  EXPECT_EQ(clicks, 2) << "the button still clicks";

  // A skinned button that goes while skinned takes its skin with it.
  AttachButtonSkin(plain, manager_);
  Pump();
  delete plain;  // a control may be freed before its owner
  Pump();
  // Panel point (30, 30) lay inside the deleted button's bounds (20..140, 20..60), so it must now
  // show the panel's own colour with nothing of the skin left painted there.
  EXPECT_TRUE(Same(At(panel_, 30, 30), Bgr(kPanel)));
}

// Returns null both for the engine's own TsBitBtn and for a null control, so neither gets a second
// skin.
TEST_F(StdButtonTest, EngineButtonsAreNotSkinnedTwice) {
  StartForm();
  TsBitBtn* own = BitBtn("Своя", RECT{20, 20, 120, 60});
  EndLayoutAndShow();
  EXPECT_EQ(AttachButtonSkin(own, manager_), nullptr);
  EXPECT_EQ(AttachButtonSkin(nullptr, manager_), nullptr);
}

// A 16 x 16 image of one colour, opaque.
void AddSolid(TImageList& list, base::Bgra c) {
  TBitmap b(16, 16);
  b.SetPixelFormat(pf32bit);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) b.Surface().Set(x, y, c);
  list.Add(b);
}

TEST_F(StdButtonTest, PushButtonShowsTheImageOfItsState) {
  StartForm();
  auto* images = new TImageList(form_);
  // Three distinct opaque colours, one per image index, so the screen shows which image was drawn.
  const base::Bgra colours[] = {{0, 0xFF, 0, 0xFF}, {0xFF, 0, 0, 0xFF}, {0, 0, 0xFF, 0xFF}};
  for (const base::Bgra& c : colours) AddSolid(*images, c);
  auto* button = new TsButton(form_);
  button->SetParent(panel_);
  button->SetBounds(20, 20, 140, 40);
  button->SetCaption("Картинка");
  button->SetImages(images);
  button->ImageIndex = 0;
  button->HotImageIndex = 1;
  button->PressedImageIndex = 2;
  FocusElsewhere();
  EndLayoutAndShow();
  FocusElsewhere();
  display_.InjectPointerMove(Away());
  Pump();
  struct Case {
    int state;
    bool focused, enabled;
    int expected;
  };
  // State 0, 1 and 2 pick ImageIndex, HotImageIndex and PressedImageIndex; state 1 while focused,
  // and state 0 while disabled, both give image 0.
  const Case cases[] = {{0, false, true, 0}, {1, false, true, 1}, {2, false, true, 2},
                        {1, true, true, 0},  {0, false, false, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(button->StateImageIndex(c.state, c.focused, c.enabled), c.expected) << c.state;

  // True when any pixel of the button's 140 x 40 client on the captured screen has exactly colour
  // c.
  const auto shows = [&](const base::Bgra& c) { return HasPixel(Screen(), button, RECT{0, 0, 140, 40}, c); };
  EXPECT_TRUE(shows(colours[0]));
  EXPECT_FALSE(shows(colours[1]));
  // Moving the pointer over the button swaps both the image and the face to the hot look once the
  // fade settles.
  display_.InjectPointerMove(ScreenPoint(button, 70, 20));
  Pump();
  SettleFades();
  EXPECT_TRUE(shows(colours[1]));
  EXPECT_FALSE(shows(colours[0]));
  EXPECT_TRUE(Same(At(button, 3, 3), Bgr(kFace[1])));
}

}  // namespace
}  // namespace buttontest
