// A compositing manager starting and stopping while the display runs: LayeredWindowsAvailable
// follows it, kCompositionChanged reports each change once, and a layered window takes the
// visual that fits (32-bit ARGB only under the manager).
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

namespace x11test {
namespace {

using display::EventType;
using display::WindowId;

class X11CompositionChangeTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
  static void TearDownTestSuite() { StopServer(); }

  int Depth(WindowId id) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(raw(), display().NativeWindow(id), &attributes);
    return attributes.depth;
  }
};

TEST_F(X11CompositionChangeTest, TheDisplayFollowsTheCompositorStartingAndStopping) {
  if (!HaveProgram("xcompmgr")) GTEST_SKIP() << "no xcompmgr";
  display::WindowSpec spec;
  spec.kind = display::WindowKind::kPopup;
  spec.bounds = RECT{100, 100, 200, 200};
  const WindowId layered = ShowWindow(spec);
  display().SetLayered(layered, true);
  display().Sync();
  EXPECT_FALSE(display().LayeredWindowsAvailable());
  EXPECT_NE(Depth(layered), 32);

  ASSERT_TRUE(server()->StartCompositor());
  const auto started = WaitFor([](const display::Event& e) { return e.type == EventType::kCompositionChanged; });
  ASSERT_TRUE(started);
  EXPECT_EQ(started->window, 0u);
  EXPECT_TRUE(display().LayeredWindowsAvailable());
  EXPECT_EQ(Depth(layered), 32);
  // The window was made anew: its picture is asked for again.
  EXPECT_TRUE(WaitFor([&](const display::Event& e) { return e.type == EventType::kExpose && e.window == layered; }));

  server()->StopCompositor();
  ASSERT_TRUE(WaitFor([](const display::Event& e) { return e.type == EventType::kCompositionChanged; }));
  EXPECT_FALSE(display().LayeredWindowsAvailable());
  EXPECT_NE(Depth(layered), 32);
  // One report per change.
  for (const display::Event& e : Collect(200)) EXPECT_NE(e.type, EventType::kCompositionChanged);
}

}  // namespace
}  // namespace x11test
