// Locking forms while a skin change is announced and repainted: which forms are locked, nested
// pairs, the order of the repaint, and forms left redrawing whatever happens meanwhile.
#include <stdexcept>

#include "skin/data/engine_delivery.h"
#include "skin/data/form_lock.h"
#include "skin/data/internal_skins.h"
#include "skin/data/skin_manager.h"
#include "tests/skinmanager/manager_fixture.h"

namespace mgrtest {
namespace {

using namespace skindata;

// SkinnedForm captures the provider state by reference, so each state must outlive its form.
class FormLockTest : public ManagerTest {
 protected:
  // A shown form registered as skinned, whose provider answers with `state`; its redraw
  // switches, paints and engine messages go to the log.
  TForm* SkinnedForm(const std::string& name, FormProviderState& state, bool show = true) {
    TForm* form = Form(name);
    IntSkinForm(form);
    TWndMethod saved = form->WindowProc;
    // The provider question is answered here and never passed on. Every other message is logged
    // when relevant and then goes to the saved procedure.
    form->WindowProc = [this, saved, name, &state](TMessage& m) {
      if (m.Msg == WM_SETREDRAW) log_.push_back(name + (m.WParam ? " redraw on" : " redraw off"));
      if (m.Msg == WM_PAINT) log_.push_back(name + " paint");
      if (m.Msg == SM_ALPHACMD) {
        const WORD code = AcCode(m.WParam);
        if (code == AC_GETPROVIDER) {
          m.Result = reinterpret_cast<LRESULT>(&state);
          return;
        }
        if (code == AC_STOPFADING) log_.push_back(name + " stop fading");
        if (code == AC_REFRESH) log_.push_back(name + " refresh");
        if (code == AC_SETNEWSKIN) log_.push_back(name + " new skin");
      }
      saved(m);
    };
    if (show) form->Show();
    // Pending show and paint messages are handled now, so a later log_.clear() starts from a quiet
    // form.
    app_->ProcessMessages();
    return form;
  }
  std::vector<std::string> log_;
};

// Only one form may be locked: it must be shown, not minimised, have a window, be registered as
// skinned, and name this manager as its provider. Every other form here misses one of these
// conditions.
TEST_F(FormLockTest, OnlyShownTopLevelFormsOfThisManagerAreLocked) {
  auto manager = std::make_unique<TsSkinManager>(nullptr);
  auto other = std::make_unique<TsSkinManager>(nullptr);
  FormProviderState mine{manager.get()}, hidden_state{manager.get()}, minimised_state{manager.get()},
      foreign{other.get()}, unregistered_state{manager.get()}, windowless_state{manager.get()};
  TForm* locked = SkinnedForm("locked", mine);
  SkinnedForm("hidden", hidden_state)->Hide();
  TForm* minimised = SkinnedForm("minimised", minimised_state);
  ShowWindow(minimised->Handle(), SW_MINIMIZE);
  SkinnedForm("foreign", foreign);
  IntUnSkinForm(SkinnedForm("unregistered", unregistered_state));
  TForm* windowless = SkinnedForm("windowless", windowless_state, false);
  ASSERT_FALSE(windowless->HandleAllocated());
  TForm* plain = Form("no provider");
  IntSkinForm(plain);
  plain->Show();

  // Finding the lockable forms is only a query; it creates no windows.
  EXPECT_EQ(manager->LockableForms(), std::vector<TCustomForm*>{locked});
  EXPECT_FALSE(windowless->HandleAllocated());  // asking made no window
  log_.clear();
  manager->LockForms();
  EXPECT_EQ(log_, std::vector<std::string>{"locked redraw off"});
  EXPECT_TRUE(mine.locked);
  // Locking marks the provider as both locked and animating.
  EXPECT_TRUE(mine.animating);
  for (const FormProviderState* s : {&hidden_state, &minimised_state, &foreign, &unregistered_state, &windowless_state})
    EXPECT_FALSE(s->locked);
  manager->UnLockForms(false);
  EXPECT_FALSE(mine.locked);
}

// Locks nest. An unlock without a matching lock does nothing, redrawing is turned back on only at
// the outermost unlock, and that unlock repaints if any pair asked for it. Unlocking also clears
// animating and marks the region as changed.
TEST_F(FormLockTest, NestedPairsUnlockOnceAtTheOutermostAndRedrawWhenAnyAsked) {
  auto manager = std::make_unique<TsSkinManager>(nullptr);
  FormProviderState state{manager.get()};
  TForm* form = SkinnedForm("main", state);
  log_.clear();
  manager->UnLockForms(true);  // unpaired: nothing happens
  EXPECT_TRUE(log_.empty());

  manager->LockForms();
  EXPECT_TRUE(SkinAnimating);  // the default manager with the skin-change animation on
  manager->LockForms();
  manager->UnLockForms(true);
  InvalidateRect(form->Handle(), nullptr, TRUE);
  // With redrawing turned off, the invalidated form gets no WM_PAINT, so the log still shows only
  // the lock.
  UpdateWindow(form->Handle());  // still locked: no paint reaches the form
  EXPECT_EQ(log_, std::vector<std::string>{"main redraw off"});
  EXPECT_TRUE(state.locked);
  EXPECT_TRUE(manager->FormsLocked());

  manager->UnLockForms(false);  // the inner pair asked for the redraw
  EXPECT_EQ(log_, (std::vector<std::string>{"main redraw off", "main redraw on", "main paint"}));
  EXPECT_FALSE(state.locked);
  EXPECT_FALSE(state.animating);
  EXPECT_TRUE(state.region_changed);
  EXPECT_FALSE(manager->FormsLocked());
  EXPECT_FALSE(SkinAnimating);

  log_.clear();  // a pair without repaint only turns redrawing back on
  manager->LockForms();
  manager->UnLockForms(false);
  EXPECT_EQ(log_, (std::vector<std::string>{"main redraw off", "main redraw on"}));
}

// RepaintForms(true) stops fading, locks, refreshes, and unlocks with a repaint. With false it
// only stops fading and refreshes, with no lock.
TEST_F(FormLockTest, RepaintRefreshesBetweenLockAndUnlockAndAThrowLeavesFormsRedrawing) {
  auto manager = std::make_unique<TsSkinManager>(nullptr);
  FormProviderState state{manager.get()};
  TForm* form = SkinnedForm("main", state);
  log_.clear();
  manager->RepaintForms(true);
  EXPECT_EQ(log_, (std::vector<std::string>{"main stop fading", "main redraw off", "main refresh", "main redraw on",
                                            "main paint"}));
  log_.clear();
  manager->RepaintForms(false);
  EXPECT_EQ(log_, (std::vector<std::string>{"main stop fading", "main refresh"}));

  // A windowless receiver is reached by direct dispatch, so what it throws comes through.
  Hook(Label(form, "label"), [](TMessage& m) {
    if (AcCode(m.WParam) == AC_REFRESH) throw std::runtime_error("receiver failed");
    return false;
  });
  log_.clear();
  // The exception leaves RepaintForms, but the forms are unlocked first: redrawing is turned back
  // on, and the locked and animating flags are cleared.
  EXPECT_THROW(manager->RepaintForms(true), std::runtime_error);
  EXPECT_EQ(log_.back(), "main redraw on");
  EXPECT_FALSE(state.locked);
  EXPECT_FALSE(manager->FormsLocked());
  EXPECT_FALSE(SkinAnimating);
}

// A form deleted while locked is skipped at unlock time; only the surviving form gets redrawing
// back and a paint.
TEST_F(FormLockTest, FormDestroyedWhileLockedIsLeftAlone) {
  auto manager = std::make_unique<TsSkinManager>(nullptr);
  FormProviderState gone_state{manager.get()}, kept_state{manager.get()};
  TForm* gone = SkinnedForm("gone", gone_state);
  SkinnedForm("kept", kept_state);
  manager->LockForms();
  delete gone;
  log_.clear();
  manager->UnLockForms(true);
  EXPECT_EQ(log_, (std::vector<std::string>{"kept redraw on", "kept paint"}));
  EXPECT_FALSE(kept_state.locked);
}

TEST_F(FormLockTest, SkinChangeAtRunTimeIsAnnouncedAndRepaintedUnderOneLock) {
  TForm* holder = Form("holder");
  // The holder form owns the manager, so the test does not delete it.
  auto* manager = new TsSkinManager(holder);
  manager->InternalSkins() = MakeInternalSkins();
  FormProviderState state{manager};
  SkinnedForm("main", state);
  // The first skin is set before the log is cleared, so only the change from one skin to another
  // is checked.
  manager->SetSkinName("Retro (внутренний)");
  log_.clear();
  // One lock covers the announcement, the refresh and the repaint, and only after them is
  // redrawing turned back on.
  manager->SetSkinName("Cappuccino (внутренний)");
  EXPECT_EQ(log_, (std::vector<std::string>{"main redraw off", "main new skin", "main stop fading", "main refresh",
                                            "main redraw on", "main paint"}));
  EXPECT_FALSE(manager->FormsLocked());

  log_.clear();  // suspended updates: announced, nothing repainted, redrawing on again
  manager->BeginUpdate();
  // While updates are suspended, the new skin is announced under a lock, but no refresh or paint
  // follows.
  manager->SendNewSkin(true);
  EXPECT_EQ(log_, (std::vector<std::string>{"main redraw off", "main new skin", "main redraw on"}));
}

}  // namespace
}  // namespace mgrtest
