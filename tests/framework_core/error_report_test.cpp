// The default error report and errors leaving event handlers.
#include <stdexcept>
#include <string>

#include "platform/framework/button.h"
#include "platform/framework/timer.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// The rows pin down the rule: a full stop is added only when the last character's code is above
// that of '.', so letters, digits, '/' and '?' get one, while '!', ')', ',', '-', '.' and a
// newline, all at or below it, leave the text unchanged; an empty message stays empty.
TEST(ErrorReportText, FullStopOnlyAfterACharacterAboveTheFullStop) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Field 'x' not found", "Field 'x' not found."},
      {"Value 42", "Value 42."},
      {"Готово.", "Готово."},
      {"Stop!", "Stop!"},
      {"(closed)", "(closed)"},
      {"one, two,", "one, two,"},
      {"a - b -", "a - b -"},
      {"path/", "path/."},          // '/' comes after '.'
      {"Why?", "Why?."},            // so does '?'
      {"Нет файла", "Нет файла."},  // any character beyond ASCII
      {"line\n", "line\n"},
      {"", ""},  // nothing to look at: nothing appended
  };
  // Streaming the message into the failure means a broken row names its own input.
  for (const auto& c : cases) EXPECT_EQ(TApplication::ErrorReportText(c.message), c.shown) << c.message;
}

// The rows show the steps: drop the directories, cut at the first dot, keep the first character
// and lower the rest, Cyrillic included; with a leading dot nothing is left before the cut, so the
// title is empty.
TEST(TitleFromExeName, NameUpToTheFirstDotWithTheRestLowered) {
  const struct {
    const char* path;
    const char* title;
  } cases[] = {
      {"/opt/museum/Catalogue.exe", "Catalogue"},
      {"/opt/museum/PROJECT1.EXE", "Project1"},
      {"/usr/bin/catalogue", "catalogue"},
      {"/x/my.app.bin", "my"},
      {"/x/КАТАЛОГ.bin", "Каталог"},
      {"relative", "relative"},
      {"/x/.hidden", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TApplication::TitleFromExeName(c.path), c.title) << c.path;
}

class ErrorReportTest : public FrameworkTest {};

// With nothing set, the title is the test binary's name; the report box further down shows the
// same string as its caption.
TEST_F(ErrorReportTest, DefaultTitleComesFromTheRunningExecutable) {
  EXPECT_EQ(app_->Title(), "framework_core_test");
  EXPECT_NE(app_->ExeName().find("framework_core_test"), std::string::npos);
}

TEST_F(ErrorReportTest, AnErrorInOnClickIsReportedAndTheLoopGoesOn) {
  TForm* form = NewForm(RECT{100, 100, 400, 300}, clBtnFace);
  auto* button = new TButton(form);
  button->SetBounds(20, 20, 100, 30);
  button->SetParent(form);
  int clicks = 0;
  // The first click throws and the second ends the loop, so a count of 2 holds only if the loop
  // carried on after the first handler's exception.
  button->OnClick = [&](TObject*) {
    ++clicks;
    if (clicks == 1) throw Exception("Catalogue not found");
    Application->Terminate();
  };
  app_->ShowMainForm = false;
  app_->CreateForm<TForm>();  // a hidden main form keeps the loop going
  form->Show();
  // The form's pending messages are handled before any click is queued.
  user::PumpMessages();
  display_.InjectClick(CenterOf(button));
  display_.InjectClick(CenterOf(button));
  app_->Run();
  EXPECT_EQ(clicks, 2);  // the second click ran after the first one's error
  ASSERT_EQ(boxes_.size(), 1u);
  // The text ends in 'd', which is above '.', so the report adds a full stop by the
  // ErrorReportText rule.
  EXPECT_EQ(boxes_[0].text, "Catalogue not found.");
  EXPECT_EQ(boxes_[0].caption, "framework_core_test");
  // Only the icon bits are compared; the button flags share the same type value.
  EXPECT_EQ(boxes_[0].type & MB_ICONMASK, MB_ICONSTOP);
  EXPECT_TRUE(app_->Terminated());
}

TEST_F(ErrorReportTest, AnErrorInOnCreateIsReportedAndTheFormStillShows) {
  struct FailingForm : TForm {
    explicit FailingForm(TComponent* owner) : TForm(owner) {
      // A std::runtime_error, not the framework's Exception, is reported too, and its text ends in
      // '!', so nothing is appended.
      OnCreate = [](TObject*) { throw std::runtime_error("Database missing!"); };
    }
  };
  FailingForm* form = nullptr;
  // CreateForm still sets form although OnCreate threw, which the Show below relies on.
  app_->CreateForm(&form);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Database missing!");
  form->Show();
  Pump();
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
}

TEST_F(ErrorReportTest, OnExceptionReplacesTheDefaultReport) {
  std::string seen;
  app_->OnException = [&](TObject*, const std::exception& e) { seen = e.what(); };
  TTimer timer(nullptr);
  timer.SetInterval(50);
  int ticks = 0;
  timer.OnTimer = [&](TObject*) {
    ++ticks;
    throw Exception("tick failed");
  };
  display_.AdvanceClock(60);
  Pump();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(seen, "tick failed");
  EXPECT_TRUE(boxes_.empty());
  timer.SetEnabled(false);
  display_.AdvanceClock(200);
  Pump();
  EXPECT_EQ(ticks, 1);
}

TEST_F(ErrorReportTest, ClosingTheMainFormEndsTheApplication) {
  TForm* form = nullptr;
  app_->CreateForm(&form);
  bool closed = false;
  form->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
  form->Show();
  Pump();
  PostMessage(form->Handle(), WM_CLOSE, 0, 0);
  app_->Run();
  EXPECT_TRUE(closed);
  EXPECT_TRUE(app_->Terminated());
}

}  // namespace
}  // namespace fwtest
