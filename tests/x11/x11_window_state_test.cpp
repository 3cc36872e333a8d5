// Window state on X11 without a window manager: the raw connection plays the window manager,
// receiving our minimise, maximise and restore requests and setting the state properties a
// window manager would set.
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

#include <X11/Xatom.h>

#include <chrono>
#include <thread>

namespace x11test {
namespace {

using display::Event;
using display::EventType;
using display::WindowId;
using display::WindowState;

display::WindowSpec Form(RECT bounds) {
  display::WindowSpec spec;
  spec.kind = display::WindowKind::kManaged;
  spec.bounds = bounds;
  spec.title = "Form";
  return spec;
}

class X11WindowStateTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
  static void TearDownTestSuite() { StopServer(); }

  Atom AtomOf(const char* name) { return XInternAtom(raw(), name, False); }

  // The next client message sent to the root window, as a window manager receives it.
  std::optional<XClientMessageEvent> NextRootMessage(int timeout_ms = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
      display().Flush();
      while (XPending(raw()) > 0) {
        XEvent e;
        XNextEvent(raw(), &e);
        if (e.type == ClientMessage) return e.xclient;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
  }

  void SetWmState(::Window window, long state) {
    const Atom wm_state = AtomOf("WM_STATE");
    const long data[2] = {state, 0};
    XChangeProperty(raw(), window, wm_state, wm_state, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(data), 2);
    XSync(raw(), False);
  }

  void SetNetWmState(::Window window, const std::vector<Atom>& atoms) {
    std::vector<long> data(atoms.begin(), atoms.end());
    XChangeProperty(raw(), window, AtomOf("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    XSync(raw(), False);
  }
};

TEST_F(X11WindowStateTest, RequestsReachTheWindowManager) {
  const WindowId id = ShowWindow(Form({100, 100, 300, 250}));
  const ::Window native = display().NativeWindow(id);
  // From here on the raw connection is the window manager.
  XSelectInput(raw(), DefaultRootWindow(raw()), SubstructureRedirectMask | SubstructureNotifyMask);
  XSync(raw(), False);

  display().SetWindowState(id, WindowState::kMinimized);
  auto message = NextRootMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->window, native);
  EXPECT_EQ(message->message_type, AtomOf("WM_CHANGE_STATE"));
  EXPECT_EQ(message->data.l[0], 3);  // IconicState

  display().SetWindowState(id, WindowState::kMaximized);
  message = NextRootMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->message_type, AtomOf("_NET_WM_STATE"));
  EXPECT_EQ(message->data.l[0], 1);  // add
  EXPECT_EQ(Atom(message->data.l[1]), AtomOf("_NET_WM_STATE_MAXIMIZED_VERT"));
  EXPECT_EQ(Atom(message->data.l[2]), AtomOf("_NET_WM_STATE_MAXIMIZED_HORZ"));

  display().SetWindowState(id, WindowState::kNormal);
  message = NextRootMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->message_type, AtomOf("_NET_WM_STATE"));
  EXPECT_EQ(message->data.l[0], 0);  // remove

  // Asking for the state the window has sends nothing.
  display().SetWindowState(id, WindowState::kNormal);
  EXPECT_FALSE(NextRootMessage(300));
}

TEST_F(X11WindowStateTest, TheWindowManagersStateComesBackOnceAndEchoesDrop) {
  const WindowId id = ShowWindow(Form({100, 100, 300, 250}));
  const ::Window native = display().NativeWindow(id);
  auto state_event = [&](const Event& e) { return e.type == EventType::kStateChanged && e.window == id; };

  SetWmState(native, 3);  // the window manager iconified it
  auto e = WaitFor(state_event);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->state, WindowState::kMinimized);

  SetNetWmState(native, {AtomOf("_NET_WM_STATE_MAXIMIZED_VERT"), AtomOf("_NET_WM_STATE_MAXIMIZED_HORZ")});
  SetWmState(native, 1);  // NormalState, maximised
  e = WaitFor(state_event);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->state, WindowState::kMaximized);

  // Our own restore request: the window manager's confirmation is no news.
  display().SetWindowState(id, WindowState::kNormal);
  SetNetWmState(native, {});
  for (const Event& later : Collect(300)) EXPECT_FALSE(state_event(later));
}

TEST_F(X11WindowStateTest, AMaximiseThatConfiguresFirstIsReportedStateFirst) {
  const WindowId id = ShowWindow(Form({100, 100, 300, 250}));
  const ::Window native = display().NativeWindow(id);
  // The window manager gives the window the work area, then says it is maximised.
  XMoveResizeWindow(raw(), native, 0, 0, 640, 480);
  SetNetWmState(native, {AtomOf("_NET_WM_STATE_MAXIMIZED_VERT"), AtomOf("_NET_WM_STATE_MAXIMIZED_HORZ")});
  SetWmState(native, 1);
  display().Sync();
  std::vector<EventType> order;
  for (const Event& e : Collect(300))
    if (e.window == id && (e.type == EventType::kStateChanged || e.type == EventType::kMoved)) order.push_back(e.type);
  // The window layer learns the state before the size, or it would restore to the maximised size.
  EXPECT_EQ(order, (std::vector<EventType>{EventType::kStateChanged, EventType::kMoved}));
}

}  // namespace
}  // namespace x11test
