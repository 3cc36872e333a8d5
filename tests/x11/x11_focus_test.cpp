// Focus reports of the X11 display when the program activates windows in quick succession:
// the server's late focus events for an earlier request must not be reported after a later one.
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

#include <algorithm>

namespace x11test {
namespace {

using display::Event;
using display::EventType;
using display::WindowId;
using display::WindowKind;
using display::WindowSpec;

WindowSpec Form(RECT bounds) {
  WindowSpec spec;
  spec.kind = WindowKind::kManaged;
  spec.bounds = bounds;
  return spec;
}

int CountOf(const std::vector<Event>& events, EventType type, WindowId window) {
  return int(std::count_if(events.begin(), events.end(),
                           [&](const Event& e) { return e.type == type && e.window == window; }));
}

class X11FocusTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
  static void TearDownTestSuite() { StopServer(); }
};

TEST_F(X11FocusTest, ActivationsInQuickSuccessionAreEachReportedOnceAndEndOnTheLast) {
  const WindowId a = ShowWindow(Form({100, 100, 300, 300}));
  const WindowId b = ShowWindow(Form({400, 100, 600, 300}));
  const WindowId c = ShowWindow(Form({700, 100, 900, 300}));
  display().Activate(c);
  Collect(150);
  // Three requests before the server has answered any of them.
  display().Activate(a);
  display().Activate(b);
  display().Activate(a);
  const std::vector<Event> events = Collect(300);
  EXPECT_EQ(display().ActiveWindow(), a);
  EXPECT_EQ(CountOf(events, EventType::kFocusIn, a), 2);
  EXPECT_EQ(CountOf(events, EventType::kFocusIn, b), 1);
  EXPECT_EQ(CountOf(events, EventType::kFocusOut, b), 1);
  EXPECT_EQ(CountOf(events, EventType::kFocusOut, c), 1);
  // The last report leaves a active.
  const auto last = std::find_if(events.rbegin(), events.rend(), [](const Event& e) {
    return e.type == EventType::kFocusIn || e.type == EventType::kFocusOut;
  });
  ASSERT_NE(last, events.rend());
  EXPECT_EQ(last->type, EventType::kFocusIn);
  EXPECT_EQ(last->window, a);

  // A change made by another program after the requests is still reported.
  XSetInputFocus(raw(), display().NativeWindow(b), RevertToParent, CurrentTime);
  const std::vector<Event> outside = Collect(200);
  EXPECT_EQ(display().ActiveWindow(), b);
  EXPECT_EQ(CountOf(outside, EventType::kFocusIn, b), 1);
  EXPECT_EQ(CountOf(outside, EventType::kFocusOut, a), 1);
}

}  // namespace
}  // namespace x11test
