// PNG decoding: the program's decoder against libpng and libspng on the same files, all
// producing 8-bit four-channel pixels (ours BGRA, the anchors RGBA).
#include <benchmark/benchmark.h>
#include <png.h>
#include <spng.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "bench/common/bench_times.h"
#include "skin/paint/picture_decoders.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// libpng calls this for each piece of encoded output; it appends the bytes to the vector that
// Encode registered as the I/O pointer, so the whole file builds up in memory.
void WriteCallback(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Writes 8-bit pixels: RGBA when channels is 4 and RGB for any other value. Rows are read tightly
// packed, so row y starts at y * width * channels; with width 1280 and 3 channels, row 2 starts at
// byte 7680.
Bytes Encode(int width, int height, int channels, const std::vector<std::uint8_t>& pixels, bool interlaced) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Armed before the first libpng call that can fail: on a libpng error control jumps back here
  // with a nonzero value, and the error becomes an exception.
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("encode");
  png_set_write_fn(png, &out, WriteCallback, nullptr);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // png_write_image takes non-const row pointers, hence the const_cast on the input rows.
  std::vector<png_bytep> rows;
  for (int y = 0; y < height; ++y)
    rows.push_back(const_cast<png_bytep>(pixels.data() + std::size_t(y) * std::size_t(width) * channels));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Smooth shading, a few waves and a little noise: compresses and filters like a photograph.
std::vector<std::uint8_t> PhotoLike(int width, int height, int channels) {
  std::vector<std::uint8_t> px(std::size_t(width) * height * channels);
  std::uint32_t seed = 12345;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Unsigned linear congruential step, wrapping modulo 2^32; the fixed seed makes every call
      // with the same size produce the same pixels.
      seed = seed * 1664525u + 1013904223u;
      // The top three bits give 0..7, so the noise lies in -4..3.
      const int noise = int(seed >> 29) - 4;
      const double wave = 40 * std::sin(x * 0.013) * std::cos(y * 0.021) + 25 * std::sin((x + y) * 0.004);
      // Interleaved offset; with width 1280 and 4 channels, pixel (1, 1) starts at byte 5124.
      std::uint8_t* p = &px[(std::size_t(y) * width + x) * channels];
      p[0] = std::uint8_t(std::clamp(int(90 + x * 0.08 + wave) + noise, 0, 255));
      p[1] = std::uint8_t(std::clamp(int(120 + y * 0.07 - wave / 2) + noise, 0, 255));
      p[2] = std::uint8_t(std::clamp(int(60 + (x + y) * 0.05 + wave / 3) + noise, 0, 255));
      if (channels == 4) p[3] = std::uint8_t(std::clamp(int(200 + wave) + noise, 0, 255));
    }
  return px;
}

// An icon: a shaded disc on a transparent background.
std::vector<std::uint8_t> Icon(int size) {
  // Zero-filled, so pixels outside the disc keep all four channels at 0. For size 97 the centre c
  // is 48, and d is the distance over that radius.
  std::vector<std::uint8_t> px(std::size_t(size) * size * 4, 0);
  const double c = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - c, y - c) / c;
      std::uint8_t* p = &px[(std::size_t(y) * size + x) * 4];
      if (d > 1) continue;
      p[0] = std::uint8_t(200 - 100 * d);
      // For size 97, x and y reach 96, so the green channel tops out at 176 and the blue at 136;
      // both fit in a byte.
      p[1] = std::uint8_t(80 + x);
      p[2] = std::uint8_t(40 + y);
      // Alpha is 255 where d <= 0.875 and fades to 0 at the rim; at d = 0.95 it is 255 * 0.4,
      // which truncates to 102.
      p[3] = std::uint8_t(255 * std::min(1.0, (1 - d) * 8));
    }
  return px;
}

// Read cursor over an encoded file: at is the offset of the next byte handed to libpng.
struct MemoryReader {
  const Bytes* bytes;
  std::size_t at;
};

// Copies the next length bytes at the cursor and advances it; libpng asks for the file's bytes in
// order.
void ReadCallback(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  std::memcpy(out, r->bytes->data() + r->at, length);
  r->at += length;
}

void DecodeLibpng(const Bytes& file, std::vector<std::uint8_t>& out) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  MemoryReader reader{&file, 0};
  if (setjmp(png_jmpbuf(png))) throw std::runtime_error("libpng");
  png_set_read_fn(png, &reader, ReadCallback);
  png_read_info(png, info);
  // These transforms bring every input to 8-bit RGBA: expansion to full channels, 16-bit samples
  // cut to 8, grey turned into RGB, and an opaque 0xFF alpha added after the colour when the file
  // has none.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Lets png_read_image run every pass of an interlaced file (fixture 3) into the full rows.
  png_set_interlace_handling(png);
  // Must follow the transforms so the image information reflects them.
  png_read_update_info(png, info);
  const std::size_t w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  out.resize(w * h * 4);
  std::vector<png_bytep> rows(h);
  // Each row pointer aims into out, 4 bytes per pixel, matching the transforms above.
  for (std::size_t y = 0; y < h; ++y) rows[y] = out.data() + y * w * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
}

void DecodeSpng(const Bytes& file, std::vector<std::uint8_t>& out) {
  spng_ctx* ctx = spng_ctx_new(0);
  spng_set_png_buffer(ctx, file.data(), file.size());
  std::size_t size = 0;
  // For 1280 x 900 this RGBA8 size is 4,608,000 bytes; out is sized to it before decoding.
  spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &size);
  out.resize(size);
  if (spng_decode_image(ctx, out.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0) throw std::runtime_error("spng");
  spng_ctx_free(ctx);
}

// Each file is encoded once, on the first call, which a benchmark makes before its timed loop. 0
// is the icon, 1 and 2 the RGB and RGBA photos, and any other value the interlaced photo.
const Bytes& Fixture(int which) {
  static const Bytes icon = Encode(97, 97, 4, Icon(97), false);
  static const Bytes photo_rgb = Encode(1280, 900, 3, PhotoLike(1280, 900, 3), false);
  static const Bytes photo_rgba = Encode(1280, 900, 4, PhotoLike(1280, 900, 4), false);
  static const Bytes photo_adam7 = Encode(1280, 900, 3, PhotoLike(1280, 900, 3), true);
  switch (which) {
    case 0: return icon;
    case 1: return photo_rgb;
    case 2: return photo_rgba;
    default: return photo_adam7;
  }
}

void Ours(benchmark::State& state, int which) {
  const Bytes& file = Fixture(int(which));
  for (auto _ : state) benchmark::DoNotOptimize(paint::DecodePng(file).data());
}
void Libpng(benchmark::State& state, int which) {
  const Bytes& file = Fixture(which);
  for (auto _ : state) {
    // The output vector is created inside the loop, so each iteration also pays for its
    // allocation.
    std::vector<std::uint8_t> out;
    DecodeLibpng(file, out);
    benchmark::DoNotOptimize(out.data());
  }
}
void Libspng(benchmark::State& state, int which) {
  const Bytes& file = Fixture(which);
  for (auto _ : state) {
    std::vector<std::uint8_t> out;
    DecodeSpng(file, out);
    benchmark::DoNotOptimize(out.data());
  }
}

// Indexed by the same number as Fixture, so the order of these names must match its cases.
const char* const kNames[] = {"PngIcon97x97Rgba", "PngPhoto1280x900Rgb", "PngPhoto1280x900Rgba",
                              "PngPhoto1280x900RgbAdam7"};

// Registers three benchmarks per case, named CASE/ours, CASE/libpng and CASE/libspng, all reported
// in microseconds.
int Register() {
  for (int i = 0; i < 4; ++i) {
    const std::string n = kNames[i];
    benchmark::RegisterBenchmark((n + "/ours").c_str(), Ours, i)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((n + "/libpng").c_str(), Libpng, i)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((n + "/libspng").c_str(), Libspng, i)->Unit(benchmark::kMicrosecond);
  }
  return 0;
}
// Runs during static initialization, before main, so the benchmarks exist when main starts.
const int kRegistered = Register();

}  // namespace

int main(int argc, char** argv) { return bench::RunWithCaseRatios(argc, argv); }
