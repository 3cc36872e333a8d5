// Destruction and hooks: a control's last messages never reach a hook (or a replaced WindowProc)
// whose owner may be gone; csDestroying before OnDestroy; children walks that survive a
// receiver freeing or moving a sibling.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/combo_box.h"
#include "platform/framework/label.h"
#include "platform/framework/panel.h"
#include "platform/framework/tree_view.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

// Sent only by these tests, so any record of it in a journal or in a walk comes from a handler
// installed here.
constexpr UINT kProbe = WM_USER + 92;

class DestructionTest : public FrameworkTest {};

// What a hook's owner holds; the hook reads it, so AddressSanitizer reports any call after the
// owner is freed. The journal lives apart and tells the same without it.
struct HookOwner {
  // Sixteen elements so that reading index 3 touches heap memory that is released when the owner
  // is freed.
  std::vector<int> state = std::vector<int>(16, 5);
};
using Journal = std::shared_ptr<std::vector<UINT>>;

// The two ways a foreign handler is put on a control; every case of the first test runs under
// both.
enum class Way { Hook, ReplacedWindowProc };

// Puts a foreign handler on `target` that captures `owner`. A hook's identity goes to `kept`,
// which outlives the control: its owner was freed without removing it.
void Install(Way way, TControl* target, HookOwner* owner, const Journal& journal, std::vector<TWindowHook>& kept) {
  // The returned hook is kept by the caller, never removed, so only the control itself can stop
  // calling it.
  if (way == Way::Hook) {
    kept.push_back(target->HookWindowProc([owner, journal](TMessage& m, const TNextWindowProc& next) {
      journal->push_back(m.Msg);
      // Volatile keeps the unused read from being optimized away, so a call after the owner is
      // freed really reads freed memory.
      volatile int read = owner->state[3];
      (void)read;
      next(m);
    }));
    return;
  }
  // The lambda keeps the previous WindowProc by value and calls it after journaling, so the
  // control still handles every message; nothing here restores the old one.
  TWndMethod saved = target->WindowProc;
  target->WindowProc = [owner, journal, saved](TMessage& m) {
    journal->push_back(m.Msg);
    volatile int read = owner->state[3];
    (void)read;
    saved(m);
  };
}

// Formats message numbers for failure text, each followed by a space, e.g. {1024, 1116} gives
// "1024 1116 ".
std::string Listed(const std::vector<UINT>& messages) {
  std::string out;
  for (UINT m : messages) out += std::to_string(m) + " ";
  return out;
}

TEST_F(DestructionTest, NothingReachesAForeignHandlerOnceItsControlIsDestroyed) {
  struct Case {
    const char* what;
    // Makes the controls on `form`; returns the one to hook and sets what to destroy.
    std::function<TControl*(TForm* form, std::function<void()>& destroy)> make;
    // True where destroy deletes the form itself, so the loop must not delete it again afterwards.
    bool destroys_form = false;
  };
  const std::vector<Case> cases = {
      {"windowed child",
       [](TForm* form, std::function<void()>& destroy) {
         auto* panel = new TPanel(form);
         panel->SetParent(form);
         destroy = [panel] { delete panel; };
         return panel;
       }},
      {"tree view",
       [](TForm* form, std::function<void()>& destroy) {
         auto* tree = new TTreeView(form);
         tree->SetParent(form);
         TTreeNode* root = tree->Items().Add(nullptr, "root");
         tree->Items().AddChild(root, "child");
         tree->HandleNeeded();
         destroy = [tree] { delete tree; };
         return tree;
       }},
      {"combo box",
       [](TForm* form, std::function<void()>& destroy) {
         auto* combo = new TComboBox(form);
         combo->SetParent(form);
         combo->Items().Add("one");
         combo->SetItemIndex(0);
         destroy = [combo] { delete combo; };
         return combo;
       }},
      {"windowless control",
       [](TForm* form, std::function<void()>& destroy) {
         auto* label = new TLabel(form);
         label->SetParent(form);
         destroy = [label] { delete label; };
         return label;
       }},
      {"form losing its components",
       [](TForm* form, std::function<void()>& destroy) {
         // This label has no parent, so it goes only as one of the form's components.
         new TLabel(form);
         (new TPanel(form))->SetParent(form);
         (new TLabel(form))->SetParent(form);
         destroy = [form] { delete form; };
         return form;
       },
       true},
      {"parent told by a child its owner destroys",
       [](TForm* form, std::function<void()>& destroy) {
         auto* panel = new TPanel(form);
         panel->SetParent(form);
         (new TLabel(form))->SetParent(panel);  // made later, so destroyed first
         destroy = [form] { delete form; };
         return panel;
       },
       true},
      {"parent detaching children made by others",
       [this](TForm* form, std::function<void()>& destroy) {
         auto* panel = new TPanel(form);
         panel->SetParent(form);
         // Owned by the application, not the form, so deleting the panel does not take it; destroy
         // deletes it on its own afterwards.
         auto* stranger = new TLabel(app_.get());
         stranger->SetParent(panel);
         destroy = [panel, stranger] {
           delete panel;
           delete stranger;
         };
         return panel;
       }},
  };
  // Each case runs once per way, seven cases times two ways, each run with a fresh form, journal
  // and owner.
  for (Way way : {Way::Hook, Way::ReplacedWindowProc}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (way == Way::Hook ? ", hook" : ", replaced WindowProc"));
      std::vector<TWindowHook> kept;
      TForm* form = NewForm(RECT{20, 20, 320, 220});
      std::function<void()> destroy;
      TControl* target = c.make(form, destroy);
      ShowAndPump(form);
      auto journal = std::make_shared<std::vector<UINT>>();
      auto owner = std::make_unique<HookOwner>();
      Install(way, target, owner.get(), journal, kept);
      // Perform delivers kProbe straight to the target; the check below confirms the handler saw
      // exactly that one message before anything is destroyed.
      target->Perform(kProbe, 0, 0);
      EXPECT_EQ(*journal, std::vector<UINT>{kProbe}) << "the handler is not in place";
      // The owner is freed before the control, as if its holder went away without removing the
      // handler; any later call would read freed memory.
      owner.reset();
      // Cleared so the check below counts only messages sent while destroy runs.
      journal->clear();
      destroy();
      EXPECT_TRUE(journal->empty()) << "messages after the owner was freed: " << Listed(*journal);
      // Every hook handed out must report itself not installed once its control is gone, though
      // nobody called Remove.
      for (const TWindowHook& hook : kept) EXPECT_FALSE(hook.Installed());
      if (!c.destroys_form) delete form;
    }
  }
}

TEST_F(DestructionTest, OnDestroySeesTheFormAndItsComponentsDestroyingWithTheirHooksDown) {
  TForm* form = NewForm(RECT{20, 20, 320, 220});
  auto* panel = new TPanel(form);
  panel->SetParent(form);
  ShowAndPump(form);
  // Passes each message on unchanged, so installing it alters no behavior; it exists only to be
  // counted as a hook.
  const auto pass = [](TMessage& m, const TNextWindowProc& next) { next(m); };
  TWindowHook on_form = form->HookWindowProc(pass);
  TWindowHook on_panel = panel->HookWindowProc(pass);
  bool ran = false, form_destroying = false, panel_destroying = false, hooks_left = true, late_installed = true;
  form->OnDestroy = [&](TObject*) {
    ran = true;
    // OnDestroy must already see csDestroying on the form and, since the panel is one of its
    // components, on the panel too.
    form_destroying = form->ComponentState().Contains(csDestroying);
    panel_destroying = panel->ComponentState().Contains(csDestroying);
    hooks_left = form->HasWindowHooks() || panel->HasWindowHooks();
    // Asking a destroying control for a new hook must yield one that is not installed.
    late_installed = panel->HookWindowProc(pass).Installed();
  };
  delete form;
  EXPECT_TRUE(ran);
  EXPECT_TRUE(form_destroying);
  EXPECT_TRUE(panel_destroying);
  EXPECT_FALSE(hooks_left);
  EXPECT_FALSE(late_installed) << "a destroying control took a new hook";
  EXPECT_FALSE(on_form.Installed());
  // Remove on a hook whose control is gone must do nothing; both hooks are removed to cover form
  // and panel.
  on_form.Remove();  // after the control: nothing
  on_panel.Remove();
}

// Children A, B, C, D of a panel; B acts when the walk reaches it.
TEST_F(DestructionTest, ChildrenWalksSurviveAReceiverFreeingOrMovingSiblings) {
  // What B does when kProbe reaches it, at most once per run.
  enum class Act { FreeEarlier, FreeLater, FreeItself, MoveEarlierToTop, MoveLaterToBottom, Answer };
  struct Case {
    const char* what;
    Act act;
    std::vector<std::string> broadcast;
    std::vector<std::string> notify;
  };
  // Lists differ only for Answer: Broadcast stops at the first receiver that sets a nonzero
  // Result, NotifyControls goes on; freeing C drops it from both, and freeing or moving any other
  // child leaves the order as it was when the walk began.
  const std::vector<Case> cases = {
      {"B frees A", Act::FreeEarlier, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
      {"B frees C", Act::FreeLater, {"A", "B", "D"}, {"A", "B", "D"}},
      {"B frees itself", Act::FreeItself, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
      {"B brings A to the top", Act::MoveEarlierToTop, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
      {"B sends D to the bottom", Act::MoveLaterToBottom, {"A", "B", "C", "D"}, {"A", "B", "C", "D"}},
      {"B answers", Act::Answer, {"A", "B"}, {"A", "B", "C", "D"}},
  };
  for (bool notify : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (notify ? ", NotifyControls" : ", Broadcast"));
      TForm* form = NewForm(RECT{20, 20, 320, 220});
      auto* panel = new TPanel(form);
      panel->SetParent(form);
      // Windowless and windowed alternate.
      std::vector<TControl*> kids = {new TLabel(form), new TPanel(form), new TLabel(form), new TPanel(form)};
      for (TControl* k : kids) k->SetParent(panel);
      ShowAndPump(form);
      std::vector<std::string> reached;
      std::vector<TWindowHook> hooks;
      bool acted = false;
      // Names follow the order children were parented to the panel, index 0 as A up to index 3 as
      // D.
      for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::string name(1, char('A' + i));
        hooks.push_back(kids[i]->HookWindowProc([&, name](TMessage& m, const TNextWindowProc& next) {
          if (m.Msg != kProbe) {
            next(m);
            return;
          }
          reached.push_back(name);
          // Returning without calling next keeps kProbe from the child's own handling; acted makes
          // B act only the first time it is reached.
          if (name != "B" || acted) return;
          acted = true;
          switch (c.act) {
            case Act::FreeEarlier: delete kids[0]; break;
            case Act::FreeLater: delete kids[2]; break;
            case Act::FreeItself: delete kids[1]; break;
            case Act::MoveEarlierToTop: kids[0]->BringToFront(); break;
            case Act::MoveLaterToBottom: kids[3]->SendToBack(); break;
            case Act::Answer: m.Result = 1; break;
          }
        }));
      }
      if (notify) {
        panel->NotifyControls(kProbe);
      } else {
        // Broadcast takes the message by reference, so a Result set by a receiver is what it
        // inspects to stop early.
        TMessage m{kProbe, 0, 0, 0};
        panel->Broadcast(m);
      }
      // Comparing whole lists checks order and also that no child was reached twice or after being
      // freed.
      EXPECT_EQ(reached, notify ? c.notify : c.broadcast);
      delete form;
    }
  }
}

}  // namespace
}  // namespace fwtest
