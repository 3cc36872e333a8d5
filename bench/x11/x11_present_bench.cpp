// Presenting a full 1280 x 1000 frame to the X server through the X11 display (MIT-SHM and
// plain paths) against a plain XPutImage of the same pixels written here. Each iteration
// ends when the server has handled the picture (XSync). Uses $DISPLAY, or starts its own
// Xvfb when DISPLAY is unset.
#include "platform/display/x11/xlib.h"  // first: see there

#include <benchmark/benchmark.h>

#include "bench/common/bench_times.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/display/x11/x11_display_impl.h"
#include "tests/x11/xvfb_server.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 1000;

std::string g_display_name;

base::Surface32 Frame() {
  base::Surface32 frame(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    base::Bgra* row = frame.row(y);
    for (int x = 0; x < kWidth; ++x) row[x] = base::Bgra{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x + y), 255};
  }
  return frame;
}

void PresentThroughDisplay(benchmark::State& state, bool shared_memory) {
  auto display = display::X11Display::Open(g_display_name.c_str(), display::X11Options{shared_memory});
  if (!display) {
    state.SkipWithError("no X server");
    return;
  }
  display::WindowSpec spec;
  spec.kind = display::WindowKind::kPopup;
  spec.bounds = RECT{0, 0, kWidth, kHeight};
  const display::WindowId id = display->CreateWindow(spec);
  display->SetVisible(id, true);
  display->Sync();
  const base::Surface32 frame = Frame();
  const RECT all{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    display->Present(id, frame, all);
    display->Sync();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kWidth * kHeight * 4);
}

void BM_Ours_SharedMemory(benchmark::State& state) { PresentThroughDisplay(state, true); }
void BM_Ours_Plain(benchmark::State& state) { PresentThroughDisplay(state, false); }

void BM_Anchor_XPutImage(benchmark::State& state) {
  ::Display* display = XOpenDisplay(g_display_name.c_str());
  if (display == nullptr) {
    state.SkipWithError("no X server");
    return;
  }
  const int screen = DefaultScreen(display);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixmap = None;
  const ::Window window = XCreateWindow(display, RootWindow(display, screen), 0, 0, kWidth, kHeight, 0,
                                        DefaultDepth(display, screen), InputOutput, DefaultVisual(display, screen),
                                        CWOverrideRedirect | CWBackPixmap, &attributes);
  XMapWindow(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);
  base::Surface32 frame = Frame();
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), unsigned(DefaultDepth(display, screen)),
                               ZPixmap, 0, reinterpret_cast<char*>(frame.data()), kWidth, kHeight, 32, 0);
  XSync(display, False);
  for (auto _ : state) {
    XPutImage(display, window, gc, image, 0, 0, 0, 0, kWidth, kHeight);
    XSync(display, False);
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * kWidth * kHeight * 4);
  image->data = nullptr;
  XDestroyImage(image);
  XFreeGC(display, gc);
  XDestroyWindow(display, window);
  XCloseDisplay(display);
}

// Repeated, and compared by their fastest repetition: the machine is shared, and the
// slower repetitions measure the neighbours.
BENCHMARK(BM_Anchor_XPutImage)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_Ours_SharedMemory)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_Ours_Plain)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  x11test::XvfbServer server;
  g_display_name = server.DisplayFromEnvironmentOrStart();
  if (g_display_name.empty()) {
    std::fprintf(stderr, "no X server: %s\n", server.error().c_str());
    return 1;
  }
  // Real time (the X server does half the work) and the fastest repetition: the slower
  // ones measure the neighbours.
  bench::TimeReporter reporter(bench::Statistic::kFastest, bench::TimeKind::kReal);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("shared memory", "BM_Ours_SharedMemory", "BM_Anchor_XPutImage", "xputimage");
  reporter.PrintRatio("plain", "BM_Ours_Plain", "BM_Anchor_XPutImage", "xputimage");
  benchmark::Shutdown();
  return 0;
}
