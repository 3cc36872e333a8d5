// Composing the headless screen against pixman doing the same composition, in one run:
// a 1920 x 1080 screen with an opaque 1280 x 1000 window, a shaped window and a layered
// window with per-pixel alpha. Prints "ours/pixman = R" (CPU time).
#include <benchmark/benchmark.h>

#include "bench/common/bench_times.h"
#include <pixman.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/display/headless/headless_display.h"

namespace {

constexpr int kScreenW = 1920, kScreenH = 1080;
// The main window is 1280 x 1000 at (320, 40), wholly inside the 1920 x 1080 screen.
const RECT kMain{320, 40, 1600, 1040};
const RECT kShaped{100, 100, 400, 400};
// Shape rectangles in the shaped window's own coordinates: a 300 x 150 strip above a 150 x 150
// square at its left. Together they form an L that leaves out the bottom-right quarter of the 300
// x 300 window.
const std::vector<RECT> kShape{{0, 0, 300, 150}, {0, 150, 150, 300}};
const RECT kLayered{900, 500, 1300, 800};

// Colour follows the position, truncated to 8 bits. Alpha 255 gives an opaque picture; any other
// value gives the ramp (x + y) & 0xFF, so at (100, 200) alpha is 300 & 0xFF = 44.
base::Surface32 Picture(int w, int h, std::uint8_t alpha) {
  base::Surface32 s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.row(y)[x] = base::Bgra{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x ^ y), alpha == 255 ? std::uint8_t(255) : std::uint8_t((x + y) & 0xFF)};
  return s;
}

// Built once through TheScene and shared read-only by both cases, so making the pictures is never
// timed.
struct Scene {
  base::Surface32 main = Picture(kMain.Width(), kMain.Height(), 255);
  base::Surface32 shaped = Picture(kShaped.Width(), kShaped.Height(), 255);
  base::Surface32 layered = Picture(kLayered.Width(), kLayered.Height(), 0);
};

const Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_Compose_Ours(benchmark::State& state) {
  const Scene& scene = TheScene();
  display::HeadlessDisplay d(SIZE{kScreenW, kScreenH});
  // Creates a window at r, makes it visible and presents its whole picture. The id is returned so
  // the caller can then give the window a shape or make it layered.
  auto show = [&](RECT r, const base::Surface32& pic) {
    display::WindowSpec spec;
    spec.bounds = r;
    const display::WindowId id = d.CreateWindow(spec);
    d.SetVisible(id, true);
    d.Present(id, pic, RECT{0, 0, pic.width(), pic.height()});
    return id;
  };
  show(kMain, scene.main);
  d.SetShape(show(kShaped, scene.shaped), kShape);
  d.SetLayered(show(kLayered, scene.layered), true);
  for (auto _ : state) {
    // Each pass composes and allocates a full screenshot; the pixman case allocates its own screen
    // on each pass too.
    base::Surface32 shot = d.Screenshot();
    benchmark::DoNotOptimize(shot.data());
  }
}
BENCHMARK(BM_Compose_Ours)->Repetitions(5)->ReportAggregatesOnly(true);

// Wraps the surface's pixels without copying, with the stride in bytes, so the surface must
// outlive the image. The const_cast is needed because pixman_image_create_bits takes a non-const
// pointer.
pixman_image_t* Wrap(const base::Surface32& s, pixman_format_code_t format) {
  return pixman_image_create_bits(format, s.width(), s.height(),
                                  reinterpret_cast<std::uint32_t*>(const_cast<base::Bgra*>(s.data())), int(s.stride()));
}

void BM_Compose_Pixman(benchmark::State& state) {
  const Scene& scene = TheScene();
  // pixman composes premultiplied pixels: give it a premultiplied copy up front.
  base::Surface32 premultiplied = scene.layered;
  // Rounds to nearest. For example, a channel of 200 at alpha 128 becomes (25600 + 127) / 255 =
  // 100.
  for (base::Bgra& p : premultiplied.pixels()) {
    p.b = std::uint8_t((p.b * p.a + 127) / 255);
    p.g = std::uint8_t((p.g * p.a + 127) / 255);
    p.r = std::uint8_t((p.r * p.a + 127) / 255);
  }
  // x8r8g8b8 makes pixman ignore the alpha byte of the opaque pictures; only the layered picture
  // is read with alpha.
  pixman_image_t* main = Wrap(scene.main, PIXMAN_x8r8g8b8);
  pixman_image_t* shaped = Wrap(scene.shaped, PIXMAN_x8r8g8b8);
  pixman_image_t* layered = Wrap(premultiplied, PIXMAN_a8r8g8b8);
  const pixman_color_t background{0x2020, 0x3030, 0x4040, 0xFFFF};
  for (auto _ : state) {
    base::Surface32 shot(kScreenW, kScreenH);
    pixman_image_t* dst = Wrap(shot, PIXMAN_a8r8g8b8);
    const pixman_rectangle16_t all{0, 0, kScreenW, kScreenH};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, dst, &background, 1, &all);
    // Height is clipped to the screen: 1080 - 40 = 1040 rows remain, enough for all 1000.
    pixman_image_composite32(PIXMAN_OP_SRC, main, nullptr, dst, 0, 0, 0, 0, kMain.left, kMain.top, kMain.Width(),
                             std::min<int>(kMain.Height(), kScreenH - kMain.top));
    // Each shape rectangle is copied from the same place in the picture to the shaped window's
    // origin plus its offset, so only the L is drawn.
    for (const RECT& r : kShape)
      pixman_image_composite32(PIXMAN_OP_SRC, shaped, nullptr, dst, r.left, r.top, 0, 0, kShaped.left + r.left,
                               kShaped.top + r.top, r.Width(), r.Height());
    // OVER blends the premultiplied layered picture onto what is already there, by its per-pixel
    // alpha.
    pixman_image_composite32(PIXMAN_OP_OVER, layered, nullptr, dst, 0, 0, 0, 0, kLayered.left, kLayered.top,
                             kLayered.Width(), kLayered.Height());
    // The destination image is released before shot leaves scope, since it points into shot's
    // pixels.
    pixman_image_unref(dst);
    benchmark::DoNotOptimize(shot.data());
  }
  pixman_image_unref(main);
  pixman_image_unref(shaped);
  pixman_image_unref(layered);
}
BENCHMARK(BM_Compose_Pixman)->Repetitions(5)->ReportAggregatesOnly(true);


}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimeReporter reporter(bench::Statistic::kMean);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("Screen composition", "BM_Compose_Ours", "BM_Compose_Pixman", "pixman");
  benchmark::Shutdown();
  return 0;
}
