// What a session holds ends with it: its records go newest first (one made while they go goes
// too), nothing of a session's state reaches the next, and a handle of an ended session never
// names a window of the next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"
#include "platform/user/session.h"
#include "platform/user/user.h"

namespace {

std::vector<std::string>* journal = nullptr;

struct Second {
  ~Second() {
    if (journal) journal->push_back("second");
  }
};
struct Late {
  int value = 0;
};
struct First {
  int value = 0;
  ~First() {
    if (journal) journal->push_back("first");
    user::SessionRecord<Late>().value = 7;  // made while the records go
  }
};

TEST(SessionRecords, GoNewestFirstWhenTheSessionEnds) {
  std::vector<std::string> log;
  journal = &log;
  display::HeadlessDisplay display(SIZE{200, 100});
  {
    user::Session session(display);
    user::SessionRecord<First>().value = 1;
    user::SessionRecord<Second>();
    EXPECT_EQ(user::SessionRecord<First>().value, 1);  // the same record again
  }
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
  user::Session next(display);
  EXPECT_EQ(user::SessionRecord<First>().value, 0);
  EXPECT_EQ(user::SessionRecord<Late>().value, 0);  // the one made while dropping went too
  journal = nullptr;
}

HWND PlainWindow() {
  WNDCLASS existing;
  if (!GetClassInfo(nullptr, "SessionRecordsTest", &existing)) {
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "SessionRecordsTest";
    RegisterClass(&wc);
  }
  return CreateWindowEx(0, "SessionRecordsTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                        nullptr);
}

TEST(SessionRecords, NothingOfASessionReachesTheNext) {
  display::HeadlessDisplay display(SIZE{200, 100});
  HWND old_window = nullptr;
  {
    user::Session session(display);
    old_window = PlainWindow();
    ASSERT_NE(old_window, nullptr);
    SetTimer(old_window, 1, 10, nullptr);
    SetCapture(old_window);
    PostMessage(old_window, WM_USER, 0, 0);
  }
  user::Session session(display);
  HWND fresh = PlainWindow();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old_window);
  EXPECT_FALSE(IsWindow(old_window));
  EXPECT_EQ(GetCapture(), nullptr);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));  // the ended session's post
}

}  // namespace
