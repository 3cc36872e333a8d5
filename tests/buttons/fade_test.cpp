// State changes of a skinned button cross-fade on the virtual clock, reach the new look and
// stop ticking.
#include <functional>

#include "platform/user/user.h"
#include "skin/effects/anim_timer.h"
#include "skin/effects/fade.h"
#include "tests/buttons/button_fixture.h"

namespace buttontest {
namespace {

using namespace skinbuttons;

bool Same(base::Bgra a, base::Bgra b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

class ButtonFadeTest : public ButtonTest {
 protected:
  void Build() {
    StartForm();
    button_ = BitBtn("Кнопка", RECT{20, 20, 140, 60});
    button_->OnClick = [this](TObject*) { ++clicks_; };
    EndLayoutAndShow();
    display_.InjectPointerMove(Away());
    Pump();
    SettleFades();
  }
  const effects::TacThreadedTimer* Timer() {
    return dynamic_cast<const effects::TacThreadedTimer*>(button_->SkinData.AnimTimer.get());
  }
  bool Ticking() { return Timer() && Timer()->Armed(); }
  base::Bgra Face() { return At(button_, 3, 3); }

  TsBitBtn* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(ButtonFadeTest, EnterPressReleaseAndLeaveFadeToTheirLooksAndStop) {
  Build();
  const POINT centre = ScreenPoint(button_, 60, 20);
  button_->SetAnimatEvents(aeMouseEnter | aeMouseLeave | aeMouseDown | aeMouseUp);
  struct Step {
    const char* name;
    std::function<void()> act;
    int from, to, ticks;
  };
  const Step steps[] = {
      {"enter", [&] { display_.InjectPointerMove(centre); }, 0, 1, 6},
      {"press", [&] { display_.InjectButtonDown(centre); }, 1, 2, 3},
      // Not from rest: a fade to hot takes six ticks.
      {"release", [&] { display_.InjectButtonUp(centre); }, 2, 1, 6},
      // The press left the focus on the button, which keeps it hot: the focus goes first.
      {"leave",
       [&] {
         SetFocus(form_->Handle());
         Pump();
         SettleFades();
         display_.InjectPointerMove(Away());
       },
       1, 0, 12},
  };
  // The focused look is hot: the focus goes elsewhere for a normal start (the press brings it
  // back, inside the press's fade).
  SetFocus(form_->Handle());
  Pump();
  SettleFades();
  ASSERT_TRUE(Same(Face(), Bgr(kFace[0])));
  for (const Step& s : steps) {
    s.act();
    Pump();
    ASSERT_TRUE(Ticking()) << s.name;
    // The first frame is shown at once and is a mix of the two looks.
    const base::Bgra first = Face();
    EXPECT_FALSE(Same(first, Bgr(kFace[s.to]))) << s.name;
    int ticks = 0;
    while (Ticking() && ticks < 50) {
      Tick();
      ++ticks;
    }
    EXPECT_EQ(ticks, s.ticks) << s.name;
    EXPECT_TRUE(Same(Face(), Bgr(kFace[s.to]))) << s.name;
    // Nothing ticks any more, and the look stays.
    display_.AdvanceClock(1000);
    Pump();
    EXPECT_FALSE(Ticking()) << s.name;
    EXPECT_TRUE(Same(Face(), Bgr(kFace[s.to]))) << s.name;
  }
  EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonFadeTest, WithoutAnimationTheLookChangesAtOnce) {
  Build();
  manager_->Effects.AllowAnimation = false;
  SetFocus(form_->Handle());
  Pump();
  display_.InjectPointerMove(ScreenPoint(button_, 60, 20));
  Pump();
  EXPECT_FALSE(Ticking());
  EXPECT_TRUE(Same(Face(), Bgr(kFace[1])));
}

}  // namespace
}  // namespace buttontest
