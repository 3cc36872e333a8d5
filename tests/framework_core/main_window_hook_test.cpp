// Hooks of the application's window: newest first, a handled message stops there with the
// hook's answer, and hooks may come down while a message is going through them.
#include <string>
#include <vector>

#include "tests/framework_core/framework_test_support.h"

namespace fwtest {
namespace {

constexpr UINT kProbe = WM_USER + 77;

class MainWindowHookTest : public FrameworkTest {};

TEST_F(MainWindowHookTest, NewestFirstAndAHandledMessageStopsThere) {
  std::vector<std::string> calls;
  const int first = app_->HookMainWindow([&](TMessage& m) {
    calls.push_back("first");
    if (m.Msg != kProbe) return false;
    m.Result = 11;
    return true;
  });
  app_->HookMainWindow([&](TMessage& m) {
    calls.push_back("second");
    if (m.Msg != kProbe || m.WParam != 2) return false;
    m.Result = 22;
    return true;
  });
  EXPECT_EQ(SendMessage(app_->Handle(), kProbe, 1, 0), 11);
  EXPECT_EQ(calls, (std::vector<std::string>{"second", "first"}));
  calls.clear();
  EXPECT_EQ(SendMessage(app_->Handle(), kProbe, 2, 0), 22);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  calls.clear();
  app_->UnhookMainWindow(first);
  EXPECT_EQ(SendMessage(app_->Handle(), kProbe, 1, 0), 0);  // the window's own answer
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

TEST_F(MainWindowHookTest, AHookMayUnhookItselfAndTheOneAfterIt) {
  std::vector<std::string> calls;
  int older = 0, newer = 0;
  older = app_->HookMainWindow([&](TMessage&) {
    calls.push_back("older");
    return false;
  });
  newer = app_->HookMainWindow([&](TMessage&) {
    calls.push_back("newer");
    app_->UnhookMainWindow(newer);  // the running handler's own object stays alive
    app_->UnhookMainWindow(older);
    return false;
  });
  SendMessage(app_->Handle(), kProbe, 0, 0);
  SendMessage(app_->Handle(), kProbe, 0, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"newer"}));
}

}  // namespace
}  // namespace fwtest
