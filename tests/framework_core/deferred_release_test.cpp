// Deferred release: objects that ask to go from their own handlers are destroyed once the
// message being handled has been handled, never under a running handler.
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/button.h"
#include "platform/framework/deferred_release.h"
#include "platform/framework/timer.h"
#include "platform/framework/window_hooks.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Tells when it goes.
class Marker : public TObject {
 public:
  explicit Marker(bool& gone) : gone_(gone) {}
  ~Marker() override { gone_ = true; }

 private:
  bool& gone_;
};

class DeferredReleaseTest : public FrameworkTest {
 protected:
  // A form with one button; `destroyed` turns true when the form goes.
  TForm* FormWithButton(TButton*& button, bool& destroyed) {
    TForm* form = NewForm(RECT{100, 100, 400, 300}, clWhite);
    button = new TButton(form);
    button->SetBounds(20, 20, 120, 30);
    button->SetCaption("Close");
    button->SetParent(form);
    form->OnDestroy = [&destroyed](TObject*) { destroyed = true; };
    ShowAndPump(form);
    return form;
  }
};

TEST_F(DeferredReleaseTest, AFormReleasedFromItsButtonsOnClickGoesAfterTheClick) {
  // Each way the click's handler may go on after Release: the form must still be there.
  enum How { kRelease, kReleaseThenLoop, kLoopHandlesARelease };
  const struct {
    const char* name;
    How how;
  } cases[] = {
      {"plain", kRelease},
      // The handler runs the application's loop, which finds CM_RELEASE.
      {"nested loop", kReleaseThenLoop},
      // A message handled by that loop releases the form: due when it has been handled, but
      // the click's handler still runs in the form's button.
      {"released inside the nested loop", kLoopHandlesARelease},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TButton* button = nullptr;
    bool destroyed = false;
    TForm* form = FormWithButton(button, destroyed);
    HWND window = form->Handle();
    bool gone_during_click = true;
    TWndMethod saved = form->WindowProc;
    form->WindowProc = [form, saved](TMessage& m) {
      if (m.Msg == WM_USER + 5) form->Release();
      saved(m);
    };
    button->OnClick = [&](TObject*) {
      if (c.how == kLoopHandlesARelease)
        PostMessage(form->Handle(), WM_USER + 5, 0, 0);
      else
        form->Release();
      if (c.how != kRelease) app_->ProcessMessages();
      gone_during_click = destroyed;
      form->SetCaption("still here");  // touches the form after Release
    };
    display_.InjectClick(CenterOf(button));
    Pump();
    EXPECT_FALSE(gone_during_click);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FindControl(window), nullptr);
    EXPECT_EQ(app_->ComponentCount(), 1);  // the screen alone
  }
}

TEST_F(DeferredReleaseTest, ATimerFreedFromItsOwnOnTimerGoesAfterTheTick) {
  TForm* form = NewForm(RECT{100, 100, 300, 200});
  ShowAndPump(form);
  auto* timer = new TTimer(form);
  timer->SetInterval(100);
  int ticks = 0;
  bool pending_in_handler = false;
  timer->OnTimer = [&](TObject* sender) {
    ++ticks;
    ReleaseLater(static_cast<TTimer*>(sender));
    // A loop inside the handler with the timer due again: it fires no more.
    display_.AdvanceClock(100);
    app_->ProcessMessages();
    pending_in_handler = IsReleasePending(sender);
    timer->SetInterval(50);  // touches the timer after asking to go
  };
  const int before = form->ComponentCount();
  display_.AdvanceClock(100);
  Pump();
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(pending_in_handler);
  EXPECT_EQ(form->ComponentCount(), before - 1);  // gone from its owner's list: destroyed
  EXPECT_FALSE(IsReleasePending(timer));
  display_.AdvanceClock(1000);
  Pump();
  EXPECT_EQ(ticks, 1);
}

TEST_F(DeferredReleaseTest, OwnedObjectsGoAfterTheDispatchThatQueuedThem) {
  TForm* form = NewForm(RECT{100, 100, 300, 200});
  ShowAndPump(form);
  bool gone = false, gone_in_handler = true;
  TWndMethod saved = form->WindowProc;
  form->WindowProc = [&, saved](TMessage& m) {
    if (m.Msg == WM_USER + 1) {
      ReleaseLater(std::make_unique<Marker>(gone));
      SendMessage(form->Handle(), WM_USER + 2, 0, 0);  // a nested message ends before this one
      gone_in_handler = gone;
      return;
    }
    saved(m);
  };
  PostMessage(form->Handle(), WM_USER + 1, 0, 0);
  Pump();
  EXPECT_FALSE(gone_in_handler);
  EXPECT_TRUE(gone);
  form->WindowProc = saved;
}

TEST_F(DeferredReleaseTest, AComponentDestroyedByItsOwnerFirstIsForgotten) {
  TForm* form = NewForm(RECT{100, 100, 300, 200});
  auto* timer = new TTimer(form);
  ReleaseLater(timer);  // outside any message: due at the next idle pass
  EXPECT_TRUE(IsReleasePending(timer));
  delete form;  // takes the timer with it
  EXPECT_FALSE(IsReleasePending(timer));
  Pump();  // the idle pass has nothing left to destroy twice
}

TEST_F(DeferredReleaseTest, AControlDeletedUnderItsOwnHandlerIsNotLookedAtAfterwards) {
  TForm* form = NewForm(RECT{100, 100, 300, 200});
  ShowAndPump(form);
  bool gone = false;
  TWindowHook hook = form->HookWindowProc([&](TMessage& m, const TNextWindowProc& next) {
    if (m.Msg != WM_USER) {
      next(m);
      return;
    }
    ReleaseLater(std::make_unique<Marker>(gone));
    delete form;  // not the way to go, but the queue must not trip over it
  });
  PostMessage(form->Handle(), WM_USER, 0, 0);
  Pump();
  EXPECT_TRUE(gone);
}

TEST_F(DeferredReleaseTest, QueuedOutsideAnyMessageGoesAtTheNextIdlePass) {
  bool gone = false;
  ReleaseLater(std::make_unique<Marker>(gone));
  EXPECT_FALSE(gone);
  app_->Idle();
  EXPECT_TRUE(gone);
}

TEST_F(DeferredReleaseTest, TheApplicationReleasesWhatIsStillQueuedWhenItEnds) {
  bool gone = false;
  ReleaseLater(std::make_unique<Marker>(gone));
  bool form_gone = false;
  TForm* form = NewForm(RECT{100, 100, 300, 200});
  form->OnDestroy = [&](TObject*) { form_gone = true; };
  form->Release();
  app_.reset();
  EXPECT_TRUE(gone);
  EXPECT_TRUE(form_gone);
}

}  // namespace
}  // namespace fwtest
