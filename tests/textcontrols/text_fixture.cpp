/*
 * Provides the shared fixture for the text-control tests. The constructor lays out a form, a
 * full-size panel and a focus sink. Tests then create their controls and call Start, which adds
 * the skin manager with either a one-skin package built from TestSkinOptions or the program's
 * internal skins, then ends the layout and shows the form. The input helpers map client points to
 * the screen, inject input and Pump, so the next screenshot reflects the repaint.
 */
#include "tests/textcontrols/text_fixture.h"

#include "skin/data/internal_skins.h"

namespace texttest {

namespace {
// Colours are written as decimal numbers into the skin options text.
std::string Dec(TColor c) { return std::to_string(unsigned(c)); }
}  // namespace

// Every section gets its colours from the fixture's constants, so tests can compare pixels
// exactly. EDIT and SELECTION have two states, normal and hot. BUTTON has three, with USESTATE2
// adding the pressed colours, and COMBOBOX only names BUTTON as its parent.
std::string TestSkinOptions() {
  return "[GLOBALINFO]\nVERSION=11\nCOLOR=" + Dec(kFormColour) + "\n" +
         "[FORM]\nSTATES=1\nCOLOR=" + Dec(kFormColour) + "\n" +
         "[PANEL]\nSTATES=1\nCOLOR=" + Dec(kFormColour) + "\n" +
         "[EDIT]\nSTATES=2\nCOLOR=" + Dec(kEditBack) + "\nHOTCOLOR=" + Dec(kEditHotBack) +
         "\nFONTCOLOR=" + Dec(kEditText) + "\nHOTFONTCOLOR=" + Dec(kEditHotText) + "\n" +
         "[BUTTON]\nSTATES=3\nUSESTATE2=1\nCOLOR=" + Dec(kButtonBack) + "\nHOTCOLOR=" + Dec(kButtonHotBack) +
         "\nCOLOR2=" + Dec(kButtonPressedBack) + "\nFONTCOLOR=" + Dec(kButtonText) +
         "\nHOTFONTCOLOR=" + Dec(kButtonHotText) + "\nFONTCOLOR2=" + Dec(kButtonPressedText) + "\n" +
         "[COMBOBOX]\nPARENTCLASS=BUTTON\nSTATES=3\n" +
         "[SELECTION]\nSTATES=2\nCOLOR=" + Dec(kSelectionBack) + "\nHOTCOLOR=" + Dec(kSelectionFocusedBack) +
         "\nFONTCOLOR=" + Dec(kSelectionText) + "\nHOTFONTCOLOR=" + Dec(kSelectionFocusedText) + "\n";
}

TextControlTest::TextControlTest() {
  form_ = LoadingForm("form", RECT{10, 10, 610, 510});
  panel_ = Panel(form_, "panel", RECT{0, 0, 600, 500});
  panel_->SetBevelOuter(TBevelCut::bvNone);
  // First in tab order, so the form's first focus lands here and the controls under test
  // start unfocused.
  sink_ = new TEdit(form_);
  sink_->SetName("sink");
  sink_->SetParent(panel_);
  sink_->SetBounds(400, 460, 100, 24);
}

// Clicking the sink moves focus away, and MoveTo then parks the pointer there, so no control under
// test stays focused or hot.
void TextControlTest::FocusElsewhere() {
  Click(*sink_, POINT{3, 3});
  MoveTo(*sink_, POINT{3, 3});
}

void TextControlTest::Start(const std::string& skin_name) {
  manager_ = new skindata::TsSkinManager(form_);
  // An empty name installs the single "Test" skin. Any other name picks from the program's
  // internal skins. Layout is ended and the form shown only after the manager exists.
  if (skin_name.empty()) {
    skindata::TsStoredSkins skins;
    skindata::TsStoredSkin skin;
    skin.Name = "Test";
    skin.Data = skindata::testing_support::MakePackage(TestSkinOptions(), {});
    skins.Items.push_back(std::move(skin));
    manager_->InternalSkins() = std::move(skins);
    manager_->SetSkinName("Test");
  } else {
    manager_->InternalSkins() = skindata::MakeInternalSkins();
    manager_->SetSkinName(skin_name);
  }
  form_->EndLayout();
  form_->Show();
  Pump();
}

// Messages are processed again after the idle step, so messages posted during idle handling are
// handled too.
void TextControlTest::Pump() {
  app_->ProcessMessages();
  app_->Idle();
  app_->ProcessMessages();
}

// Pumps and takes a full screenshot on every call, so a value read after any change reflects the
// repaint.
TColor TextControlTest::PixelAt(const TControl& control, POINT client) {
  Pump();
  const POINT p = ScreenOf(control, client);
  return ColourOf(display_.Screenshot().At(p.x, p.y));
}

// The clock moves 1000 ms before each click, keeping it apart in time from the previous one.
void TextControlTest::Click(const TControl& control, POINT client) {
  display_.AdvanceClock(1000);
  display_.InjectClick(ScreenOf(control, client));
  Pump();
}

void TextControlTest::MoveTo(const TControl& control, POINT client) {
  display_.InjectPointerMove(ScreenOf(control, client));
  Pump();
}

}  // namespace texttest
