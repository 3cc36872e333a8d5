// Layered windows under a compositing manager (xcompmgr on a private Xvfb).
#include "tests/x11/x11_fixture.h"  // first: gtest, then Xlib

#include <chrono>
#include <thread>

#include "platform/display/x11/pixel_rows.h"

namespace x11test {
namespace {

using display::EventType;
using display::WindowId;
using display::WindowKind;
using display::WindowSpec;

// The server starts with the compositor for the whole suite. Each test is skipped when xcompmgr is
// not running.
class X11CompositorTest : public X11Fixture {
 protected:
  static void SetUpTestSuite() { StartServer(true); }
  static void TearDownTestSuite() { StopServer(); }
  void SetUp() override {
    X11Fixture::SetUp();
    // If the base setup already skipped or failed, this returns without adding a skip of its own.
    if (IsSkipped() || HasFatalFailure()) return;
    if (!compositor_running()) GTEST_SKIP() << "xcompmgr cannot be started";
  }

  WindowId Popup(RECT bounds) {
    WindowSpec spec;
    spec.kind = WindowKind::kPopup;
    spec.bounds = bounds;
    return display().CreateWindow(spec);
  }

  // The compositing manager paints asynchronously: wait until `check` accepts a screenshot.
  bool ScreenBecomes(const RECT& rect, const std::function<bool(const Screenshot&)>& check) {
    // Up to 100 tries, 30 ms apart, which is about three seconds. Sync flushes pending requests
    // before each screenshot.
    for (int attempt = 0; attempt < 100; ++attempt) {
      display().Sync();
      if (check(Screenshot(raw(), rect))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return false;
  }
};

// The tolerance allows for rounding differences between the compositor and the expected blend,
// channel by channel.
bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(X11CompositorTest, LayeredWindowIsBlendedByTheCompositor) {
  EXPECT_TRUE(display().LayeredWindowsAvailable());
  const WindowId under = Popup({200, 200, 400, 400});
  display().SetVisible(under, true);
  ASSERT_TRUE(WaitFor([&](const display::Event& e) { return e.type == EventType::kExpose && e.window == under; }));
  // Bgra{40, 40, 200} is blue 40, green 40, red 200, which becomes Rgb{200, 40, 40} on screen, as
  // used as `beneath` below.
  PresentSolid(under, base::Bgra{40, 40, 200, 255});

  const WindowId layered = Popup({250, 250, 450, 350});
  const ::Window before = display().NativeWindow(layered);
  display().SetLayered(layered, true);
  display().SetOpacity(layered, 200);
  display().SetVisible(layered, true);
  ASSERT_TRUE(WaitFor([&](const display::Event& e) { return e.type == EventType::kExpose && e.window == layered; }));
  // A layered window needs the 32-bit visual, so it got a new native window.
  EXPECT_NE(display().NativeWindow(layered), before);
  XWindowAttributes attributes{};
  XGetWindowAttributes(raw(), display().NativeWindow(layered), &attributes);
  EXPECT_EQ(attributes.depth, 32);

  // Alpha runs from 0 at x = 0 to 255 at x = 199. Green falls by one per row.
  base::Surface32 ramp(200, 100);
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 200; ++x) {
      // Premultiplied, as layered pictures are presented.
      const unsigned a = unsigned(x * 255 / 199);
      const auto pre = [&](unsigned c) { return std::uint8_t(display::x11::MulDiv255(c, a)); };
      ramp.Set(x, y, base::Bgra{pre(60), pre(unsigned(220 - y)), pre(20), std::uint8_t(a)});
    }
  }
  display().Present(layered, ramp, RECT{0, 0, 200, 100});
  // Screen pixel = the premultiplied source scaled by the opacity, plus what lies beneath scaled
  // by (255 - effective alpha). Only x < 400 is sampled, where the red window lies beneath.
  const auto expected = [&](int x, int y, unsigned opacity = 200) {
    const base::Bgra s = ramp.At(x - 250, y - 250);
    const unsigned a = display::x11::EffectiveAlpha(s.a, opacity, true);
    const Rgb beneath = x < 400 ? Rgb{200, 40, 40} : Rgb{-1, -1, -1};
    const auto mix = [&](unsigned c, int d) { return int((c * opacity + unsigned(d) * (255 - a) + 127) / 255); };
    return Rgb{mix(s.r, beneath.r), mix(s.g, beneath.g), mix(s.b, beneath.b)};
  };
  const bool blended = ScreenBecomes({250, 250, 400, 350}, [&](const Screenshot& shot) {
    // Every seventh pixel of the overlap is sampled, to keep each check cheap enough to repeat.
    for (int y = 250; y < 350; y += 7) {
      for (int x = 250; x < 400; x += 7) {
        if (!Near(shot.At(x, y), expected(x, y), 3)) return false;
      }
    }
    return true;
  });
  const Screenshot shot(raw(), {250, 250, 400, 350});
  EXPECT_TRUE(blended) << "at 300,300: " << shot.At(300, 300) << " expected " << expected(300, 300)
                       << "; at 390,260: " << shot.At(390, 260) << " expected " << expected(390, 260);

  // Opacity changes without a new picture.
  display().SetOpacity(layered, 255);
  // This pixel near the right end is almost opaque in the ramp, so raising the opacity visibly
  // changes it.
  const bool more_opaque = ScreenBecomes({398, 300, 399, 301}, [&](const Screenshot& s) {
    return Near(s.At(398, 300), expected(398, 300, 255), 3);
  });
  EXPECT_TRUE(more_opaque) << Screenshot(raw(), {398, 300, 399, 301}).At(398, 300) << " expected "
                           << expected(398, 300, 255);
}

TEST_F(X11CompositorTest, OrdinaryWindowsStayOpaque) {
  const WindowId id = Popup({500, 500, 600, 600});
  display().SetVisible(id, true);
  ASSERT_TRUE(WaitFor([&](const display::Event& e) { return e.type == EventType::kExpose && e.window == id; }));
  // Alpha 0 in an ordinary window's surface does not make it transparent.
  PresentSolid(id, base::Bgra{10, 120, 230, 0});
  // Bgra{10, 120, 230} shows as Rgb{230, 120, 10}: the colour is shown fully, whatever the alpha.
  EXPECT_TRUE(ScreenBecomes({550, 550, 551, 551}, [](const Screenshot& s) { return s.At(550, 550) == Rgb{230, 120, 10}; }));
}

}  // namespace
}  // namespace x11test
