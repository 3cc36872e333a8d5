#pragma once
// A shown form on the headless screen with a skin manager whose small skin has a button
// section of three plain colours (one per state) and three font colours, and helpers to read
// a button's pixels back from the screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/framework/panel.h"
#include "skin/controls/buttons/bit_btn.h"
#include "skin/data/skin_manager.h"
#include "tests/skindata/skin_fixture.h"
#include "tests/skinmanager/manager_fixture.h"

namespace buttontest {

// Section colours (0x00BBGGRR) of the fixture skin, by state, and its font colours.
inline constexpr TColor kFace[3] = {0x00C08040, 0x0040C080, 0x008040C0};
inline constexpr TColor kText[3] = {0x00000000, 0x00FFFFFF, 0x0000FFFF};
inline constexpr TColor kPanel = 0x00808080;

inline std::string FixtureOptions(int states = 3) {
  return "[GLOBALINFO]\nVERSION=11\nCOLOR=12632256\n"
         "[BUTTON]\nSTATES=" + std::to_string(states) +
         "\nUSESTATE2=1\nCOLOR=12615744\nHOTCOLOR=4243584\nCOLOR2=8405184\n"
         "FONTCOLOR=0\nHOTFONTCOLOR=16777215\nFONTCOLOR2=65535\n"
         "[PANEL]\nSTATES=1\nCOLOR=8421504\n";
}

inline base::Bgra Bgr(TColor c) {
  return base::Bgra{std::uint8_t((c >> 16) & 0xFF), std::uint8_t((c >> 8) & 0xFF), std::uint8_t(c & 0xFF), 0xFF};
}

// The bounding box (control coordinates) of the pixels of `control` that are not `background`;
// empty when there are none.
RECT InkBox(const base::Surface32& screen, const TControl* control, base::Bgra background, RECT area = {});
// Whether some pixel inside `area` of the control is exactly `colour`.
bool HasPixel(const base::Surface32& screen, const TControl* control, const RECT& area, base::Bgra colour);

class ButtonTest : public mgrtest::ManagerTest {
 protected:
  ButtonTest();
  ~ButtonTest() override;

  // A loading form at (10, 10) with a grey panel filling it and a manager with the fixture
  // skin (or `options`). EndLayoutAndShow finishes it.
  TForm* StartForm(const std::string& options = FixtureOptions(), RECT bounds = {10, 10, 410, 310});
  void EndLayoutAndShow();
  skinbuttons::TsBitBtn* BitBtn(const std::string& caption, RECT bounds);
  // Delivers everything pending through the application, then its idle pass.
  void Pump();
  // One 12 ms tick of the virtual clock and what falls due.
  void Tick();
  // Runs the clock on until nothing ticks any more (at most `limit` ticks); returns the ticks.
  int SettleFades(int limit = 100);
  base::Surface32 Screen() { return display_.Screenshot(); }
  // The screen as a PNG under the build folder's buttons/ (for looking at it).
  void Save(const std::string& name);
  base::Bgra At(const TControl* c, int x, int y);
  POINT ScreenPoint(const TControl* c, int x, int y) const { return c->ClientToScreen(POINT{x, y}); }
  POINT Away() const { return POINT{form_->Left() + form_->Width() - 3, form_->Top() + form_->Height() - 3}; }

  TForm* form_ = nullptr;
  TPanel* panel_ = nullptr;
  skindata::TsSkinManager* manager_ = nullptr;
};

}  // namespace buttontest
