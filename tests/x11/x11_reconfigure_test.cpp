// A window's kind, owner, task-bar presence and focus hint changed after creation, read back
// from the X server as a window manager would see them.
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace x11test {
namespace {

using display::EventType;
using display::WindowId;
using display::WindowKind;
using display::WindowSpec;

// Only kind and bounds vary between calls; every other field keeps its WindowSpec default, so
// ownership, task-bar and focus settings start from those defaults.
WindowSpec Spec(WindowKind kind, RECT bounds) {
  WindowSpec spec;
  spec.kind = kind;
  spec.bounds = bounds;
  spec.title = "Reconfigured";
  return spec;
}

class X11ReconfigureTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(false); }
  static void TearDownTestSuite() { StopServer(); }

  // Override-redirect windows are placed without the window manager; a popup kind should have it
  // set and a managed kind should not.
  bool OverrideRedirect(WindowId id) {
    XWindowAttributes a{};
    XGetWindowAttributes(raw(), display().NativeWindow(id), &a);
    return a.override_redirect != False;
  }

  ::Window TransientFor(WindowId id) {
    ::Window owner = 0;
    // When the hint is absent the call returns zero, so 0 stands for no owner, which the tests
    // compare against.
    if (!XGetTransientForHint(raw(), display().NativeWindow(id), &owner)) return 0;
    return owner;
  }

  bool SkipsTaskbar(WindowId id) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom skip = XInternAtom(raw(), "_NET_WM_STATE_SKIP_TASKBAR", False);
    bool found = false;
    // Reads at most 64 atoms of _NET_WM_STATE; a missing property or a failed read leaves found
    // false, so the window counts as shown in the task bar.
    if (XGetWindowProperty(raw(), display().NativeWindow(id), XInternAtom(raw(), "_NET_WM_STATE", False), 0, 64,
                           False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
      const Atom* atoms = reinterpret_cast<const Atom*>(data);
      for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == skip;
      XFree(data);
    }
    return found;
  }

  bool TakesInput(WindowId id) {
    XWMHints* hints = XGetWMHints(raw(), display().NativeWindow(id));
    // A window without WM_HINTS, or with hints lacking InputHint, is treated as taking the focus;
    // only an explicit input of False returns false.
    if (hints == nullptr) return true;
    const bool input = !(hints->flags & InputHint) || hints->input != False;
    XFree(hints);
    return input;
  }
};

TEST_F(X11ReconfigureTest, OwnerTaskBarAndFocusHintFollowTheWindowDescription) {
  const WindowId owner = ShowWindow(Spec(WindowKind::kManaged, {0, 0, 200, 200}));
  const WindowId form = ShowWindow(Spec(WindowKind::kManaged, {50, 50, 250, 250}));
  ASSERT_EQ(TransientFor(form), 0u);
  ASSERT_FALSE(SkipsTaskbar(form));
  WindowSpec spec = Spec(WindowKind::kManaged, {50, 50, 250, 250});
  spec.owner = owner;
  spec.in_taskbar = false;
  spec.no_activate = true;
  display().Reconfigure(form, spec);
  // Sync makes the reconfiguration's property writes reach the server before the raw connection
  // reads them back.
  display().Sync();
  EXPECT_EQ(TransientFor(form), display().NativeWindow(owner));
  EXPECT_TRUE(SkipsTaskbar(form));
  EXPECT_FALSE(TakesInput(form));
  // And back: no owner, in the task bar, taking the focus.
  spec.owner = 0;
  spec.in_taskbar = true;
  spec.no_activate = false;
  display().Reconfigure(form, spec);
  display().Sync();
  EXPECT_EQ(TransientFor(form), 0u);
  EXPECT_FALSE(SkipsTaskbar(form));
  EXPECT_TRUE(TakesInput(form));
}

TEST_F(X11ReconfigureTest, AKindChangeReplacesTheNativeWindowAndAsksForItsPicture) {
  const WindowId id = ShowWindow(Spec(WindowKind::kManaged, {300, 300, 400, 400}));
  PresentSolid(id, base::Bgra{0, 0, 200, 255});
  ASSERT_FALSE(OverrideRedirect(id));
  const ::Window before = display().NativeWindow(id);
  // The popup kind needs override-redirect, so the backend gives the id a new native window.
  display().Reconfigure(id, Spec(WindowKind::kPopup, {300, 300, 400, 400}));
  EXPECT_NE(display().NativeWindow(id), before);
  EXPECT_TRUE(OverrideRedirect(id));
  const auto expose = WaitFor([&](const display::Event& e) { return e.type == EventType::kExpose && e.window == id; });
  ASSERT_TRUE(expose);
  // The rectangle is in window coordinates: bounds 300..400 give a 100 by 100 area from the
  // origin.
  EXPECT_EQ(expose->rect, (RECT{0, 0, 100, 100}));
  PresentSolid(id, base::Bgra{0, 0, 200, 255});
  display().Sync();
  // Bgra{0, 0, 200, 255} stores blue, green, red, alpha, so the screen pixel at 350,350 reads as
  // red 200.
  EXPECT_EQ(Screenshot(raw(), {350, 350, 351, 351}).At(350, 350), (Rgb{200, 0, 0}));
  // An owner that is the window itself counts as none.
  WindowSpec self = Spec(WindowKind::kPopup, {300, 300, 400, 400});
  self.owner = id;
  display().Reconfigure(id, self);
  display().Reconfigure(987654, self);  // unknown window: nothing happens
  display().Sync();
  // Neither call may change the kind, so the window stays override-redirect.
  EXPECT_TRUE(OverrideRedirect(id));
}

}  // namespace
}  // namespace x11test
