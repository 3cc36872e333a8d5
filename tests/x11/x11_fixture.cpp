/*
 * Provides a gtest fixture for X11 tests: each suite starts one shared Xvfb server (static state),
 * and each test opens both the display under test and a raw Xlib connection. The raw connection
 * injects input through XTest, locks the keyboard group and takes screenshots. StartServer must
 * run before any SetUp; if the server failed to start, SetUp skips the test. WaitFor and Collect
 * first sync the raw connection, so injected input is processed by the server before the display's
 * events are read.
 */
#include "tests/x11/x11_fixture.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <ostream>
#include <thread>

namespace x11test {

std::unique_ptr<XvfbServer> X11Fixture::server_;
bool X11Fixture::started_ = false;
bool X11Fixture::compositor_running_ = false;

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Syncing first makes the server finish earlier requests, such as presented frames, before the
// root window is read.
Screenshot::Screenshot(::Display* display, const RECT& rect) : rect_(rect) {
  XSync(display, False);
  XImage* image = XGetImage(display, DefaultRootWindow(display), rect.left, rect.top, unsigned(rect.Width()),
                            unsigned(rect.Height()), AllPlanes, ZPixmap);
  // The buffer is sized before the null check, so a failed capture still gives a full rectangle of
  // default {0,0,0} pixels.
  pixels_.resize(std::size_t(rect.Width()) * std::size_t(rect.Height()));
  if (image == nullptr) return;
  for (int y = 0; y < rect.Height(); ++y) {
    for (int x = 0; x < rect.Width(); ++x) {
      // Assumes a 24-bit 0xRRGGBB visual: p = 0x1E78C8 gives r = 30, g = 120, b = 200.
      const unsigned long p = XGetPixel(image, x, y);
      pixels_[std::size_t(y) * std::size_t(rect.Width()) + std::size_t(x)] =
          Rgb{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
    }
  }
  XDestroyImage(image);
}

Rgb Screenshot::At(int screen_x, int screen_y) const {
  const int x = screen_x - rect_.left, y = screen_y - rect_.top;
  // {-1,-1,-1} cannot equal a captured pixel, because decoded channels lie in 0..255.
  if (x < 0 || y < 0 || x >= rect_.Width() || y >= rect_.Height()) return Rgb{-1, -1, -1};
  return pixels_[std::size_t(y) * std::size_t(rect_.Width()) + std::size_t(x)];
}

base::Surface32 SolidSurface(int width, int height, base::Bgra colour) {
  base::Surface32 surface(width, height);
  surface.Fill(colour);
  return surface;
}

void X11Fixture::StartServer(bool compositor) {
  server_ = std::make_unique<XvfbServer>();
  started_ = server_->Start();
  if (!started_) return;
  server_->SetLayouts("us,ru");
  // The compositor is tried only when the server is up; if it fails to start, compositor_running_
  // stays false.
  compositor_running_ = compositor && server_->StartCompositor();
}

void X11Fixture::StopServer() {
  server_.reset();
  started_ = false;
  compositor_running_ = false;
}

void X11Fixture::SetUp() {
  // server_ is null when StartServer never ran, hence the fallback text.
  if (!started_) GTEST_SKIP() << "Xvfb cannot be started: " << (server_ ? server_->error() : "no server");
  raw_ = XOpenDisplay(server_->name().c_str());
  ASSERT_NE(raw_, nullptr);
  // The server has layouts "us,ru". Locking group 0 starts each test on the first layout, even if
  // an earlier test switched groups.
  XkbLockGroup(raw_, XkbUseCoreKbd, 0);
  XSync(raw_, False);
  display_ = display::X11Display::Open(server_->name().c_str());
  ASSERT_NE(display_, nullptr);
}

void X11Fixture::TearDown() {
  // The display under test is released before the raw connection closes.
  display_.reset();
  if (raw_ != nullptr) {
    // Buttons 1 to 3 are released so that a button left held by a failed test does not leak into
    // the next test on the shared server.
    for (unsigned button = 1; button <= 3; ++button) XTestFakeButtonEvent(raw_, button, False, CurrentTime);
    XCloseDisplay(raw_);
  }
  raw_ = nullptr;
}

std::unique_ptr<display::X11Display> X11Fixture::OpenAnother(const display::X11Options& options) {
  return display::X11Display::Open(server_->name().c_str(), options);
}

void X11Fixture::ReopenDisplay(const display::X11Options& options) {
  display_.reset();
  display_ = display::X11Display::Open(server_->name().c_str(), options);
  ASSERT_NE(display_, nullptr);
}

display::WindowId X11Fixture::ShowWindow(const display::WindowSpec& spec) {
  const display::WindowId id = display_->CreateWindow(spec);
  display_->SetVisible(id, true);
  const auto exposed = WaitFor([&](const display::Event& e) { return e.type == display::EventType::kExpose && e.window == id; });
  EXPECT_TRUE(exposed.has_value()) << "window " << id << " never appeared";
  return id;
}

void X11Fixture::PresentSolid(display::WindowId id, base::Bgra colour) {
  XWindowAttributes attributes{};
  // The size is read from the server, so the surface matches the window's current size, not its
  // requested size.
  XGetWindowAttributes(display_->native_display(), display_->NativeWindow(id), &attributes);
  const auto surface = SolidSurface(attributes.width, attributes.height, colour);
  display_->Present(id, surface, RECT{0, 0, attributes.width, attributes.height});
  display_->Sync();
}

std::optional<display::Event> X11Fixture::WaitFor(const std::function<bool(const display::Event&)>& match,
                                                  int timeout_ms) {
  // Pending XTest input must reach the server before the deadline starts.
  XSync(raw_, False);
  const auto deadline = display_->clock().NowMs() + timeout_ms;
  while (display_->clock().NowMs() < deadline) {
    display_->WaitForEvent(deadline);
    // Events that do not match are consumed and lost to later waits.
    while (auto event = display_->PollEvent()) {
      if (match(*event)) return event;
    }
  }
  return std::nullopt;
}

std::vector<display::Event> X11Fixture::Collect(int ms) {
  XSync(raw_, False);
  std::vector<display::Event> events;
  const auto deadline = display_->clock().NowMs() + ms;
  while (display_->clock().NowMs() < deadline) {
    display_->WaitForEvent(deadline);
    while (auto event = display_->PollEvent()) events.push_back(*event);
  }
  return events;
}

void X11Fixture::MovePointer(int x, int y) {
  XTestFakeMotionEvent(raw_, DefaultScreen(raw_), x, y, CurrentTime);
  XSync(raw_, False);
}

void X11Fixture::Button(unsigned button, bool press) {
  XTestFakeButtonEvent(raw_, button, press ? True : False, CurrentTime);
  XSync(raw_, False);
}

void X11Fixture::Click(int x, int y, unsigned button) {
  MovePointer(x, y);
  Button(button, true);
  Button(button, false);
}

void X11Fixture::Key(unsigned long keysym, bool press) {
  const KeyCode code = XKeysymToKeycode(raw_, KeySym(keysym));
  // A keysym absent from the current keymap ends only this call; the test continues with a
  // recorded failure.
  ASSERT_NE(code, 0) << "no key for keysym " << keysym;
  XTestFakeKeyEvent(raw_, code, press ? True : False, CurrentTime);
  XSync(raw_, False);
}

void X11Fixture::Type(unsigned long keysym) {
  Key(keysym, true);
  Key(keysym, false);
}

}  // namespace x11test
