// The control under the pointer: mouse enter/leave and the cursor it shows, and the
// application's hint, delivered to listeners such as a status bar with AutoHint.
#include <string>
#include <vector>

#include "platform/framework/label.h"
#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

class HintTest : public FrameworkTest {
 protected:
  void Build() {
    form = NewForm(RECT{100, 100, 500, 400}, clBtnFace);
    card = new TPanel(form);
    card->SetBounds(0, 0, 200, 200);
    // The part after the bar is what Hint() is expected to report for this panel and for its
    // label.
    card->SetHint("Card|Нажмите на фото для увеличения");
    card->SetParent(form);
    caption = new TLabel(form);  // no hint of its own
    caption->SetAutoSize(false);
    caption->SetBounds(10, 10, 80, 20);
    caption->SetParent(card);
    tree = new TPanel(form);
    tree->SetBounds(220, 0, 150, 200);
    tree->SetHint("Выберите интересующий Вас район");
    tree->SetParent(form);
    plain = new TPanel(form);  // neither it nor the form has a hint
    plain->SetBounds(0, 220, 200, 60);
    plain->SetParent(form);
    // The returned token is what RemoveHintListener takes later to stop deliveries to this vector.
    token = app_->AddHintListener([this](const std::string& hint) { delivered.push_back(hint); });
    ShowAndPump(form);
  }
  void PointAt(const TControl* c) {
    display_.InjectPointerMove(CenterOf(c));
    Pump();
    app_->Idle();  // the queue has run dry
  }

  TForm* form = nullptr;
  TPanel* card = nullptr;
  TLabel* caption = nullptr;
  TPanel* tree = nullptr;
  TPanel* plain = nullptr;
  int token = 0;
  std::vector<std::string> delivered;
};

TEST_F(HintTest, HintComesFromTheFirstParentWithOneAndReachesTheListener) {
  Build();
  // caption has no hint of its own, so the hint comes from card, its parent.
  PointAt(caption);
  EXPECT_EQ(app_->MouseControl(), caption);
  EXPECT_EQ(app_->Hint(), "Нажмите на фото для увеличения");
  PointAt(tree);
  EXPECT_EQ(app_->Hint(), "Выберите интересующий Вас район");
  // Neither plain nor the form has a hint, so Hint() turns empty, and that empty hint is still
  // delivered once.
  PointAt(plain);
  EXPECT_EQ(app_->Hint(), "");
  PointAt(plain);  // unchanged: not delivered again
  EXPECT_EQ(delivered,
            (std::vector<std::string>{"Нажмите на фото для увеличения", "Выберите интересующий Вас район", ""}));
  // Once the listener is removed, the change to tree's hint reaches nobody, so the count stays at
  // three.
  app_->RemoveHintListener(token);
  PointAt(tree);
  EXPECT_EQ(delivered.size(), 3u);
}

TEST_F(HintTest, RunningTheQueueDryUpdatesTheHint) {
  Build();
  std::string via_event;
  // OnHint fires when the hint changes; via_event keeps the value Hint() had at that moment.
  app_->OnHint = [&](TObject*) { via_event = app_->Hint(); };
  display_.InjectPointerMove(CenterOf(tree));
  MSG msg;
  // The loop's own idle pass: GetMessage finds nothing more and runs the idle hook.
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(app_->Hint(), "Выберите интересующий Вас район");
  EXPECT_EQ(via_event, app_->Hint());
}

TEST_F(HintTest, MouseEnterAndLeaveFollowThePointerAcrossWindowedAndWindowlessControls) {
  Build();
  std::vector<std::string> log;
  auto watch = [&log](TControl* c, const std::string& name) {
    c->OnMouseEnter = [&log, name](TObject*) { log.push_back("enter " + name); };
    c->OnMouseLeave = [&log, name](TObject*) { log.push_back("leave " + name); };
  };
  watch(card, "card");
  watch(caption, "caption");
  watch(tree, "tree");
  // Screen (250,250) is client (150,150) of the form: inside card (0..200) but outside caption,
  // which spans 10..90 by 10..30.
  display_.InjectPointerMove(POINT{100 + 150, 100 + 150});  // the card, away from the label
  Pump();
  app_->Idle();
  PointAt(caption);
  PointAt(tree);
  // Only the control directly under the pointer is entered. Moving into caption leaves card, and
  // moving from caption to tree gives no second leave or enter for card.
  EXPECT_EQ(log, (std::vector<std::string>{"enter card", "leave card", "enter caption", "leave caption",
                                           "enter tree"}));
}

TEST_F(HintTest, ADestroyedControlUnderThePointerIsForgotten) {
  Build();
  PointAt(caption);
  // Deleting the control clears MouseControl at once; the next idle pass finds the control now
  // under the pointer, card.
  delete caption;
  EXPECT_EQ(app_->MouseControl(), nullptr);
  app_->Idle();
  EXPECT_EQ(app_->MouseControl(), card);
}

}  // namespace
}  // namespace fwtest

namespace fwtest {
namespace {

class CursorTest : public FrameworkTest {};

TEST_F(CursorTest, TheCursorComesFromTheControlUnderThePointerUnlessTheScreenSetsOne) {
  TForm* form = NewForm(RECT{100, 100, 500, 400}, clBtnFace);
  auto* panel = new TPanel(form);
  panel->SetBounds(0, 0, 200, 200);
  // panel shows the sizing cursor, and so does any child that sets none.
  panel->SetCursor(crSizeWE);
  panel->SetParent(form);
  auto* link = new TLabel(form);  // windowless, inside the panel
  link->SetAutoSize(false);
  link->SetBounds(10, 10, 80, 20);
  link->SetCursor(crHandPoint);
  link->SetParent(panel);
  auto* plain = new TLabel(form);  // no cursor of its own: the panel's
  plain->SetAutoSize(false);
  plain->SetBounds(10, 100, 80, 20);
  plain->SetParent(panel);
  ShowAndPump(form);
  const display::WindowId window = user::BackendWindow(form->Handle());
  auto shape_over = [&](const TControl* c) {
    display_.InjectPointerMove(CenterOf(c));
    Pump();
    // Reads the cursor the backend window carries once the move has been processed.
    return display_.Window(window)->cursor;
  };
  EXPECT_EQ(shape_over(link), display::CursorShape::kHand);
  EXPECT_EQ(shape_over(plain), display::CursorShape::kSizeWE);
  Screen->SetCursor(crHourGlass);  // over every window while set
  EXPECT_EQ(shape_over(link), display::CursorShape::kWait);
  EXPECT_EQ(shape_over(form), display::CursorShape::kWait);
  // crDefault on the screen hands the choice back to the controls; the form sets no cursor and
  // shows the arrow.
  Screen->SetCursor(crDefault);
  EXPECT_EQ(shape_over(link), display::CursorShape::kHand);
  EXPECT_EQ(shape_over(form), display::CursorShape::kArrow);
}

}  // namespace
}  // namespace fwtest
