#pragma once
// A headless screen, a window-layer session and an application for the manager's tests, with
// controls whose engine messages are written into a journal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/form.h"
#include "platform/framework/label.h"
#include "platform/framework/panel.h"
#include "platform/user/user.h"
#include "skin/data/engine_messages.h"

namespace mgrtest {

struct Entry {
  std::string name;
  WORD code;
  LPARAM lparam;
};

// Answers an engine message; return false to let the control handle it as usual.
using Answer = std::function<bool(TMessage& m)>;

class ManagerTest : public ::testing::Test {
 protected:
  ManagerTest() : display_(SIZE{1200, 900}), session_(display_), app_(std::make_unique<TApplication>()) {
    app_->Initialize();
    previous_reporter_ = user::SetMessageBoxReporter([this](const user::MessageBoxRequest& request) {
      boxes_.push_back(request);
      return IDOK;
    });
  }
  ~ManagerTest() override {
    app_.reset();
    user::SetMessageBoxReporter(previous_reporter_);
  }

  // Writes every SM_ALPHACMD the control gets into the journal, then answers it with `answer`.
  void Hook(TControl* control, Answer answer = {}) {
    TWndMethod saved = control->WindowProc;
    control->WindowProc = [this, saved, control, answer](TMessage& m) {
      if (m.Msg == skindata::SM_ALPHACMD) {
        journal_.push_back({control->Name(), skindata::AcCode(m.WParam), m.LParam});
        if (answer && answer(m)) return;
      }
      saved(m);
    };
  }
  std::vector<std::string> Names(WORD code) const {
    std::vector<std::string> out;
    for (const Entry& e : journal_)
      if (e.code == code) out.push_back(e.name);
    return out;
  }

  // A loading form (its layout not ended) owned by the application.
  TForm* LoadingForm(const std::string& name, RECT bounds = {10, 10, 400, 300}) {
    auto* form = new TForm(app_.get());
    form->SetName(name);
    form->SetBorderStyle(bsNone);
    form->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    return form;
  }
  TForm* Form(const std::string& name, RECT bounds = {10, 10, 400, 300}) {
    TForm* form = LoadingForm(name, bounds);
    form->EndLayout();
    return form;
  }
  // Controls are owned by their form, as a layout makes them.
  static TComponent* TopOf(TWinControl* p) {
    while (p->Parent()) p = p->Parent();
    return p;
  }
  TPanel* Panel(TWinControl* parent, const std::string& name, RECT b = {0, 0, 100, 50}) {
    auto* p = new TPanel(TopOf(parent));
    p->SetName(name);
    p->SetBounds(b.left, b.top, b.Width(), b.Height());
    p->SetParent(parent);
    return p;
  }
  TLabel* Label(TWinControl* parent, const std::string& name) {
    auto* l = new TLabel(TopOf(parent));
    l->SetName(name);
    l->SetParent(parent);
    return l;
  }

  display::HeadlessDisplay display_;
  user::Session session_;
  std::unique_ptr<TApplication> app_;
  std::vector<user::MessageBoxRequest> boxes_;
  std::vector<Entry> journal_;

 private:
  user::MessageBoxReporter previous_reporter_;
};

}  // namespace mgrtest
