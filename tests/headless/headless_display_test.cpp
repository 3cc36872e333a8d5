/*
 * Drives a HeadlessDisplay only through its public calls and checks what it composes, hit-tests
 * and queues. Most tests build windows with ShowWindow, then change stacking, shape, layering or
 * opacity and read pixels back from Screenshot, which composes every shown window at the moment it
 * is called. Input is injected as pointer, key and character events and drained from PollEvent in
 * queue order. WaitForEvent works against a virtual clock that only the display advances.
 */
#include "platform/display/headless/headless_display.h"

#include "platform/base/error.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace display {
namespace {

base::Surface32 Solid(int w, int h, base::Bgra c) {
  base::Surface32 s(w, h);
  s.Fill(c);
  return s;
}

// Creates, shows and presents in that order; the present rectangle is in window coordinates and
// covers the whole window, so every pixel of it is the given colour.
WindowId ShowWindow(HeadlessDisplay& d, RECT bounds, base::Bgra colour) {
  WindowSpec spec;
  spec.bounds = bounds;
  const WindowId id = d.CreateWindow(spec);
  d.SetVisible(id, true);
  d.Present(id, Solid(bounds.Width(), bounds.Height(), colour), RECT{0, 0, bounds.Width(), bounds.Height()});
  return id;
}

// Colours are B, G, R, A: x = 50 lies in both a and b, and x = 110 lies in both b and top.
TEST(HeadlessDisplay, ComposesWindowsInStackingOrderAndHonoursTopmost) {
  HeadlessDisplay d(SIZE{200, 100});
  const base::Bgra red{0, 0, 255, 255}, blue{255, 0, 0, 255}, green{0, 255, 0, 255};
  const WindowId a = ShowWindow(d, {10, 10, 60, 60}, red);
  const WindowId top = ShowWindow(d, {100, 10, 150, 60}, green);
  d.SetTopmost(top, true);
  const WindowId b = ShowWindow(d, {40, 10, 120, 60}, blue);
  base::Surface32 shot = d.Screenshot();
  EXPECT_EQ(shot.At(20, 20), red);
  EXPECT_EQ(shot.At(50, 20), blue);    // b was created later: above a
  EXPECT_EQ(shot.At(110, 20), green);  // topmost stays above b
  // After Raise(a, 0) the shared pixel turns red, so a now sits above b; Raise(b, a) then puts b
  // back above a.
  d.Raise(a, 0);
  shot = d.Screenshot();
  EXPECT_EQ(shot.At(50, 20), red);
  d.Raise(b, a);
  EXPECT_EQ(d.Screenshot().At(50, 20), blue);
  EXPECT_EQ(d.StackingOrder().back(), top);
}

TEST(HeadlessDisplay, ShapeCutsPictureAndPointerInput) {
  HeadlessDisplay d(SIZE{100, 100});
  const base::Bgra below{10, 20, 30, 255}, above{200, 200, 200, 255};
  const WindowId under = ShowWindow(d, {0, 0, 100, 100}, below);
  const WindowId shaped = ShowWindow(d, {0, 0, 100, 100}, above);
  // Only the left half stays; the right half shows the window beneath, both in the picture and for
  // WindowAt.
  d.SetShape(shaped, std::vector<RECT>{{0, 0, 50, 100}});
  const base::Surface32 shot = d.Screenshot();
  EXPECT_EQ(shot.At(10, 10), above);
  EXPECT_EQ(shot.At(70, 10), below);
  EXPECT_EQ(d.WindowAt({10, 10}), shaped);
  EXPECT_EQ(d.WindowAt({70, 10}), under);
  // Still drawn, but skipped when finding the window under a point.
  d.SetInputTransparent(shaped, true);
  EXPECT_EQ(d.WindowAt({10, 10}), under);
}

// Layered pictures are premultiplied (display.h): the colour is taken as it is, scaled by the
// opacity only, and what is beneath shows through by 255 - alpha * opacity / 255.
TEST(HeadlessDisplay, PerPixelAndConstantAlphaBlendOverWhatIsBeneath) {
  // Rounds to nearest, e.g. 200 * 127 = 25400 gives (25400 + 127) / 255 = 100.
  const auto div255 = [](unsigned v) { return (v + 127) / 255; };
  HeadlessDisplay d(SIZE{50, 50});
  ShowWindow(d, {0, 0, 50, 50}, base::Bgra{0, 0, 200, 255});
  const WindowId layered = ShowWindow(d, {0, 0, 50, 50}, base::Bgra{100, 0, 0, 128});
  d.SetLayered(layered, true);
  base::Bgra p = d.Screenshot().At(5, 5);
  // Premultiplied blue 100 at alpha 128 over red 200.
  EXPECT_EQ(p.b, 100);
  EXPECT_EQ(p.r, div255(200 * 127));
  EXPECT_EQ(p.a, 255);
  // Worked: blue 12800 gives 50; effective alpha div255(16384) = 64, so red 200 * 191 gives 150.
  d.SetOpacity(layered, 128);
  p = d.Screenshot().At(5, 5);
  EXPECT_EQ(p.b, div255(100 * 128));
  EXPECT_EQ(p.r, div255(200 * (255 - div255(128 * 128))));
  d.SetOpacity(layered, 0);
  EXPECT_EQ(d.Screenshot().At(5, 5), (base::Bgra{0, 0, 200, 255}));
  d.SetLayered(layered, false);
  d.SetOpacity(layered, 255);
  EXPECT_EQ(d.Screenshot().At(5, 5), (base::Bgra{100, 0, 0, 255}));  // not layered: opaque
  // A colour above its alpha is no premultiplied colour: it counts as the alpha.
  const WindowId wrong = ShowWindow(d, {0, 0, 50, 50}, base::Bgra{250, 0, 0, 100});
  d.SetLayered(wrong, true);
  EXPECT_EQ(d.Screenshot().At(5, 5).b, div255(100 * 255 + 100 * 155));
}

// (10, 10) is in a, (70, 10) in b, (50, 80) in neither: each new window gets an enter before its
// move, the old one a leave, and a move over no window carries id 0.
TEST(HeadlessDisplay, PointerEnterLeaveFollowWindowsUnderThePointer) {
  HeadlessDisplay d(SIZE{100, 100});
  const WindowId a = ShowWindow(d, {0, 0, 40, 40}, base::Bgra{});
  const WindowId b = ShowWindow(d, {60, 0, 100, 40}, base::Bgra{});
  d.InjectPointerMove({10, 10});
  d.InjectPointerMove({70, 10});
  d.InjectPointerMove({50, 80});
  std::vector<std::pair<EventType, WindowId>> got;
  while (auto e = d.PollEvent()) got.emplace_back(e->type, e->window);
  const std::vector<std::pair<EventType, WindowId>> want{
      {EventType::kPointerEnter, a}, {EventType::kPointerMove, a}, {EventType::kPointerLeave, a},
      {EventType::kPointerEnter, b}, {EventType::kPointerMove, b}, {EventType::kPointerLeave, b},
      {EventType::kPointerMove, 0}};
  EXPECT_EQ(got, want);
}

// With nothing queued and no deadline it returns false at once; with a deadline the clock jumps to
// it, but a pending event keeps the clock still and carries the current time.
TEST(HeadlessDisplay, WaitJumpsTheVirtualClockToTheDeadlineOnlyWhenIdle) {
  HeadlessDisplay d;
  EXPECT_FALSE(d.WaitForEvent(std::nullopt));
  EXPECT_TRUE(d.WaitForEvent(250));
  EXPECT_EQ(d.clock().NowMs(), 250);
  d.InjectChar(U'ж');
  EXPECT_TRUE(d.WaitForEvent(1000));
  EXPECT_EQ(d.clock().NowMs(), 250);
  auto e = d.PollEvent();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code_point, U'ж');
  EXPECT_EQ(e->time_ms, 250);
}

TEST(HeadlessDisplay, KeyEventsCarryModifiersAndGoToTheActiveWindow) {
  HeadlessDisplay d;
  const WindowId a = ShowWindow(d, {0, 0, 10, 10}, base::Bgra{});
  d.Activate(a);
  // Drains whatever creating and activating queued, so the five events counted come from the three
  // injections alone.
  while (d.PollEvent()) {}
  d.InjectKeyDown(0x12);  // Alt
  d.InjectKey(0x20, U' ');
  d.InjectKeyUp(0x12);
  std::vector<Event> events;
  while (auto e = d.PollEvent()) events.push_back(*e);
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[1].virtual_key, 0x20u);
  EXPECT_TRUE(events[1].modifiers & kAlt);
  EXPECT_EQ(events[2].type, EventType::kChar);
  EXPECT_EQ(events[2].window, a);
  EXPECT_FALSE(events[4].modifiers & kAlt);
}

TEST(HeadlessDisplay, WritesAReadablePng) {
  HeadlessDisplay d(SIZE{64, 32});
  ShowWindow(d, {0, 0, 32, 32}, base::Bgra{0, 0, 255, 255});
  const auto path = std::filesystem::temp_directory_path() / "headless_display_test.png";
  d.WriteScreenshotPng(path.string());
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  // A PNG signature has "PNG" in bytes 1 to 3.
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  EXPECT_GT(std::filesystem::file_size(path), 50u);
  std::filesystem::remove(path);
  EXPECT_THROW(d.WriteScreenshotPng("/nonexistent-dir/x.png"), base::Error);
}

// Id 99 was never created, the present rectangle runs far past the window, and the window is
// destroyed twice; none of these may throw or change the screen size.
TEST(HeadlessDisplay, BadIdsAndRectanglesAreHarmless) {
  HeadlessDisplay d(SIZE{20, 20});
  d.SetVisible(99, true);
  d.Present(99, base::Surface32(5, 5), RECT{0, 0, 5, 5});
  const WindowId w = ShowWindow(d, {-5, -5, 5, 5}, base::Bgra{1, 2, 3, 255});
  d.Present(w, base::Surface32(10, 10), RECT{-100, -100, 100000, 100000});
  d.SetBounds(w, RECT{10, 10, 5, 5});  // inverted: empty
  EXPECT_EQ(d.Screenshot().width(), 20);
  d.DestroyWindow(w);
  d.DestroyWindow(w);
  EXPECT_EQ(d.Window(w), nullptr);
}

}  // namespace
}  // namespace display
