// The hot pixel operations on a 1280 x 1000 picture (the size of the main window's frame
// cache) against pixman's nearest equivalents. pixman works on premultiplied pixels and divides
// by 255, so only the speed is compared, not the output.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "bench/common/bench_times.h"
#include "skin/paint/bitmap_ops.h"
#include "skin/paint/blur.h"
#include "skin/paint/stretch.h"

namespace {

constexpr int kW = 1280, kH = 1000;

base::Surface32 Picture(std::uint32_t seed) {
  base::Surface32 s(kW, kH);
  for (auto& p : s.pixels()) {
    seed = seed * 1664525u + 1013904223u;
    p = {std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8), std::uint8_t(seed)};
  }
  return s;
}

pixman_image_t* Wrap(base::Surface32& s) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, s.width(), s.height(), reinterpret_cast<std::uint32_t*>(s.data()),
                                  int(s.stride()));
}

// Blend two pictures: SumBmpRect at weight 128 against an OVER composite through a constant
// half-strength mask.
void BlendOurs(benchmark::State& state) {
  base::Surface32 dst = Picture(1);
  const base::Surface32 src = Picture(2);
  for (auto _ : state) {
    paint::SumBmpRect(dst, src, 128, {0, 0, kW - 1, kH - 1}, {0, 0});
    benchmark::ClobberMemory();
  }
}
void BlendPixman(benchmark::State& state) {
  base::Surface32 dst = Picture(1), src = Picture(2);
  pixman_image_t* d = Wrap(dst);
  pixman_image_t* s = Wrap(src);
  const pixman_color_t half{0, 0, 0, 0x8000};
  pixman_image_t* mask = pixman_image_create_solid_fill(&half);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(mask);
  pixman_image_unref(s);
  pixman_image_unref(d);
}

// Fill with alpha: FillAlphaRect 255 over the window (done at every show) against pixman's way
// of making every pixel opaque while keeping its colour (a saturating ADD of opaque black), and
// against a plain pixman_fill, which writes without reading.
void FillAlphaOurs(benchmark::State& state) {
  base::Surface32 dst = Picture(3);
  for (auto _ : state) {
    paint::FillAlphaRect(dst, {0, 0, kW, kH}, 255);
    benchmark::ClobberMemory();
  }
}
void FillAlphaPixmanAdd(benchmark::State& state) {
  base::Surface32 dst = Picture(3);
  pixman_image_t* d = Wrap(dst);
  const pixman_color_t opaque_black{0, 0, 0, 0xFFFF};
  pixman_image_t* black = pixman_image_create_solid_fill(&opaque_black);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_ADD, black, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::ClobberMemory();
  }
  pixman_image_unref(black);
  pixman_image_unref(d);
}
void FillAlphaPixman(benchmark::State& state) {
  base::Surface32 dst = Picture(3);
  for (auto _ : state) {
    pixman_fill(reinterpret_cast<std::uint32_t*>(dst.data()), int(dst.stride() / 4), 32, 0, 0, kW, kH, 0xFF336699u);
    benchmark::ClobberMemory();
  }
}

// Stretch: Mitchell shrink to 2/3 against pixman's separable convolution with the cubic
// (Mitchell-Netravali 1/3, 1/3) kernel.
constexpr int kSW = kW * 2 / 3, kSH = kH * 2 / 3;
void StretchOurs(benchmark::State& state) {
  const base::Surface32 src = Picture(4);
  base::Surface32 dst;
  for (auto _ : state) {
    paint::Stretch(src, dst, kSW, paint::TFilterType::ftMitchell, kSH);
    benchmark::DoNotOptimize(dst.data());
  }
}
void StretchPixman(benchmark::State& state) {
  base::Surface32 src = Picture(4), dst(kSW, kSH);
  pixman_image_t* s = Wrap(src);
  pixman_image_t* d = Wrap(dst);
  const pixman_fixed_t sx = pixman_double_to_fixed(double(kW) / kSW), sy = pixman_double_to_fixed(double(kH) / kSH);
  pixman_transform_t t;
  pixman_transform_init_scale(&t, sx, sy);
  pixman_image_set_transform(s, &t);
  int n = 0;
  pixman_fixed_t* params = pixman_filter_create_separable_convolution(&n, sx, sy, PIXMAN_KERNEL_CUBIC, PIXMAN_KERNEL_CUBIC,
                                                                      PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
  pixman_image_set_filter(s, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kSW, kSH);
    benchmark::ClobberMemory();
  }
  free(params);
  pixman_image_unref(s);
  pixman_image_unref(d);
}

// Blur: Blur8 radius 2 on an 8-bit picture against pixman's separable Gaussian on an a8 image.
paint::Bitmap8 Grey() {
  paint::Bitmap8 b(kW, kH);
  std::uint32_t seed = 5;
  for (auto& v : b.pixels) {
    seed = seed * 1664525u + 1013904223u;
    v = std::uint8_t(seed >> 24);
  }
  return b;
}
void BlurOurs(benchmark::State& state) {
  paint::Bitmap8 b = Grey();
  for (auto _ : state) {
    paint::Blur8(b, 2);
    benchmark::ClobberMemory();
  }
}
void BlurPixman(benchmark::State& state) {
  paint::Bitmap8 src = Grey(), dst = Grey();
  const int stride = (kW + 3) / 4 * 4;
  std::vector<std::uint32_t> sbits(std::size_t(stride / 4) * kH), dbits(sbits.size());
  pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8, kW, kH, sbits.data(), stride);
  pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8, kW, kH, dbits.data(), stride);
  int n = 0;
  // A Gaussian reconstruction at scale 1; pixman's Gaussian has a fixed width, scaled here to the
  // radius by the scale factor.
  const pixman_fixed_t scale = pixman_double_to_fixed(2.0);
  pixman_fixed_t* params = pixman_filter_create_separable_convolution(
      &n, scale, scale, PIXMAN_KERNEL_GAUSSIAN, PIXMAN_KERNEL_GAUSSIAN, PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_IMPULSE, 0, 0);
  pixman_image_set_filter(s, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
    benchmark::ClobberMemory();
  }
  free(params);
  pixman_image_unref(s);
  pixman_image_unref(d);
}

BENCHMARK(BlendOurs)->Name("Blend1280x1000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BlendPixman)->Name("Blend1280x1000/pixman")->Unit(benchmark::kMicrosecond);
BENCHMARK(FillAlphaOurs)->Name("FillAlpha1280x1000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(FillAlphaPixmanAdd)->Name("FillAlpha1280x1000/pixman_add")->Unit(benchmark::kMicrosecond);
BENCHMARK(FillAlphaPixman)->Name("FillAlpha1280x1000/pixman_fill")->Unit(benchmark::kMicrosecond);
BENCHMARK(StretchOurs)->Name("StretchMitchell1280x1000to853x666/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(StretchPixman)->Name("StretchMitchell1280x1000to853x666/pixman")->Unit(benchmark::kMicrosecond);
BENCHMARK(BlurOurs)->Name("Blur8Radius2_1280x1000/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(BlurPixman)->Name("Blur8Radius2_1280x1000/pixman")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithCaseRatios(argc, argv); }
