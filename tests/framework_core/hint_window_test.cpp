// The hint window: its pause before showing, the pause before it goes, and CancelHint.
#include <string>

#include "platform/framework/hint_window.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

class HintWindowTest : public FrameworkTest {
 protected:
  void Build() {
    form = NewForm(RECT{100, 100, 600, 400}, clWhite);
    photo = new TPanel(form);
    photo->SetBounds(10, 10, 150, 100);
    photo->SetHint("Photo|Нажмите на фото для увеличения");
    photo->SetShowHint(true);
    photo->SetParent(form);
    silent = new TPanel(form);  // a hint, but ShowHint off
    silent->SetBounds(200, 10, 150, 100);
    silent->SetHint("silent");
    silent->SetShowHint(false);
    silent->SetParent(form);
    tree = new TPanel(form);
    tree->SetBounds(10, 150, 150, 100);
    tree->SetHint("Tree");
    tree->SetShowHint(true);
    tree->SetParent(form);
    ShowAndPump(form);
  }
  // dx shifts the point sideways, so a second call over the same control is still a real move.
  void PointAt(const TControl* c, int dx = 0) {
    const POINT p = CenterOf(c);
    display_.InjectPointerMove(POINT{p.x + dx, p.y});
    Pump();
  }
  // Advances the display clock by ms, then delivers whatever became due.
  void Wait(int ms) {
    display_.AdvanceClock(ms);
    Pump();
  }
  bool HintOnScreen() {
    THintWindow* w = app_->HintWindow();
    // No hint window yet, or one not showing, counts as no hint on screen.
    if (!w || !w->HintShown()) return false;
    // Presents pending drawing so the screenshot holds the hint window's latest paint.
    user::PresentPending();
    // The hint's face, inside its border, shows the info colour on the screen.
    const POINT p = w->ClientToScreen(POINT{1, 1});
    return Pixel(p.x, p.y) == Bgr(ColorToRGB(clInfoBk));
  }

  TForm* form = nullptr;
  TPanel* photo = nullptr;
  TPanel* silent = nullptr;
  TPanel* tree = nullptr;
};

TEST_F(HintWindowTest, TheHintShowsAfterItsPauseAndGoesAfterTheHidePause) {
  const struct {
    int pause, hide_pause;
  } cases[] = {{500, 2500}, {100, 1000}, {0, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pause);
    app_->SetHintPause(c.pause);
    app_->SetHintHidePause(c.hide_pause);
    Build();
    PointAt(photo);
    if (c.pause > 0) {
      // One millisecond short of the pause the hint is still absent and the next millisecond shows
      // it; with pause 500, nothing at 499 and the hint at 500.
      Wait(c.pause - 1);
      EXPECT_FALSE(HintOnScreen());
    }
    Wait(c.pause > 0 ? 1 : 10);
    ASSERT_TRUE(HintOnScreen());
    EXPECT_EQ(app_->HintWindow()->Caption(), "Photo");  // the short hint
    const RECT r = app_->HintWindow()->BoundsRect();
    const POINT pointer = CenterOf(photo);
    // The hint window's left edge is at the pointer and its top is below it.
    EXPECT_EQ(r.left, pointer.x);
    EXPECT_GT(r.top, pointer.y);
    // With hide pause 2500 the hint is still up 2499 ms after it appeared and gone at 2500.
    Wait(c.hide_pause - 1);
    EXPECT_TRUE(HintOnScreen());
    Wait(1);
    EXPECT_FALSE(HintOnScreen());
    // Deleting the form ends the case, so the next Build starts on a fresh form under the new
    // pauses.
    delete form;
    Pump();
  }
}

TEST_F(HintWindowTest, CancelHintHidesAShownHintUntilThePointerMovesAgain) {
  Build();
  PointAt(photo);
  Wait(app_->HintPause());
  ASSERT_TRUE(HintOnScreen());
  app_->CancelHint();
  EXPECT_FALSE(HintOnScreen());
  Wait(app_->HintPause() * 4);
  EXPECT_FALSE(HintOnScreen());  // nothing brings it back by itself
  PointAt(photo, 3);             // a move over the same control does
  Wait(app_->HintPause());
  EXPECT_TRUE(HintOnScreen());
}

TEST_F(HintWindowTest, CancelHintDropsAPendingHint) {
  Build();
  PointAt(photo);
  // Cancelled halfway through the pause, the pending hint does not appear even after a full pause
  // more.
  Wait(app_->HintPause() / 2);
  app_->CancelHint();
  Wait(app_->HintPause());
  EXPECT_FALSE(HintOnScreen());
}

TEST_F(HintWindowTest, APressLeavingTheControlOrNoShowHintTakeItAway) {
  Build();
  PointAt(photo);
  Wait(app_->HintPause());
  ASSERT_TRUE(HintOnScreen());
  // A button press over the control hides the hint that is showing.
  display_.InjectButtonDown(CenterOf(photo));
  Pump();
  EXPECT_FALSE(HintOnScreen());
  display_.InjectButtonUp(CenterOf(photo));
  Pump();

  PointAt(tree);
  Wait(app_->HintPause());
  ASSERT_TRUE(HintOnScreen());
  EXPECT_EQ(app_->HintWindow()->Caption(), "Tree");
  // From one hint to the next the short pause applies.
  PointAt(photo);
  EXPECT_FALSE(HintOnScreen());
  Wait(app_->HintShortPause());
  EXPECT_TRUE(HintOnScreen());
  EXPECT_EQ(app_->HintWindow()->Caption(), "Photo");

  PointAt(silent);  // has a hint, shows none
  EXPECT_FALSE(HintOnScreen());
  Wait(app_->HintPause() * 2);
  EXPECT_FALSE(HintOnScreen());
  // silent has a hint but ShowHint off, so no control is taken as the hint control.
  EXPECT_EQ(app_->HintControl(), nullptr);
}

TEST_F(HintWindowTest, AControlDestroyedWhileItsHintIsPendingTakesItAlong) {
  Build();
  PointAt(photo);
  // photo is deleted before its pause ends, so there is nothing left to show when the pause runs
  // out.
  delete photo;
  Wait(app_->HintPause());
  EXPECT_FALSE(HintOnScreen());
  EXPECT_EQ(app_->HintControl(), nullptr);
}

}  // namespace
}  // namespace fwtest
