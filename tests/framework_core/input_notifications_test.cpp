// The notifications that travel with input and focus: key messages offered to the focused
// control as CN_* first, accelerators as CM_DIALOGCHAR, the wheel as CM_MOUSEWHEEL, focus
// changes as CM_ENTER / CM_EXIT / CM_FOCUSCHANGED, pointer moves as CM_MOUSEENTER /
// CM_MOUSELEAVE, and a windowless control's move as WM_WINDOWPOSCHANGED.
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/edit.h"
#include "platform/framework/label.h"
#include "platform/framework/memo.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Maps the logged message constants to names; any other message gives an empty string, which
// Recorder takes as a sign to skip it.
std::string Name(UINT msg) {
  static const std::pair<UINT, const char*> names[] = {
      {CN_KEYDOWN, "CN_KEYDOWN"},     {CN_KEYUP, "CN_KEYUP"},         {CN_CHAR, "CN_CHAR"},
      {CN_SYSKEYDOWN, "CN_SYSKEYDOWN"}, {CN_SYSCHAR, "CN_SYSCHAR"},   {WM_KEYDOWN, "WM_KEYDOWN"},
      {WM_KEYUP, "WM_KEYUP"},         {WM_CHAR, "WM_CHAR"},           {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
      {WM_SYSCHAR, "WM_SYSCHAR"},     {CM_DIALOGCHAR, "CM_DIALOGCHAR"}, {CM_DIALOGKEY, "CM_DIALOGKEY"},
      {CM_MOUSEWHEEL, "CM_MOUSEWHEEL"}, {CM_ENTER, "CM_ENTER"},       {CM_EXIT, "CM_EXIT"},
      {CM_FOCUSCHANGED, "CM_FOCUSCHANGED"}, {CM_MOUSEENTER, "CM_MOUSEENTER"}, {CM_MOUSELEAVE, "CM_MOUSELEAVE"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"},
  };
  for (const auto& [m, n] : names)
    if (m == msg) return n;
  return {};
}

// Hooks a control's WindowProc and logs the named messages it sees ("who MSG wparam").
// `answer` may answer a message itself (returns true) instead of passing it on.
class Recorder {
 public:
  using Answer = std::function<bool(TMessage&)>;
  // Wraps the current WindowProc, so the newest hook sees a message first. The saved method is
  // captured by value, so it stays callable after later hooks replace WindowProc.
  void Hook(TControl* c, const std::string& who, Answer answer = nullptr) {
    TWndMethod saved = c->WindowProc;
    c->WindowProc = [this, saved, who, answer](TMessage& m) {
      const std::string n = Name(m.Msg);
      // The message is logged before answer runs, so even messages that answer swallows appear in
      // the log.
      if (!n.empty()) log.push_back(who + " " + n + " " + std::to_string(m.WParam));
      if (answer && answer(m)) return;
      saved(m);
    };
  }
  // Hands back the log and leaves it empty for the next step.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }
  std::vector<std::string> log;
};

class InputNotificationsTest : public FrameworkTest {
 protected:
  // The hooks hold the recorders: the form goes first.
  ~InputNotificationsTest() override { delete form; }
  // edit sits inside panel, so moving focus out of edit also leaves panel; memo, find and label
  // sit directly on the form.
  void Build() {
    form = NewForm(RECT{100, 100, 500, 400}, clBtnFace);
    panel = new TPanel(form);
    panel->SetBounds(0, 0, 300, 120);
    panel->SetParent(form);
    edit = new TEdit(form);
    edit->SetBounds(10, 10, 150, 23);
    edit->SetParent(panel);
    memo = new TMemo(form);
    memo->SetBounds(10, 140, 200, 80);
    memo->SetParent(form);
    find = new TButton(form);
    // The ampersand makes the following letter the button's accelerator, reached with Alt.
    find->SetCaption("&Найти");
    find->SetBounds(220, 140, 80, 25);
    find->SetParent(form);
    label = new TLabel(form);
    label->SetAutoSize(false);
    label->SetBounds(10, 240, 100, 20);
    label->SetParent(form);
    ShowAndPump(form);
  }
  TForm* form = nullptr;
  TPanel* panel = nullptr;
  TEdit* edit = nullptr;
  TMemo* memo = nullptr;
  TButton* find = nullptr;
  TLabel* label = nullptr;
  Recorder rec;
  Recorder eater;
};

TEST_F(InputNotificationsTest, KeysReachTheFocusedControlAsCnMessagesBeforeItsWindow) {
  Build();
  edit->SetFocus();
  Pump();
  rec.Hook(edit, "edit");
  display_.InjectKey('K', U'k');
  Pump();
  // Key messages carry the virtual-key code and character messages the typed code point; each is
  // offered as CN_* before the matching WM_* reaches the edit.
  const std::string k = std::to_string('K'), ch = std::to_string(int(U'k'));
  EXPECT_EQ(rec.Take(), (std::vector<std::string>{"edit CN_KEYDOWN " + k, "edit WM_KEYDOWN " + k, "edit CN_CHAR " + ch,
                                                  "edit WM_CHAR " + ch, "edit CN_KEYUP " + k, "edit WM_KEYUP " + k}));
  EXPECT_EQ(edit->Text(), "k");

  // A control that answers CN_KEYDOWN / CN_CHAR keeps the key from its window.
  eater.Hook(edit, "edit", [](TMessage& m) {
    // eater wraps rec's hook, so it runs first. Setting Result to 1 and returning true stops the
    // message before rec's hook and the edit's own handling.
    if (m.Msg != CN_KEYDOWN && m.Msg != CN_CHAR) return false;
    m.Result = 1;
    return true;
  });
  display_.InjectKey('M', U'm');
  Pump();
  EXPECT_EQ(edit->Text(), "k");
  const std::vector<std::string> eaten = eater.Take();
  // CN_KEYDOWN for M is seen exactly once, and because it was answered, WM_KEYDOWN never arrives.
  EXPECT_EQ(std::count(eaten.begin(), eaten.end(), "edit WM_KEYDOWN " + std::to_string('M')), 0);
  EXPECT_EQ(std::count(eaten.begin(), eaten.end(), "edit CN_KEYDOWN " + std::to_string('M')), 1);
}

TEST_F(InputNotificationsTest, AltWithALetterIsAnAcceleratorThroughCmDialogChar) {
  Build();
  int clicks = 0;
  find->OnClick = [&](TObject*) { ++clicks; };
  memo->SetFocus();
  Pump();
  rec.Hook(memo, "memo");
  // The form is hooked too, because the accelerator reaches it as CM_DIALOGCHAR rather than
  // through the focused memo.
  rec.Hook(form, "form");
  display_.InjectKeyDown(VK_MENU);
  display_.InjectKey(0x59 /* the key of "Н" on the Russian layout */, U'н');
  display_.InjectKeyUp(VK_MENU);
  Pump();
  EXPECT_EQ(clicks, 1);
  const std::vector<std::string> log = rec.Take();
  const std::string ch = std::to_string(int(U'н'));
  EXPECT_NE(std::find(log.begin(), log.end(), "memo CN_SYSKEYDOWN " + std::to_string(0x59)), log.end());
  const auto syschar = std::find(log.begin(), log.end(), "memo CN_SYSCHAR " + ch);
  const auto dialog = std::find(log.begin(), log.end(), "form CM_DIALOGCHAR " + ch);
  ASSERT_NE(syschar, log.end());
  ASSERT_NE(dialog, log.end());
  // The focused control is offered CN_SYSCHAR before the form gets CM_DIALOGCHAR.
  EXPECT_LT(syschar - log.begin(), dialog - log.begin());
  // Typed without Alt into a control that takes characters, the letter is text, not a click.
  display_.InjectKey(0x59, U'н');
  Pump();
  // memo takes characters, so the plain letter becomes its text and the click count stays at one.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(memo->Text(), "н");
}

TEST_F(InputNotificationsTest, TheWheelArrivesAsCmMouseWheel) {
  Build();
  memo->SetFocus();
  Pump();
  int wheel_deltas = 0;
  rec.Hook(memo, "memo", [&](TMessage& m) {
    if (m.Msg != CM_MOUSEWHEEL) return false;
    // The wheel delta is the signed high word of WParam; -120 is one notch toward the user.
    wheel_deltas += short(HIWORD(m.WParam));
    m.Result = 1;  // used: the window does not scroll by itself
    return true;
  });
  display_.InjectWheel(CenterOf(memo), -120);
  Pump();
  EXPECT_EQ(wheel_deltas, -120);
}

TEST_F(InputNotificationsTest, FocusChangesAreAnnouncedToTheControlsAndTheForm) {
  Build();
  edit->SetFocus();
  Pump();
  rec.Hook(edit, "edit");
  rec.Hook(panel, "panel");
  rec.Hook(memo, "memo");
  LPARAM told = 0;
  rec.Hook(label, "label", [&](TMessage& m) {
    // label only records the LParam of CM_FOCUSCHANGED, which carries the newly focused control.
    if (m.Msg == CM_FOCUSCHANGED) told = m.LParam;
    return false;
  });
  memo->SetFocus();
  Pump();
  // Exit runs from the inner control outward, edit then panel, before memo enters; CM_FOCUSCHANGED
  // then reaches each hooked control with 0 in WParam.
  EXPECT_EQ(rec.Take(), (std::vector<std::string>{"edit CM_EXIT 0", "panel CM_EXIT 0", "memo CM_ENTER 0",
                                                  "panel CM_FOCUSCHANGED 0", "edit CM_FOCUSCHANGED 0",
                                                  "memo CM_FOCUSCHANGED 0", "label CM_FOCUSCHANGED 0"}));
  // The cast to TWinControl* yields the pointer value the notification carries for memo.
  EXPECT_EQ(told, reinterpret_cast<LPARAM>(static_cast<TWinControl*>(memo)));
}

TEST_F(InputNotificationsTest, PointerCrossingControlsSendsMouseLeaveThenMouseEnter) {
  Build();
  rec.Hook(label, "label");
  rec.Hook(memo, "memo");
  rec.Hook(panel, "panel");
  // Each control is pointed at 3 pixels in from its bottom-right corner. For panel that is
  // (297,117), clear of edit at 10..160 by 10..33.
  for (const TControl* c : {static_cast<TControl*>(label), static_cast<TControl*>(memo), static_cast<TControl*>(panel)}) {
    display_.InjectPointerMove(c->ClientToScreen(POINT{c->Width() - 3, c->Height() - 3}));
    Pump();
  }
  // Each move gives leave before enter; panel, the last one entered, is not left.
  EXPECT_EQ(rec.Take(), (std::vector<std::string>{"label CM_MOUSEENTER 0", "label CM_MOUSELEAVE 0",
                                                  "memo CM_MOUSEENTER 0", "memo CM_MOUSELEAVE 0",
                                                  "panel CM_MOUSEENTER 0"}));
}

TEST_F(InputNotificationsTest, AWindowlessControlIsToldOfItsNewBoundsAndBothAreasRepaint) {
  Build();
  WINDOWPOS seen{};
  int told = 0;
  rec.Hook(label, "label", [&](TMessage& m) {
    if (m.Msg == WM_WINDOWPOSCHANGED) {
      seen = *reinterpret_cast<const WINDOWPOS*>(m.LParam);
      ++told;
    }
    return false;
  });
  // An opaque red label makes its area visible in screenshots.
  label->SetColor(clRed);
  label->SetTransparent(false);
  Pump();
  // Screen (150,350) is client (50,250) of the form, inside the label at x 10..110, y 240..260.
  EXPECT_EQ(Pixel(100 + 50, 100 + 250), Bgr(RGB(255, 0, 0)));
  label->SetBounds(150, 240, 100, 20);
  // WM_WINDOWPOSCHANGED arrives during SetBounds itself, before any pump.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(seen.x, 150);
  EXPECT_EQ(seen.y, 240);
  EXPECT_EQ(seen.cx, 100);
  EXPECT_EQ(seen.cy, 20);
  Pump();
  // After the move to x 150..250, x 50 lies outside the label and shows the form's button face
  // again, while x 200 lies inside it.
  EXPECT_EQ(Pixel(100 + 50, 100 + 250), Bgr(GetSysColor(COLOR_BTNFACE)));  // the old place
  EXPECT_EQ(Pixel(100 + 200, 100 + 250), Bgr(RGB(255, 0, 0)));            // the new one
  label->SetBounds(150, 240, 100, 20);  // unchanged: nothing told
  EXPECT_EQ(told, 1);
}

}  // namespace
}  // namespace fwtest
