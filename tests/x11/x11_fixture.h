#pragma once
// A test fixture with a private Xvfb per test suite, an X11Display under test, and a raw
// Xlib connection that plays the other programs (the window manager, XTest input, the
// screenshot taker).
// gtest before Xlib: X.h defines a macro None that gtest uses as a name.
#include <gtest/gtest.h>

#include "platform/display/x11/xlib.h"  // before the other X headers: see there

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/x11/x11_display_impl.h"
#include "tests/x11/xvfb_server.h"

namespace x11test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c);

// Root-window pixels of a screen rectangle, row by row.
class Screenshot {
 public:
  Screenshot(::Display* display, const RECT& rect);
  Rgb At(int screen_x, int screen_y) const;
  const RECT& rect() const { return rect_; }

 private:
  RECT rect_;
  std::vector<Rgb> pixels_;
};

base::Surface32 SolidSurface(int width, int height, base::Bgra colour);

class X11Fixture : public ::testing::Test {
 protected:
  // Each suite gets its own server; `compositor` adds xcompmgr.
  static void StartServer(bool compositor);
  static void StopServer();

  void SetUp() override;
  void TearDown() override;

  display::X11Display& display() { return *display_; }
  ::Display* raw() { return raw_; }
  std::unique_ptr<display::X11Display> OpenAnother(const display::X11Options& options = {});
  // Replaces the display under test by one opened with `options`.
  void ReopenDisplay(const display::X11Options& options);

  // Creates a window, shows it and waits until the server has mapped it (its first Expose).
  display::WindowId ShowWindow(const display::WindowSpec& spec);
  void PresentSolid(display::WindowId id, base::Bgra colour);

  // Events of the display under test until `match` accepts one (returned) or the time is up.
  std::optional<display::Event> WaitFor(const std::function<bool(const display::Event&)>& match,
                                        int timeout_ms = 3000);
  // Every event arriving within `ms`.
  std::vector<display::Event> Collect(int ms);

  // Input as the user would give it, through XTest.
  void MovePointer(int x, int y);
  void Button(unsigned button, bool press);
  void Click(int x, int y, unsigned button = 1);
  void Key(unsigned long keysym, bool press);
  void Type(unsigned long keysym);

  static XvfbServer* server() { return server_.get(); }
  static bool compositor_running() { return compositor_running_; }

 private:
  static std::unique_ptr<XvfbServer> server_;
  static bool started_;
  static bool compositor_running_;
  std::unique_ptr<display::X11Display> display_;
  ::Display* raw_ = nullptr;
};

}  // namespace x11test
