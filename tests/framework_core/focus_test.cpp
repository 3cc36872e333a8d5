// Keyboard focus: tab order with Tab and Shift+Tab, enter and exit notifications, and the
// controls that cannot take the focus.
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Build lays out the tree below and shows the form; every panel and button gets OnEnter and OnExit
// handlers that append to log, so a test can read back the order in which the focus crossed them.
class FocusTest : public FrameworkTest {
 protected:
  // form: panel_a { b1, b2 }, b3, panel_b { b4 }
  void Build() {
    form = NewForm(RECT{50, 50, 450, 350}, clBtnFace);
    panel_a = Panel(form, RECT{0, 0, 200, 100}, "panel_a");
    b1 = Button(panel_a, RECT{10, 10, 90, 35}, "b1");
    b2 = Button(panel_a, RECT{100, 10, 180, 35}, "b2");
    b3 = Button(form, RECT{10, 120, 90, 145}, "b3");
    panel_b = Panel(form, RECT{0, 160, 200, 260}, "panel_b");
    b4 = Button(panel_b, RECT{10, 10, 90, 35}, "b4");
    ShowAndPump(form);
  }
  TPanel* Panel(TWinControl* parent, RECT r, const std::string& name) {
    // The form is the owner of every control, while parent only decides which container it sits
    // in.
    auto* p = new TPanel(form);
    p->SetName(name);
    p->SetBounds(r.left, r.top, r.Width(), r.Height());
    p->SetParent(parent);
    Watch(p);
    return p;
  }
  TButton* Button(TWinControl* parent, RECT r, const std::string& name) {
    auto* b = new TButton(form);
    b->SetName(name);
    b->SetCaption(name);
    b->SetBounds(r.left, r.top, r.Width(), r.Height());
    b->SetParent(parent);
    Watch(b);
    return b;
  }
  void Watch(TWinControl* c) {
    // The sender is cast to TComponent only to read its name; the log gets entries such as "enter
    // b1".
    c->OnEnter = [this](TObject* s) { log.push_back("enter " + static_cast<TComponent*>(s)->Name()); };
    c->OnExit = [this](TObject* s) { log.push_back("exit " + static_cast<TComponent*>(s)->Name()); };
  }
  std::string FocusedName() {
    // FindControl maps the focused window handle back to a control; when it gives null, the name
    // is "(none)".
    TWinControl* c = FindControl(GetFocus());
    return c ? c->Name() : "(none)";
  }
  void Tab(bool backwards = false) {
    // Shift is held down only around the Tab, so the walk goes backwards, and it is released
    // before the pump.
    if (backwards) display_.InjectKeyDown(VK_SHIFT);
    display_.InjectKey(VK_TAB);
    if (backwards) display_.InjectKeyUp(VK_SHIFT);
    Pump();
  }

  TForm* form = nullptr;
  TPanel* panel_a = nullptr;
  TPanel* panel_b = nullptr;
  TButton *b1 = nullptr, *b2 = nullptr, *b3 = nullptr, *b4 = nullptr;
  std::vector<std::string> log;
};

TEST_F(FocusTest, ShowingTheFormFocusesTheFirstControlInTabOrder) {
  Build();
  EXPECT_EQ(FocusedName(), "b1");
  EXPECT_EQ(form->ActiveControl(), b1);
  EXPECT_TRUE(b1->Focused());
}

TEST_F(FocusTest, TabAndShiftTabWalkTheTabOrderAcrossContainersAndWrap) {
  Build();
  std::vector<std::string> forward;
  for (int i = 0; i < 4; ++i) {
    Tab();
    forward.push_back(FocusedName());
  }
  // Tab order is b1 and b2 inside panel_a, then b3, then b4 inside panel_b; the fourth Tab wraps
  // from b4 to b1, and Shift+Tab from b1 wraps back to b4.
  EXPECT_EQ(forward, (std::vector<std::string>{"b2", "b3", "b4", "b1"}));
  Tab(true);
  EXPECT_EQ(FocusedName(), "b4");
  Tab(true);
  EXPECT_EQ(FocusedName(), "b3");
}

TEST_F(FocusTest, TabOrderPropertyReordersAndUnfocusableControlsAreSkipped) {
  Build();
  b2->SetTabOrder(0);
  EXPECT_EQ(b2->TabOrder(), 0);
  // Moving b2 to 0 pushes b1 to 1, so the siblings' tab orders stay distinct.
  EXPECT_EQ(b1->TabOrder(), 1);
  b2->SetFocus();
  Pump();
  Tab();
  EXPECT_EQ(FocusedName(), "b1");
  b3->SetEnabled(false);
  b4->SetTabStop(false);
  Tab();
  EXPECT_EQ(FocusedName(), "b2");  // b3 disabled, b4 without a tab stop
  panel_a->Hide();
  // b1 was never hidden itself; being inside the hidden panel_a is enough to stop it taking the
  // focus.
  EXPECT_FALSE(b1->CanFocus());
  b3->SetEnabled(true);
  b3->SetFocus();
  Pump();
  // b1 and b2 sit in the hidden panel_a and b4 has no tab stop, so Tab finds b3 again.
  Tab();
  EXPECT_EQ(FocusedName(), "b3");  // nothing else can take it
}

TEST_F(FocusTest, EnterAndExitFollowTheContainersTheFocusCrosses) {
  Build();
  log.clear();
  b3->SetFocus();  // leaves b1 and panel_a
  Pump();
  b4->SetFocus();  // enters panel_b, then b4
  Pump();
  b1->SetFocus();
  Pump();
  // Leaving a container logs the control before the container, entering logs the container before
  // the control, and each move crosses only the containers that change.
  EXPECT_EQ(log, (std::vector<std::string>{"exit b1", "exit panel_a", "enter b3", "exit b3", "enter panel_b",
                                           "enter b4", "exit b4", "exit panel_b", "enter panel_a", "enter b1"}));
}

TEST_F(FocusTest, EnterClicksTheDefaultButtonUnlessAnotherButtonHasTheFocus) {
  Build();
  int clicks3 = 0, clicks1 = 0;
  b3->OnClick = [&](TObject*) { ++clicks3; };
  b1->OnClick = [&](TObject*) { ++clicks1; };
  b3->SetDefault(true);
  // A panel needs a tab stop here to take the focus itself.
  panel_a->SetTabStop(true);
  panel_a->SetFocus();  // a container with the focus: Enter goes to the default button
  Pump();
  display_.InjectKey(VK_RETURN);
  Pump();
  EXPECT_EQ(clicks3, 1);
  b1->SetFocus();  // a focused button takes Enter itself
  Pump();
  display_.InjectKey(VK_RETURN);
  Pump();
  EXPECT_EQ(clicks3, 1);
  EXPECT_EQ(clicks1, 1);
}

TEST_F(FocusTest, SetFocusOnAHiddenControlThrows) {
  Build();
  b4->Hide();
  // Focusing a hidden control throws Exception instead of being ignored.
  EXPECT_THROW(b4->SetFocus(), Exception);
}

}  // namespace
}  // namespace fwtest
