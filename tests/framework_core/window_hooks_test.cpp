// Hooks on a control's messages: order, removal by identity in any order, changes to the stack
// while a message travels, and a hook's identity outliving its control.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/panel.h"
#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

constexpr UINT kProbe = WM_USER + 91;

class WindowHooksTest : public FrameworkTest {
 public:
  // A shown panel whose base handler logs "base" for the probe.
  TPanel* LoggedPanel() {
    TForm* form = NewForm(RECT{10, 10, 210, 110});
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    ShowAndPump(form);
    TWndMethod saved = panel->WindowProc;
    panel->WindowProc = [this, saved](TMessage& m) {
      if (m.Msg == kProbe) log_.push_back("base");
      saved(m);
    };
    return panel;
  }
  // A hook that logs its name for the probe and passes everything on.
  TWindowHook Logging(TControl* control, const std::string& name) {
    return control->HookWindowProc([this, name](TMessage& m, const TNextWindowProc& next) {
      if (m.Msg == kProbe) log_.push_back(name);
      next(m);
    });
  }
  // The handlers the probe passes through, by Perform and, for a windowed control, by the window.
  std::vector<std::string> Chain(TControl* control) {
    log_.clear();
    control->Perform(kProbe, 0, 0);
    std::vector<std::string> performed = log_;
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
      log_.clear();
      SendMessage(w->Handle(), kProbe, 0, 0);
      EXPECT_EQ(log_, performed) << "SendMessage and Perform took different ways";
    }
    return performed;
  }

  std::vector<std::string> log_;
};

using Names = std::vector<std::string>;

TEST_F(WindowHooksTest, EveryInstallOrderAndRemovalOrderKeepsTheRestChained) {
  const std::array<std::string, 3> names{"A", "B", "C"};
  std::array<int, 3> install{0, 1, 2};
  do {
    std::array<int, 3> removal{0, 1, 2};
    do {
      std::string trace = "install ";
      for (int i : install) trace += names[i];
      trace += ", remove ";
      for (int i : removal) trace += names[i];
      SCOPED_TRACE(trace);
      TPanel* panel = LoggedPanel();
      std::array<TWindowHook, 3> hooks;
      Names installed;  // oldest first
      for (int i : install) {
        hooks[i] = Logging(panel, names[i]);
        installed.push_back(names[i]);
        EXPECT_TRUE(hooks[i].IsTop());
      }
      auto expected = [&installed] {
        Names order(installed.rbegin(), installed.rend());
        order.push_back("base");
        return order;
      };
      EXPECT_EQ(Chain(panel), expected());
      for (int i : removal) {
        hooks[i].Remove();
        installed.erase(std::find(installed.begin(), installed.end(), names[i]));
        EXPECT_FALSE(hooks[i].Installed());
        EXPECT_EQ(Chain(panel), expected());
        for (int j = 0; j < 3; ++j) {
          const bool in = std::find(installed.begin(), installed.end(), names[j]) != installed.end();
          EXPECT_EQ(hooks[j].Installed(), in) << names[j];
          EXPECT_EQ(hooks[j].IsTop(), in && installed.back() == names[j]) << names[j];
        }
      }
      EXPECT_FALSE(panel->HasWindowHooks());
      hooks[removal[0]].Remove();  // again: nothing
      EXPECT_EQ(Chain(panel), Names{"base"});
      delete panel->Owner();
    } while (std::next_permutation(removal.begin(), removal.end()));
  } while (std::next_permutation(install.begin(), install.end()));
}

TEST_F(WindowHooksTest, HookAnswersWithoutPassingOnAndGoesWithItsIdentity) {
  TPanel* panel = LoggedPanel();
  TWindowHook below = Logging(panel, "below");
  {
    TWindowHook answering = panel->HookWindowProc([](TMessage& m, const TNextWindowProc& next) {
      if (m.Msg == kProbe) {
        m.Result = 42;
        return;
      }
      next(m);
    });
    EXPECT_EQ(panel->Perform(kProbe, 0, 0), 42);
    EXPECT_EQ(SendMessage(panel->Handle(), kProbe, 0, 0), 42);
    EXPECT_TRUE(log_.empty());
    // Moving the identity moves the hook's ownership, not the hook.
    TWindowHook moved = std::move(answering);
    EXPECT_FALSE(answering.Installed());
    EXPECT_TRUE(moved.IsTop());
  }
  EXPECT_EQ(Chain(panel), (Names{"below", "base"}));
  // An empty handler is not a hook.
  TWindowHook empty = panel->HookWindowProc(nullptr);
  EXPECT_FALSE(empty.Installed());
  EXPECT_TRUE(below.IsTop());
}

// The stack changes made by the middle hook B of A (oldest), B, C while the probe is inside B.
TEST_F(WindowHooksTest, ChangesToTheStackWhileAMessageTravels) {
  struct Case {
    const char* what;
    // What B does before passing the probe on (its own identity, A's, C's).
    std::function<void(WindowHooksTest&, TPanel*, TWindowHook& a, TWindowHook& b, TWindowHook& c)> act;
    Names during;  // the probe's way while B acts
    Names after;   // the next probe's way
  };
  TWindowHook added;
  const std::vector<Case> cases = {
      {"B removes itself", [](auto&, auto*, auto&, auto& b, auto&) { b.Remove(); },
       {"C", "B", "A", "base", "C returns"}, {"C", "A", "base", "C returns"}},
      {"B removes A below it", [](auto&, auto*, auto& a, auto&, auto&) { a.Remove(); },
       {"C", "B", "base", "C returns"}, {"C", "B", "base", "C returns"}},
      {"B removes C above it", [](auto&, auto*, auto&, auto&, auto& c) { c.Remove(); },
       {"C", "B", "A", "base", "C returns"}, {"B", "A", "base"}},
      {"B removes itself and A",
       [](auto&, auto*, auto& a, auto& b, auto&) {
         b.Remove();
         a.Remove();
       },
       {"C", "B", "base", "C returns"}, {"C", "base", "C returns"}},
      {"B installs D", [&added](WindowHooksTest& t, TPanel* p, auto&, auto&, auto&) { added = t.Logging(p, "D"); },
       {"C", "B", "A", "base", "C returns"}, {"D", "C", "B", "A", "base", "C returns"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPanel* panel = LoggedPanel();
    TWindowHook a = Logging(panel, "A");
    TWindowHook b;
    TWindowHook hook_c;
    bool acted = false;
    // B's captures: a shared token whose life shows whether B's handler is still alive.
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    bool alive_after_acting = false;
    b = panel->HookWindowProc([&, alive](TMessage& m, const TNextWindowProc& next) {
      if (m.Msg == kProbe) {
        log_.push_back("B");
        if (!acted) {
          acted = true;
          c.act(*this, panel, a, b, hook_c);
          alive_after_acting = !watch.expired() && *alive == 0;
        }
      }
      next(m);
    });
    alive.reset();
    hook_c = panel->HookWindowProc([this](TMessage& m, const TNextWindowProc& next) {
      if (m.Msg == kProbe) log_.push_back("C");
      next(m);
      if (m.Msg == kProbe) log_.push_back("C returns");
    });
    log_.clear();
    panel->Perform(kProbe, 0, 0);
    EXPECT_EQ(log_, c.during);
    EXPECT_TRUE(acted);
    EXPECT_TRUE(alive_after_acting) << "B's handler was destroyed while it ran";
    EXPECT_EQ(Chain(panel), c.after);
    if (!b.Installed()) {
      EXPECT_TRUE(watch.expired()) << "a removed hook's captures were kept";
    }
    added.Remove();
    delete panel->Owner();
  }
}

TEST_F(WindowHooksTest, NextHeldPastTheMessageIsSafeAfterTheControlIsGone) {
  TPanel* panel = LoggedPanel();
  std::unique_ptr<TNextWindowProc> kept;
  TWindowHook hook = panel->HookWindowProc([&kept](TMessage& m, const TNextWindowProc& next) {
    if (m.Msg == kProbe && !kept) kept = std::make_unique<TNextWindowProc>(next);
    next(m);
  });
  panel->Perform(kProbe, 0, 0);
  ASSERT_TRUE(kept);
  log_.clear();
  TMessage probe{kProbe, 0, 0, 0};
  (*kept)(probe);  // the control is alive: its base runs
  EXPECT_EQ(log_, Names{"base"});
  delete panel->Owner();
  log_.clear();
  (*kept)(probe);  // gone: nothing runs
  EXPECT_TRUE(log_.empty());
  EXPECT_FALSE(hook.Installed());
  hook.Remove();
}

TEST_F(WindowHooksTest, ReplacedBaseThatReplacesItselfWhileRunningStaysAlive) {
  TPanel* panel = LoggedPanel();
  auto alive = std::make_shared<int>(7);
  std::weak_ptr<int> watch = alive;
  int seen_after = 0;
  TWndMethod saved = panel->WindowProc;
  panel->WindowProc = [panel, saved, alive, &seen_after](TMessage& m) {
    if (m.Msg == kProbe) {
      panel->WindowProc = saved;  // destroys this handler's stored copy
      seen_after = *alive;
      return;
    }
    saved(m);
  };
  alive.reset();
  panel->Perform(kProbe, 0, 0);
  EXPECT_EQ(seen_after, 7);
  EXPECT_TRUE(watch.expired());
  delete panel->Owner();
}

}  // namespace
}  // namespace fwtest
