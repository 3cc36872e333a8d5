// Control fades on the headless display, ticked by the virtual clock.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "tests/effects/fake_control.h"

namespace effectstest {
namespace {

using namespace effects;
using Fade = EffectsTest;

constexpr RECT kRect{20, 20, 60, 50};
// (30, 30) lies inside kRect, so Screen there reads the control's own colour.
constexpr int kX = 30, kY = 30;

// What SumBmpRect gives for one channel: `w` of 255 is the old picture.
int Mix(int old_channel, int new_channel, int w) { return (w * (old_channel - new_channel) + new_channel * 256) >> 8; }
// Channels are mixed in B, G, R, A order with `w` as the weight of `from`; e.g. Mix(200, 0, 213) =
// (213 * 200) >> 8 = 166.
base::Bgra Mixed(base::Bgra from, base::Bgra to, int w) {
  return base::Bgra{std::uint8_t(Mix(from.b, to.b, w)), std::uint8_t(Mix(from.g, to.g, w)),
                    std::uint8_t(Mix(from.r, to.r, w)), std::uint8_t(Mix(from.a, to.a, w))};
}

// The control enters `state` as a button does: its state set, then the fade asked for.
void Change(FakeControl& c, int state, bool glow = false, bool half = false) {
  // Paint refills a stale cache from state_, so the state must be set before DoChangePaint for an
  // immediate repaint to show the new look.
  c.state_ = state;
  DoChangePaint(&c, state, UpdateWindow_CB, glow, half);
}

// After one virtual second, a pump that handles nothing means no timer tick or repaint is still
// pending.
bool NothingTicks(display::HeadlessDisplay& display) {
  display.AdvanceClock(1000);
  return user::PumpMessages() == 0;
}

TEST_F(Fade, NormalToHotReachesTheHotPictureInSixTicksAndDisarms) {
  FakeControl c(kRect);
  user::PumpMessages();
  ASSERT_EQ(Screen(kX, kY), kLook[0]);
  Change(c, 1);
  ASSERT_TRUE(c.Timer());
  const TacThreadedTimer& t = *c.Timer();
  EXPECT_EQ(t.Iterations, 6);
  EXPECT_EQ(t.State, 1);
  // Glow 42.5, 85, 127.5 ... rounded half to even; the weight of the normal picture is 255 - v.
  const std::vector<int> weights = {213, 170, 127, 85, 43, 0, 0};
  // A glow of 42.5 rounds to 42, so the normal picture's weight is 255 - 42 = 213; 127.5 gives 128
  // and a weight of 127.
  EXPECT_EQ(Screen(kX, kY), Mixed(kLook[0], kLook[1], weights[0])) << "the first frame is shown at once";
  // The timer stays armed through all six ticks; the sixth repeats weight 0 and then disarms.
  for (std::size_t tick = 1; tick < weights.size(); ++tick) {
    EXPECT_TRUE(t.Armed()) << "tick " << tick;
    Tick();
    EXPECT_EQ(Screen(kX, kY), Mixed(kLook[0], kLook[1], weights[tick])) << "tick " << tick;
  }
  EXPECT_EQ(Screen(kX, kY), kLook[1]);
  EXPECT_FALSE(t.Armed());
  // TimerIsActive is checked separately from Armed, and both must be off once the fade is done.
  EXPECT_FALSE(TimerIsActive(&c));
  EXPECT_TRUE(NothingTicks(display_));
  EXPECT_EQ(Screen(kX, kY), kLook[1]);
}

TEST_F(Fade, LeaveAtGlow85ResumesAtIteration8Of12AndEndsOnTheNormalPicture) {
  FakeControl c(kRect);
  user::PumpMessages();
  Change(c, 1);
  Tick();
  const TacThreadedTimer& t = *c.Timer();
  // One tick of the six-step fade to hot adds 255 / 6 twice, 42.5 + 42.5 = 85.
  ASSERT_DOUBLE_EQ(t.Glow, 85.0);
  Change(c, 0);
  EXPECT_EQ(t.State, 0);
  EXPECT_EQ(t.Iterations, 12);
  EXPECT_DOUBLE_EQ(t.GlowStep, 85.0 / 12);
  EXPECT_EQ(t.Iteration, 8);
  // The fade mixes from the hot picture; the weight of the hot one falls by 85 / 12 per tick.
  const std::vector<int> weights = {78, 71, 64, 57};  // iterations 8 (at once) to 11
  EXPECT_EQ(Screen(kX, kY), Mixed(kLook[1], kLook[0], weights[0]));
  for (std::size_t tick = 1; tick < weights.size(); ++tick) {
    Tick();
    EXPECT_EQ(Screen(kX, kY), Mixed(kLook[1], kLook[0], weights[tick])) << "iteration " << 8 + tick;
  }
  EXPECT_TRUE(t.Armed());
  // The last tick arrives at weight 50: the rest is shown at once and the fade ends on normal.
  Tick();
  EXPECT_EQ(Screen(kX, kY), kLook[0]);
  EXPECT_EQ(t.State, -1);
  EXPECT_FALSE(t.Armed());
  EXPECT_FALSE(t.BmpOut || t.BmpFrom || t.BmpTo);
  EXPECT_TRUE(NothingTicks(display_));
}

TEST_F(Fade, ASecondEnterWhileFadingToHotChangesNothing) {
  FakeControl c(kRect);
  user::PumpMessages();
  Change(c, 1);
  Tick();
  const TacThreadedTimer& t = *c.Timer();
  const int prepared = c.prepare_calls_;
  const base::Bgra shown = Screen(kX, kY);
  Change(c, 1);
  // The repeated enter neither prepares the cache again nor restarts the iteration or glow.
  EXPECT_EQ(c.prepare_calls_, prepared);
  EXPECT_EQ(t.Iteration, 1);
  EXPECT_DOUBLE_EQ(t.Glow, 85.0);
  EXPECT_EQ(Screen(kX, kY), shown);
  // Ticks 2 to 6 finish the fade exactly as the uninterrupted one in the first test does.
  for (int tick = 2; tick <= 6; ++tick) Tick();
  EXPECT_EQ(Screen(kX, kY), kLook[1]);
  EXPECT_FALSE(t.Armed());
}

TEST_F(Fade, PressAndReleaseRunThreeAndSixTicks) {
  FakeControl c(kRect, 1);
  user::PumpMessages();
  // The control starts hot (state 1); with the half flag set, the fade to pressed is expected to
  // take three ticks.
  Change(c, 2, false, true);
  const TacThreadedTimer& t = *c.Timer();
  EXPECT_EQ(t.Iterations, 3);
  int ticks = 0;
  while (t.Armed() && ticks < 50) Tick(), ++ticks;
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(Screen(kX, kY), kLook[2]);
  Change(c, 1, false, true);
  EXPECT_EQ(t.Iterations, 6) << "a fade to hot that does not start from rest";
  ticks = 0;
  while (t.Armed() && ticks < 50) Tick(), ++ticks;
  EXPECT_EQ(ticks, 6);
  EXPECT_EQ(Screen(kX, kY), kLook[1]);
}

struct ImmediateCase {
  const char* name;
  void (*set)(FakeControl&);
};

TEST_F(Fade, WithoutFadingTheChangeIsImmediate) {
  // Each case turns fading off in its own way; all must lead to one invalidation and no timer.
  const ImmediateCase cases[] = {
      {"AllowAnimation off", [](FakeControl& c) { c.allow_animation_ = false; }},
      {"FadingForbidden", [](FakeControl&) { FadingForbidden = true; }},
      {"skin change animated", [](FakeControl&) { aSkinChanging = true; }},
      {"stale cache", [](FakeControl& c) { c.bg_changed_ = true; }},
      {"no cache", [](FakeControl& c) { c.has_cache_ = false; }},
  };
  for (const ImmediateCase& k : cases) {
    SCOPED_TRACE(k.name);
    FakeControl c(kRect);
    user::PumpMessages();
    k.set(c);
    Change(c, 1);
    EXPECT_EQ(c.invalidations_, 1);
    EXPECT_FALSE(c.Timer());
    user::PumpMessages();
    // The pixel is compared only when the control reports a cache.
    if (c.has_cache_) {
      EXPECT_EQ(Screen(kX, kY), kLook[1]);
    }
    EXPECT_TRUE(NothingTicks(display_));
    // The globals are reset inside the loop because the fixture resets them only at construction
    // and destruction.
    FadingForbidden = false;
    aSkinChanging = false;
  }
}

TEST_F(Fade, AnUnskinnedControlIsLeftAlone) {
  FakeControl c(kRect);
  c.skinned_ = false;
  Change(c, 1);
  // An unskinned control gets neither an invalidation nor a timer.
  EXPECT_EQ(c.invalidations_, 0);
  EXPECT_FALSE(c.Timer());
}

TEST_F(Fade, ACacheThatCannotBePreparedShowsTheNewLookWithoutAFade) {
  FakeControl c(kRect);
  user::PumpMessages();
  c.fail_prepare_ = true;
  Change(c, 1);
  ASSERT_TRUE(c.Timer());
  // A failed PrepareCache leaves a timer that is never armed, and the control is invalidated once
  // instead.
  EXPECT_FALSE(c.Timer()->Armed());
  EXPECT_EQ(c.invalidations_, 1);
  user::PumpMessages();
  EXPECT_TRUE(NothingTicks(display_));
}

TEST_F(Fade, AControlDestroyedMidFadeLeavesNoTimerAndNoGlow) {
  auto c = std::make_unique<FakeControl>(kRect);
  c->has_glow_ = true;
  // The glow is shown only with has_glow_ set, so the control must have a glow and the mouse must
  // be above it.
  c->mouse_above_ = true;
  user::PumpMessages();
  Change(*c, 1, true);
  ASSERT_GE(c->GlowID(), 0);
  EXPECT_EQ(GlowCount(), 1);
  Tick();
  Tick();
  HWND timer_window = c->Timer()->TimerWindow();
  ASSERT_TRUE(IsWindow(timer_window));
  // The ticks' window is message-only: no top-level window a window manager could list.
  std::vector<HWND> top_level;
  EnumWindows(
      [](HWND h, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&top_level));
  // EnumWindows lists only top-level windows, so the timer window must not appear among them.
  EXPECT_EQ(std::count(top_level.begin(), top_level.end(), timer_window), 0);
  // The destructor hides the glow and frees the timer, which is expected to destroy its window
  // too.
  c.reset();
  EXPECT_FALSE(IsWindow(timer_window));
  EXPECT_EQ(GlowCount(), 0);
  EXPECT_TRUE(NothingTicks(display_));
}

// A step that frees its own control (and so the timer running it) in the middle of a tick.
std::unique_ptr<FakeControl>* doomed = nullptr;
// At iteration 3 the step resets the unique_ptr that owns the control, destroying the control and
// the timer that is running the step.
bool DestroyingStep(FadeTarget* data, int iteration) {
  if (iteration == 3) {
    doomed->reset();
    return true;
  }
  return UpdateWindow_CB(data, iteration);
}

TEST_F(Fade, AStepThatFreesItsControlEndsTheFadeQuietly) {
  auto c = std::make_unique<FakeControl>(kRect);
  doomed = &c;
  user::PumpMessages();
  c->state_ = 1;
  DoChangePaint(c.get(), 1, DestroyingStep, false, false);
  for (int i = 0; i < 3; ++i) Tick();
  EXPECT_FALSE(c);
  EXPECT_TRUE(NothingTicks(display_));
  doomed = nullptr;
}

// A step whose painting throws once, as handlers may.
int throwing_steps = 0;
bool ThrowingStep(FadeTarget* data, int iteration) {
  // The post-increment makes the step throw only the first time it reaches iteration 2.
  if (iteration == 2 && throwing_steps++ == 0) throw std::runtime_error("paint failed");
  return UpdateWindow_CB(data, iteration);
}

TEST_F(Fade, AStepThatThrowsDoesNotStopLaterTicks) {
  FakeControl c(kRect);
  user::PumpMessages();
  throwing_steps = 0;
  c.state_ = 1;
  DoChangePaint(&c, 1, ThrowingStep, false, false);
  Tick();
  // The exception leaves Tick through PumpMessages.
  EXPECT_THROW(Tick(), std::runtime_error);
  int ticks = 0;
  while (c.Timer()->Armed() && ticks < 50) Tick(), ++ticks;
  // One tick, the throwing tick and four more make the usual six, so the failed step is not
  // repeated.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(Screen(kX, kY), kLook[1]);
}

TEST_F(Fade, FinishTimerJumpsToTheLastFrame) {
  FakeControl c(kRect);
  user::PumpMessages();
  Change(c, 1);
  Tick();
  // FinishTimer is expected to paint the final look at once, disarm the timer and free its output
  // bitmap.
  FinishTimer(c.Timer());
  EXPECT_EQ(Screen(kX, kY), kLook[1]);
  EXPECT_FALSE(c.Timer()->Armed());
  EXPECT_FALSE(c.Timer()->BmpOut);
  EXPECT_TRUE(NothingTicks(display_));
}

TEST(FadeRules, WhichEventsFade) {
  struct Case {
    TacAnimatEvent event;
    unsigned control, manager;
    bool fades;
  } cases[] = {
      {aeMouseEnter, aeMouseEnter, 0, true},
      {aeMouseLeave, aeMouseEnter, 0xF, false},
      {aeMouseLeave, aeGlobalDef, 2, true},
      {aeMouseLeave, aeGlobalDef, 1 | 4 | 8, false},
      {aeMouseDown, aeGlobalDef, 4, true},
      {aeGlobalDef, aeGlobalDef, 8, true},  // aeGlobalDef stands for mouse-up
      {aeMouseUp, aeMouseEnter, 8, false},
  };
  // A control with its own setting ignores the manager's mask (the 0xF case); with aeGlobalDef the
  // manager's bits decide, as 2 for a leave, 4 for a press and 8 for aeGlobalDef.
  for (const Case& k : cases)
    EXPECT_EQ(EventEnabled(k.event, k.control, k.manager), k.fades) << k.event << " " << k.control << " " << k.manager;
  EXPECT_EQ(acBtnEvent(aeGlobalDef), acBtnEvent(aeMouseUp));
}

TEST_F(Fade, ResumeIterationsOfAnExistingTimer) {
  FakeControl c(kRect);
  // With no timer yet, GetNewTimer creates one on the control and returns iteration 0.
  EXPECT_EQ(GetNewTimer(&c, 0), 0);
  TacThreadedTimer* timer = c.Timer();
  ASSERT_TRUE(timer);
  EXPECT_DOUBLE_EQ(timer->Glow, 255.0) << "a new timer fading to normal starts from the hot end";
  timer->State = 0;
  timer->Iteration = 4;
  EXPECT_EQ(GetNewTimer(&c, 1), 8);
  timer->State = 1;
  EXPECT_EQ(GetNewTimer(&c, 0), 2);
  timer->Iteration = 9;
  EXPECT_EQ(GetNewTimer(&c, 0), 0);
  EXPECT_EQ(c.Timer(), timer);
}

}  // namespace
}  // namespace effectstest
