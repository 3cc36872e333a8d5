/*
 * Implements the button fixture's helpers: pixel searches over a screenshot in control
 * coordinates, and the ButtonTest steps. StartForm builds the panel and a skin manager on a
 * loading form. BitBtn creates buttons on that panel. Pump, Tick and SettleFades drive the message
 * queue and the virtual clock, and Save and At read the screen back. StartForm must run before
 * BitBtn, which uses form_ and panel_. EndLayoutAndShow then finishes the layout, shows the form
 * and pumps once.
 */
#include "tests/buttons/button_fixture.h"

#include <algorithm>
#include <filesystem>

#include "platform/user/user.h"
#include "skin/effects/fade.h"

namespace buttontest {

RECT InkBox(const base::Surface32& screen, const TControl* control, base::Bgra background, RECT area) {
  // An empty area, as with the default {}, means the whole control.
  if (area.right <= area.left) area = RECT{0, 0, control->Width(), control->Height()};
  const POINT origin = control->ClientToScreen(POINT{0, 0});
  RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const base::Bgra p = screen.At(origin.x + x, origin.y + y);
      // Only RGB is compared. A pixel differing in alpha alone counts as background.
      if (p.r == background.r && p.g == background.g && p.b == background.b) continue;
      box = RECT{std::min(box.left, LONG(x)), std::min(box.top, LONG(y)), std::max(box.right, LONG(x + 1)),
                 std::max(box.bottom, LONG(y + 1))};
    }
  return box.right > box.left ? box : RECT{};
}

bool HasPixel(const base::Surface32& screen, const TControl* control, const RECT& area, base::Bgra colour) {
  const POINT origin = control->ClientToScreen(POINT{0, 0});
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const base::Bgra p = screen.At(origin.x + x, origin.y + y);
      if (p.r == colour.r && p.g == colour.g && p.b == colour.b) return true;
    }
  return false;
}

ButtonTest::ButtonTest() {
  // Clears both fade flags so fades run in each test.
  effects::FadingForbidden = false;
  effects::aSkinChanging = false;
}

ButtonTest::~ButtonTest() {
  if (form_) form_->Hide();
}

TForm* ButtonTest::StartForm(const std::string& options, RECT bounds) {
  form_ = LoadingForm("form", bounds);
  panel_ = new TPanel(form_);
  panel_->SetName("panel");
  panel_->SetParent(form_);
  panel_->SetBounds(0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top);
  panel_->SetBevelOuter(bvNone);
  panel_->SetColor(kPanel);
  panel_->SetParentBackground(false);
  // The manager is created with form_ as its owner. The fixture skin is built from options,
  // installed as the only internal skin, then selected by name.
  manager_ = new skindata::TsSkinManager(form_);
  skindata::TsStoredSkins skins;
  skindata::TsStoredSkin skin;
  skin.Name = "Buttons";
  skin.Data = skindata::testing_support::MakePackage(options);
  skins.Items.push_back(std::move(skin));
  manager_->InternalSkins() = skins;
  manager_->SetSkinName("Buttons");
  return form_;
}

void ButtonTest::EndLayoutAndShow() {
  form_->EndLayout();
  form_->Show();
  Pump();
}

skinbuttons::TsBitBtn* ButtonTest::BitBtn(const std::string& caption, RECT bounds) {
  auto* b = new skinbuttons::TsBitBtn(form_);
  b->SetParent(panel_);
  b->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
  b->SetCaption(caption);
  b->Font().SetName("Tahoma");
  b->Font().SetHeight(-16);
  return b;
}

void ButtonTest::Pump() {
  MSG msg;
  // The guard stops after 100000 messages, so a handler that reposts forever cannot hang the test.
  for (int guard = 0; guard < 100000; ++guard) {
    // The idle pass may post new messages. Pump returns only when the queue is still empty after
    // Idle.
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      app_->Idle();
      if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
    }
    if (msg.message == WM_QUIT) return;
    app_->HandleMessage();
  }
}

void ButtonTest::Tick() {
  display_.AdvanceClock(12);
  Pump();
}

int ButtonTest::SettleFades(int limit) {
  int ticks = 0;
  // Each round advances the clock 12 ms. The loop stops once user::PumpMessages returns 0 after a
  // tick. A result equal to limit means the fades never settled.
  for (; ticks < limit; ++ticks) {
    display_.AdvanceClock(12);
    if (user::PumpMessages() == 0) break;
    Pump();
  }
  // A final Pump runs the idle pass after the last tick.
  Pump();
  return ticks;
}

void ButtonTest::Save(const std::string& name) {
  std::filesystem::create_directories(BUTTONS_OUT_DIR);
  display_.WriteScreenshotPng(std::string(BUTTONS_OUT_DIR) + "/" + name + ".png");
}

// Takes a fresh screenshot on each call, so sampling many pixels this way is slow.
base::Bgra ButtonTest::At(const TControl* c, int x, int y) {
  const POINT p = ScreenPoint(c, x, y);
  return Screen().At(p.x, p.y);
}

}  // namespace buttontest
