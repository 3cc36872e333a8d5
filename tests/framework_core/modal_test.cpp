// ShowModal: the modal state, the other windows disabled meanwhile and enabled again after, and
// the ways the loop ends.
#include <functional>
#include <string>

#include "platform/framework/button.h"
#include "platform/framework/deferred_release.h"
#include "platform/framework/timer.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Each test starts with main_ shown and pumped, so it is the window the modal loop disables and
// later reactivates, while dialog_ is created but left hidden, because ShowModal refuses a form
// that is already visible.
class ModalTest : public FrameworkTest {
 protected:
  void SetUp() override {
    main_ = NewForm(RECT{50, 50, 650, 500}, clWhite);
    ShowAndPump(main_);
    dialog_ = NewForm(RECT{200, 150, 500, 350}, clSilver);
  }

  // Runs `action` from a timer inside the modal loop every 100 ms until the loop ends, watching
  // the modal state meanwhile.
  TModalResult RunModal(const std::function<void(int tick)>& action) {
    // The timer belongs to dialog_ but is deleted explicitly once ShowModal returns, so no tick
    // from one table case can run inside the next case's loop.
    auto* timer = new TTimer(dialog_);
    timer->SetInterval(100);
    int tick = 0;
    // Captures tick, action and this by reference; this holds because the timer is deleted before
    // RunModal returns.
    timer->OnTimer = [&](TObject*) {
      // Combined with ||, so one tick that finds main_ enabled makes the flag stay true.
      // modal_during_ below is overwritten on each tick and keeps only the last tick's state.
      owner_enabled_during_ = owner_enabled_during_ || IsWindowEnabled(main_->Handle());
      modal_during_ = dialog_->FormState().Contains(fsModal) && IsWindowVisible(dialog_->Handle());
      action(++tick);
    };
    const TModalResult result = dialog_->ShowModal();
    // Counts the ticks the loop ran. For example, the third-tick case does nothing on ticks 1 and
    // 2 and ends the loop on tick 3, so ticks_ is 3.
    ticks_ = tick;
    delete timer;
    return result;
  }

  TForm* main_ = nullptr;
  TForm* dialog_ = nullptr;
  bool owner_enabled_during_ = false;
  bool modal_during_ = false;
  int ticks_ = 0;
};

TEST_F(ModalTest, TheLoopEndsWithTheResultItWasGiven) {
  int queries = 0;
  const struct {
    const char* name;
    std::function<void(TForm*, int)> action;
    TModalResult expected;
    int ticks;
  } cases[] = {
      {"result set", [](TForm* d, int) { d->SetModalResult(mrOk); }, mrOk, 1},
      {"result set on the third tick", [](TForm* d, int t) { if (t == 3) d->SetModalResult(mrYes); }, mrYes, 3},
      {"Close", [](TForm* d, int) { d->Close(); }, mrCancel, 1},
      {"WM_CLOSE", [](TForm* d, int) { PostMessage(d->Handle(), WM_CLOSE, 0, 0); }, mrCancel, 1},
      {"CloseQuery refuses once",
       [&queries](TForm* d, int) {
         // Refuses the first query (queries becomes 1, and 1 > 1 is false), so the loop goes on.
         // On tick 2 mrOk is set again, queries becomes 2 and the close proceeds, which gives 2
         // ticks.
         d->OnCloseQuery = [&queries](TObject*, bool& can) { can = ++queries > 1; };
         d->SetModalResult(mrOk);
       },
       mrOk, 2},
      {"OnClose answers caNone once",
       [](TForm* d, int t) {
         // Captures the tick number. On tick 1 the answer caNone keeps the dialog up. Tick 2
         // installs a handler that answers caHide, so the loop ends with mrNo after 2 ticks.
         d->OnClose = [t](TObject*, TCloseAction& a) { a = t == 1 ? caNone : caHide; };
         d->SetModalResult(mrNo);
       },
       mrNo, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // dialog_ is reused across the cases, so handlers from an earlier case are cleared here. The
    // sticky owner flag is reset for the same reason.
    dialog_->OnCloseQuery = nullptr;
    dialog_->OnClose = nullptr;
    owner_enabled_during_ = false;
    const TModalResult result = RunModal([&](int tick) { c.action(dialog_, tick); });
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(ticks_, c.ticks);
    EXPECT_FALSE(owner_enabled_during_);
    EXPECT_TRUE(modal_during_);
    // After: the dialog hidden, the owner enabled and active again.
    EXPECT_FALSE(dialog_->FormState().Contains(fsModal));
    EXPECT_FALSE(dialog_->Visible());
    EXPECT_FALSE(IsWindowVisible(dialog_->Handle()));
    EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
    EXPECT_EQ(GetActiveWindow(), main_->Handle());
  }
}

TEST_F(ModalTest, TerminatingTheApplicationEndsTheLoopWithCancel) {
  // Terminate ends the modal loop with mrCancel, and the owner is enabled again afterwards.
  EXPECT_EQ(RunModal([this](int) { app_->Terminate(); }), mrCancel);
  EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
}

TEST_F(ModalTest, AButtonSettingModalResultEndsIt) {
  auto* ok = new TButton(dialog_);
  ok->SetBounds(20, 20, 100, 30);
  ok->SetParent(dialog_);
  // Setting the button's ModalResult makes clicking it end the dialog's loop with mrOk.
  ok->SetModalResult(mrOk);
  bool owner_disabled_at_click = false;
  // Recorded at the moment of the click, to show that the click was handled inside the loop while
  // main_ was still disabled.
  ok->OnClick = [&](TObject*) { owner_disabled_at_click = !IsWindowEnabled(main_->Handle()); };
  // Clicked once the dialog is up, as a user would.
  dialog_->OnActivate = [this](TObject*) { display_.InjectClick(POINT{200 + 70, 150 + 35}); };
  EXPECT_EQ(dialog_->ShowModal(), mrOk);
  EXPECT_TRUE(owner_disabled_at_click);
  EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
}

TEST_F(ModalTest, AWindowDisabledBeforeStaysDisabledAfter) {
  TForm* other = NewForm(RECT{700, 50, 900, 200});
  ShowAndPump(other);
  // Disabled before the modal loop starts. The test expects the loop's restore step to leave this
  // window disabled while it still re-enables main_.
  EnableWindow(other->Handle(), FALSE);
  EXPECT_EQ(RunModal([this](int) { dialog_->SetModalResult(mrOk); }), mrOk);
  EXPECT_FALSE(IsWindowEnabled(other->Handle()));
  EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
}

TEST_F(ModalTest, AModalFormReleasedFromItsLoopGoesAfterShowModalHasReturned) {
  bool destroyed = false;
  dialog_->OnDestroy = [&](TObject*) { destroyed = true; };
  // Release is called with no result set, so ShowModal returns mrCancel. The destruction waits:
  // the form survives until the next Pump, so ModalResult can still be read.
  const TModalResult result = RunModal([this](int) { dialog_->Release(); });
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(IsReleasePending(dialog_));
  EXPECT_EQ(dialog_->ModalResult(), mrCancel);  // still there to be read
  Pump();
  EXPECT_TRUE(destroyed);
}

TEST_F(ModalTest, CaFreeFromACloseInTheLoopReleasesTheFormAfterwards) {
  bool destroyed = false;
  dialog_->OnDestroy = [&](TObject*) { destroyed = true; };
  // caFree from the close behaves like Release: the form is destroyed on the next Pump, not while
  // ShowModal is returning.
  dialog_->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  EXPECT_EQ(RunModal([this](int) { dialog_->SetModalResult(mrOk); }), mrOk);
  EXPECT_FALSE(destroyed);
  Pump();
  EXPECT_TRUE(destroyed);
}

TEST_F(ModalTest, NothingLeftToWaitForEndsTheLoopInsteadOfHanging) {
  // No input and no timer: a headless screen can never deliver anything more.
  EXPECT_EQ(dialog_->ShowModal(), mrCancel);
  EXPECT_TRUE(IsWindowEnabled(main_->Handle()));
}

TEST_F(ModalTest, AVisibleFormCannotBeMadeModal) {
  dialog_->Show();
  // The throw leaves no modal state behind.
  EXPECT_THROW(dialog_->ShowModal(), EInvalidOperation);
  EXPECT_FALSE(dialog_->FormState().Contains(fsModal));
}

}  // namespace
}  // namespace fwtest
