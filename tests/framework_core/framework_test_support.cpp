/*
 * Gives each gtest fixture a headless 1400×1100 display, a window-layer session bound to it and an
 * initialised application. It also provides two helper controls that paint their whole client area
 * in one colour. The constructor installs a message-box reporter that records each request in
 * boxes_ and answers IDOK. The destructor destroys the application first, then puts the previous
 * reporter back. Tests build frameless forms with NewForm, show them with ShowAndPump, and read
 * screen pixels at points such as those given by CenterOf.
 */
#include "tests/framework_core/framework_test_support.h"

#include "platform/framework/canvas.h"

namespace fwtest {

SolidBox::SolidBox(TComponent* owner, TWinControl* parent, RECT bounds, TColor color) : TCustomControl(owner) {
  SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  SetColor(color);
  // csOpaque fits because Paint fills the whole client rectangle, so nothing behind the box needs
  // drawing first.
  ControlStyle().Include(csOpaque);
  SetParent(parent);
}

void SolidBox::Paint() {
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(ClientRect());
}

SolidSpot::SolidSpot(TComponent* owner, TWinControl* parent, RECT bounds, TColor color) : TGraphicControl(owner) {
  SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  SetColor(color);
  ControlStyle().Include(csOpaque);
  SetParent(parent);
}

void SolidSpot::Paint() {
  Canvas().Brush().SetColor(Color());
  Canvas().FillRect(ClientRect());
}

// Members start in declaration order, so display_ exists before session_ is bound to it, and both
// exist before the application starts.
FrameworkTest::FrameworkTest() : display_(SIZE{1400, 1100}), session_(display_), app_(std::make_unique<TApplication>()) {
  app_->Initialize();
  previous_reporter_ = user::SetMessageBoxReporter([this](const user::MessageBoxRequest& request) {
    boxes_.push_back(request);
    return IDOK;
  });
}

FrameworkTest::~FrameworkTest() {
  // The application goes while the recording reporter is still installed, so any message box
  // raised during its teardown lands in boxes_ rather than on screen.
  app_.reset();
  user::SetMessageBoxReporter(previous_reporter_);
}

TForm* FrameworkTest::NewForm(RECT bounds, TColor color) {
  auto* form = new TForm(app_.get());
  form->SetBorderStyle(bsNone);
  form->SetBounds(bounds.left, bounds.top, bounds.Width(), bounds.Height());
  form->SetColor(color);
  form->EndLayout();
  return form;
}

void FrameworkTest::Pump() {
  // Through the application, as the program's own loop runs: key messages reach the framework
  // (Tab, Enter, accelerators) before the window, and the idle pass runs when the queue is dry.
  MSG msg;
  // The guard caps one pump at 100000 messages, so a queue that keeps refilling itself cannot hang
  // a test.
  for (int guard = 0; guard < 100000; ++guard) {
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      app_->Idle();
      // Idle may post new messages; the pump stops only when the queue is still empty after the
      // idle pass.
      if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) return;
    }
    if (msg.message == WM_QUIT) return;  // left for the real loop
    app_->HandleMessage();
  }
}

void FrameworkTest::ShowAndPump(TForm* form) {
  form->Show();
  Pump();
}

POINT FrameworkTest::CenterOf(const TControl* control) const {
  return control->ClientToScreen(POINT{control->Width() / 2, control->Height() / 2});
}

}  // namespace fwtest
