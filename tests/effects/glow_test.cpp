// Glow windows: placement, opacity, click-through and the conditions for showing one.
#include "tests/effects/fake_control.h"

namespace effectstest {
namespace {

using namespace effects;
using Glow = EffectsTest;

LRESULT BelowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
int below_clicks = 0;
// Counts left-button presses that reach the window below, to show the glow lets clicks through.
LRESULT BelowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_LBUTTONDOWN) ++below_clicks;
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

HWND BelowWindow(RECT r) {
  // The class is registered once, on the first call.
  static const bool registered = [] {
    WNDCLASS wc;
    wc.lpfnWndProc = BelowProc;
    wc.lpszClassName = "GlowTestBelow";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(std::intptr_t(COLOR_WINDOWTEXT + 1));
    RegisterClass(&wc);
    return true;
  }();
  (void)registered;
  return CreateWindowEx(0, "GlowTestBelow", "below", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
}

TEST_F(Glow, LiesBehindTheControlLetsClicksThroughAndNeverTakesTheFocus) {
  HWND below = BelowWindow({0, 0, 200, 200});
  FakeControl c({50, 50, 100, 90});
  c.has_glow_ = true;
  SetActiveWindow(c.Window());
  user::PumpMessages();
  const base::Bgra plain = Screen(48, 60);
  ASSERT_LT(plain.r, 100) << "a dark window below, for the light to show";
  c.SetGlowID(c.ShowGlow(255));
  ASSERT_GE(c.GlowID(), 0);
  HWND glow = GlowWindow(c.GlowID());
  user::PumpMessages();
  RECT r{};
  GetWindowRect(glow, &r);
  // 50 - 3 = 47, 100 + 3 = 103 and 90 + 3 = 93, from the mask's borders of 3.
  EXPECT_EQ(r, (RECT{47, 47, 103, 93})) << "the control's rectangle grown by the mask's borders";
  // The glow must come right after the control in z-order, directly beneath it.
  EXPECT_EQ(GetWindow(c.Window(), GW_HWNDNEXT), glow);
  // (48, 60) lies in the 47..50 band, outside the control, so only the glow brightens it.
  EXPECT_GT(Screen(48, 60).r, plain.r + 100) << "the glow's band shows around the control";
  EXPECT_EQ(Screen(70, 70), kLook[0]) << "the control stays over its glow";
  SetGlowAlpha(c.GlowID(), 0);
  user::PumpMessages();
  EXPECT_EQ(Screen(48, 60), plain);

  below_clicks = 0;
  // The click lands inside the glow's rectangle but must reach the window below.
  display_.InjectClick(POINT{48, 60});
  user::PumpMessages();
  EXPECT_EQ(below_clicks, 1);
  EXPECT_EQ(WindowFromPoint(POINT{48, 60}), below);
  EXPECT_NE(GetActiveWindow(), glow);
  EXPECT_NE(GetFocus(), glow);

  int id = c.GlowID();
  HideGlow(id, false);
  // HideGlow takes the id by reference and sets it to -1, and the control's own id is expected to
  // be reset too.
  EXPECT_EQ(id, -1);
  EXPECT_EQ(c.GlowID(), -1);
  EXPECT_FALSE(IsWindow(glow));
}

TEST_F(Glow, NoneWithoutLayeredWindowsOrWhileTheMouseIsCaptured) {
  FakeControl c({50, 50, 100, 90});
  c.has_glow_ = true;
  display_.SetLayeredWindowsAvailable(false);
  EXPECT_EQ(c.ShowGlow(255), -1);
  display_.SetLayeredWindowsAvailable(true);
  SetCapture(c.Window());
  EXPECT_EQ(c.ShowGlow(255), -1);
  ReleaseCapture();
  c.SetGlowID(c.ShowGlow(255));  // kept by the control, which hides it when it goes
  EXPECT_GE(c.GlowID(), 0);
}

TEST_F(Glow, AnimatedHideFadesOutThroughTheControlsTimer) {
  FakeControl c({50, 50, 100, 90});
  c.has_glow_ = true;
  c.SetGlowID(c.ShowGlow(255));
  int id = c.GlowID();
  HideGlow(id, true);
  // An animated hide keeps the id until the fade ends, running on the control's timer with
  // ThreadType 1.
  EXPECT_EQ(id, c.GlowID()) << "the glow stays while it fades";
  ASSERT_TRUE(c.Timer());
  EXPECT_EQ(c.Timer()->ThreadType, 1);
  int ticks = 0;
  while (c.Timer()->Armed() && ticks < 50) Tick(), ++ticks;
  // The fade out takes 12 ticks, and after that the glow and its id are gone.
  EXPECT_EQ(ticks, 12);
  EXPECT_EQ(c.GlowID(), -1);
  EXPECT_EQ(GlowCount(), 0);
}

TEST_F(Glow, ClearGlowsResetsTheControls) {
  FakeControl a({10, 10, 40, 40}), b({60, 10, 90, 40});
  a.has_glow_ = b.has_glow_ = true;
  a.SetGlowID(a.ShowGlow(128));
  b.SetGlowID(b.ShowGlow(128));
  EXPECT_EQ(GlowCount(), 2);
  // ClearGlows destroys every glow and resets each owning control's id.
  ClearGlows();
  EXPECT_EQ(GlowCount(), 0);
  EXPECT_EQ(a.GlowID(), -1);
  EXPECT_EQ(b.GlowID(), -1);
}

}  // namespace
}  // namespace effectstest

namespace effectstest {
namespace {

// The skin has one BUTTON general section at index 0 and a GLOW0 mask for that class built from
// the test mask and image.
skindata::Skin SkinWithGlow() {
  skindata::Skin skin;
  skindata::TsGeneralData button;
  button.ClassName = "BUTTON";
  skin.gd.push_back(button);
  skindata::TsMaskData mask = TheGlowMask().mask;
  mask.ClassName = "BUTTON";
  mask.PropertyName = "GLOW0";
  mask.SkinIndex = 0;
  mask.Bmp = std::make_shared<const base::Surface32>(TheGlowMask().image);
  skin.ma.push_back(mask);
  // Sections are indexed after both lists are filled, so lookups by name can find them.
  skin.IndexSections();
  return skin;
}

TEST_F(Glow, TheSectionsGlowIsFoundByNameOrTakenFromTheGivenMasks) {
  // A black background makes the glow's tint measurable at (48, 60).
  display_.SetBackground(base::Bgra{0, 0, 0, 255});
  const skindata::Skin skin = SkinWithGlow();
  const RECT r{50, 50, 100, 90};
  // Each array is a list of mask indices: `none` holds only -1 and 5, which the skin lacks, and
  // `some` holds 0, the GLOW0 mask.
  const int none[] = {-1, 5};
  const int some[] = {-1, 0};
  EXPECT_EQ(effects::ShowGlow(r, skin, 0, "SHADOW", {}, nullptr, nullptr, 255, 0), -1);
  EXPECT_EQ(effects::ShowGlow(r, skin, 7, "GLOW", {}, nullptr, nullptr, 255, 0), -1);
  EXPECT_EQ(effects::ShowGlow(r, skin, 0, "", none, nullptr, nullptr, 255, 0), -1);
  const int by_index = effects::ShowGlow(r, skin, 0, "", some, nullptr, nullptr, 255, 0);
  EXPECT_GE(by_index, 0);
  // The index-found glow is cleared so the by-name glow is the only one drawn when the pixel is
  // read.
  effects::ClearGlows();
  // Found by name and toned red: the grey light turns red.
  effects::GlowLook red;
  red.ColorTone = 0x0000FF;
  const int by_name = effects::ShowGlow(r, skin, 0, "GLOW", {}, nullptr, nullptr, 255, 0, red);
  ASSERT_GE(by_name, 0);
  user::PumpMessages();
  const base::Bgra p = Screen(48, 60);
  EXPECT_GT(p.r, 100);
  EXPECT_LT(p.g, 20);
  EXPECT_LT(p.b, 20);
}

}  // namespace
}  // namespace effectstest
