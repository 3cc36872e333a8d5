#pragma once
// A form on the headless screen with a skin of known colours, for the skinned text controls and
// the tree: each section's states have colours of their own, so a pixel tells which state (and
// which section) painted it.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/edit.h"
#include "platform/framework/form.h"
#include "platform/framework/panel.h"
#include "skin/data/skin_manager.h"
#include "tests/skindata/skin_fixture.h"
#include "tests/skinmanager/manager_fixture.h"

namespace texttest {

// Colours of the test skin, 0x00BBGGRR.
inline constexpr TColor kEditBack = 0xD0F0FF, kEditHotBack = 0xFFFFE0;
inline constexpr TColor kEditText = 0x400000, kEditHotText = 0x004000;
inline constexpr TColor kButtonBack = 0x808080, kButtonHotBack = 0xA0A0A0, kButtonPressedBack = 0x404040;
inline constexpr TColor kButtonText = 0xFFFFFF, kButtonHotText = 0x000000, kButtonPressedText = 0x00FFFF;
inline constexpr TColor kSelectionBack = 0x800000, kSelectionFocusedBack = 0x008000;
inline constexpr TColor kSelectionText = 0xFFFFFF, kSelectionFocusedText = 0x00FFFF;
inline constexpr TColor kFormColour = 0xC0C0C0;

std::string TestSkinOptions();

class TextControlTest : public mgrtest::ManagerTest {
 protected:
  // A loading form of 600 x 500 at (10, 10) with a panel filling it; the manager is made by
  // Start, after the controls, as the program's layout makes it.
  TextControlTest();
  // Makes the manager with the test skin (or `skin_name` of the internal ones when not empty),
  // ends the layout and shows the form.
  void Start(const std::string& skin_name = {});
  void Pump();
  // The composed screen's pixel at a client point of a control, as 0x00BBGGRR.
  TColor PixelAt(const TControl& control, POINT client);
  POINT ScreenOf(const TControl& control, POINT client) const { return control.ClientToScreen(client); }
  void Click(const TControl& control, POINT client);
  void MoveTo(const TControl& control, POINT client);

  // Clicks the plain edit that holds the form's first focus and leaves the pointer on it.
  void FocusElsewhere();

  TForm* form_ = nullptr;
  TEdit* sink_ = nullptr;
  TPanel* panel_ = nullptr;
  skindata::TsSkinManager* manager_ = nullptr;
};

// Colour of a pixel as 0x00BBGGRR.
inline TColor ColourOf(base::Bgra p) { return TColor(p.r) | (TColor(p.g) << 8) | (TColor(p.b) << 16); }

}  // namespace texttest
