// The program's PNG decoder: chunk stream (png_chunks.cpp), one inflate of the whole image
// data into one buffer, in-place unfiltering row by row, conversion to BGRA as each row is
// rebuilt, so the row is still in cache when it is converted.
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/error.h"
#include "skin/paint/picture_decoders.h"
#include "skin/paint/pixel.h"
#include "skin/paint/png_format.h"
#include "skin/paint/png_unfilter.h"

#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

namespace paint {
namespace {

using png::Header;
using png::PngFile;

[[noreturn]] void Fail(const char* message) { throw base::Error(message); }

// RGB to BGRA, four pixels per byte shuffle where the processor has SSSE3 (nearly all do).
#if defined(__x86_64__)
__attribute__((target("ssse3"))) std::size_t RgbToBgraShuffled(const std::uint8_t* raw, std::uint32_t* out,
                                                                std::size_t n) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
  const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  std::size_t x = 0;
  // Each 16-byte load covers 4 pixels and reads 4 bytes beyond them, so stop 6 pixels early.
  for (; x + 6 <= n; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(raw + 3 * x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_shuffle_epi8(v, order), alpha));
  }
  return x;
}
const bool kHasSsse3 = __builtin_cpu_supports("ssse3");
#endif

std::size_t RgbToBgraFast(const std::uint8_t* raw, std::uint32_t* out, std::size_t n) {
#if defined(__x86_64__)
  if (kHasSsse3) return RgbToBgraShuffled(raw, out, n);
#endif
  (void)raw, (void)out, (void)n;
  return 0;
}

// One Adam7 pass, or the whole picture when it is not interlaced.
struct Pass {
  int x0, y0, dx, dy;
  int width, height;
  std::size_t row_bytes;
};

std::vector<Pass> PassesOf(const Header& h) {
  static constexpr int kAdam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  std::vector<Pass> passes;
  if (!h.interlaced) {
    passes.push_back({0, 0, 1, 1, h.width, h.height, h.RowBytes(h.width)});
    return passes;
  }
  for (const auto& a : kAdam7) {
    const int w = h.width > a[0] ? (h.width - a[0] + a[2] - 1) / a[2] : 0;
    const int hh = h.height > a[1] ? (h.height - a[1] + a[3] - 1) / a[3] : 0;
    if (w > 0 && hh > 0) passes.push_back({a[0], a[1], a[2], a[3], w, hh, h.RowBytes(w)});
  }
  return passes;
}

// Inflates the image data (all IDAT payloads as one zlib stream) a batch of rows at a time,
// so that each batch is unfiltered and converted while it is still in cache. Data that ends
// early, or goes on past the picture, is a damaged file.
class ImageDataInflater {
 public:
  explicit ImageDataInflater(const PngFile& file) {
    std::span<const std::uint8_t> input = file.image_data.front();
    if (file.image_data.size() > 1) {
      joined_ = std::make_unique_for_overwrite<std::uint8_t[]>(file.image_data_size);
      std::size_t at = 0;
      for (const auto& part : file.image_data) {
        std::memcpy(joined_.get() + at, part.data(), part.size());
        at += part.size();
      }
      input = {joined_.get(), file.image_data_size};
    }
    if (input.size() > UINT_MAX) Fail(png::kInvalidFormat);
    if (inflateInit(&zs_) != Z_OK) Fail(png::kInflateFailed);
    zs_.next_in = const_cast<Bytef*>(input.data());
    zs_.avail_in = uInt(input.size());
  }
  ~ImageDataInflater() { inflateEnd(&zs_); }
  ImageDataInflater(const ImageDataInflater&) = delete;
  ImageDataInflater& operator=(const ImageDataInflater&) = delete;

  // Fills exactly `size` bytes.
  void Read(std::uint8_t* out, std::size_t size) {
    zs_.next_out = out;
    zs_.avail_out = uInt(size);
    while (zs_.avail_out > 0) {
      if (ended_) Fail(png::kInvalidFormat);  // fewer pixels than the picture has
      const int ret = inflate(&zs_, Z_NO_FLUSH);
      if (ret == Z_STREAM_END) ended_ = true;
      else if (ret == Z_BUF_ERROR) Fail(png::kInvalidFormat);  // the stream is cut short
      else if (ret != Z_OK) Fail(png::kInflateFailed);
    }
  }

  // The stream must end with the picture (only its checksum may follow) and nothing after it.
  void Finish() {
    if (!ended_) {
      std::uint8_t extra = 0;
      zs_.next_out = &extra;
      zs_.avail_out = 1;
      const int ret = inflate(&zs_, Z_FINISH);
      if (ret == Z_DATA_ERROR || ret == Z_NEED_DICT || ret == Z_MEM_ERROR) Fail(png::kInflateFailed);
      if (ret != Z_STREAM_END || zs_.avail_out == 0) Fail(png::kInvalidFormat);
    }
    if (zs_.avail_in != 0) Fail(png::kInvalidFormat);
  }

 private:
  std::unique_ptr<std::uint8_t[]> joined_;
  z_stream zs_{};
  bool ended_ = false;
};

// Turns rebuilt rows of any colour type and depth into BGRA pixels.
class RowConverter {
 public:
  explicit RowConverter(const PngFile& file) : file_(file), h_(file.header) {
    if (h_.color_type == png::kIndexed) {
      for (int i = 0; i < file.palette_size; ++i) {
        const std::uint8_t* rgb = &file.palette[std::size_t(i) * 3];
        lut_[std::size_t(i)] = PackBgra(rgb[2], rgb[1], rgb[0], file.has_palette_alpha ? file.palette_alpha[std::size_t(i)] : 255);
      }
    } else if (h_.color_type == png::kGrey && h_.bit_depth <= 8) {
      const int levels = 1 << h_.bit_depth;
      const int scale = 255 / (levels - 1);
      for (int v = 0; v < levels; ++v) {
        const auto grey = std::uint8_t(v * scale);
        const bool keyed = file.has_key && file.key_red == v;
        lut_[std::size_t(v)] = PackBgra(grey, grey, grey, keyed ? 0 : 255);
      }
    }
    samples_.resize(std::size_t(h_.width));
  }

  bool HasAlpha() const {
    return h_.color_type == png::kRgba || h_.color_type == png::kGreyAlpha || file_.has_key ||
           file_.has_palette_alpha;
  }

  void Convert(const std::uint8_t* __restrict raw, std::uint32_t* __restrict out, int width) {
    const std::size_t n = std::size_t(width);
    switch (h_.color_type) {
      case png::kIndexed: ConvertIndexed(raw, out, n); break;
      case png::kGrey:
        if (h_.bit_depth == 16) ConvertGrey16(raw, out, n);
        else LookUp(UnpackSamples(raw, n), out, n);
        break;
      case png::kRgb:
        if (h_.bit_depth == 8) ConvertRgb8(raw, out, n);
        else ConvertRgb16(raw, out, n);
        break;
      case png::kGreyAlpha:
        if (h_.bit_depth == 8) {
          for (std::size_t x = 0; x < n; ++x) out[x] = PackBgra(raw[2 * x], raw[2 * x], raw[2 * x], raw[2 * x + 1]);
        } else {
          for (std::size_t x = 0; x < n; ++x) out[x] = PackBgra(raw[4 * x], raw[4 * x], raw[4 * x], raw[4 * x + 2]);
        }
        break;
      case png::kRgba:
        if (h_.bit_depth == 8) {
          for (std::size_t x = 0; x < n; ++x) {
            std::uint32_t v;
            std::memcpy(&v, raw + 4 * x, 4);
            out[x] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
          }
        } else {
          for (std::size_t x = 0; x < n; ++x)
            out[x] = PackBgra(raw[8 * x + 4], raw[8 * x + 2], raw[8 * x], raw[8 * x + 6]);
        }
        break;
    }
  }

 private:
  // Samples of depth 1, 2 or 4 spread to one byte each; depth 8 is used as it stands.
  const std::uint8_t* UnpackSamples(const std::uint8_t* raw, std::size_t n) {
    const int depth = h_.bit_depth;
    if (depth == 8) return raw;
    const int per_byte = 8 / depth;
    const unsigned mask = (1u << depth) - 1;
    std::uint8_t* s = samples_.data();
    for (std::size_t x = 0; x < n; ++x) {
      const int shift = 8 - depth * (int(x % std::size_t(per_byte)) + 1);
      s[x] = std::uint8_t((raw[x / std::size_t(per_byte)] >> shift) & mask);
    }
    return s;
  }

  void LookUp(const std::uint8_t* __restrict samples, std::uint32_t* __restrict out, std::size_t n) const {
    for (std::size_t x = 0; x < n; ++x) out[x] = lut_[samples[x]];
  }

  void ConvertIndexed(const std::uint8_t* raw, std::uint32_t* out, std::size_t n) {
    const std::uint8_t* indexes = UnpackSamples(raw, n);
    std::uint8_t highest = 0;
    for (std::size_t x = 0; x < n; ++x) highest = std::max(highest, indexes[x]);
    if (highest >= file_.palette_size) Fail(png::kInvalidFormat);  // index past the palette
    LookUp(indexes, out, n);
  }

  void ConvertGrey16(const std::uint8_t* raw, std::uint32_t* out, std::size_t n) const {
    const unsigned key = file_.has_key ? file_.key_red : 0x10000u;
    for (std::size_t x = 0; x < n; ++x) {
      const std::uint8_t g = raw[2 * x];
      const unsigned sample = (unsigned(g) << 8) | raw[2 * x + 1];
      out[x] = PackBgra(g, g, g, sample == key ? 0 : 255);
    }
  }

  void ConvertRgb8(const std::uint8_t* __restrict raw, std::uint32_t* __restrict out, std::size_t n) const {
    if (!file_.has_key) {
      for (std::size_t x = RgbToBgraFast(raw, out, n); x < n; ++x)
        out[x] = PackBgra(raw[3 * x + 2], raw[3 * x + 1], raw[3 * x], 255);
      return;
    }
    const std::uint32_t key = PackBgra(std::uint8_t(file_.key_blue), std::uint8_t(file_.key_green),
                                       std::uint8_t(file_.key_red), 255);
    const bool key_fits = file_.key_red < 256 && file_.key_green < 256 && file_.key_blue < 256;
    for (std::size_t x = 0; x < n; ++x) {
      const std::uint32_t p = PackBgra(raw[3 * x + 2], raw[3 * x + 1], raw[3 * x], 255);
      out[x] = (key_fits && p == key) ? (p & 0x00FFFFFFu) : p;
    }
  }

  void ConvertRgb16(const std::uint8_t* raw, std::uint32_t* out, std::size_t n) const {
    for (std::size_t x = 0; x < n; ++x) {
      const std::uint8_t* p = raw + 6 * x;
      bool keyed = false;
      if (file_.has_key) {
        keyed = ((p[0] << 8) | p[1]) == file_.key_red && ((p[2] << 8) | p[3]) == file_.key_green &&
                ((p[4] << 8) | p[5]) == file_.key_blue;
      }
      out[x] = PackBgra(p[4], p[2], p[0], keyed ? 0 : 255);
    }
  }

  const PngFile& file_;
  const Header& h_;
  std::uint32_t lut_[256] = {};
  std::vector<std::uint8_t> samples_;
};

// A picture whose alpha is 0 everywhere is taken as colour-keyed on its bottom-left pixel.
void KeyFullyTransparent(base::Surface32& picture) {
  std::uint32_t* px = Pixels32(picture);
  const std::size_t count = picture.pixel_count();
  std::uint32_t alpha_bits = 0;
  for (std::size_t i = 0; i < count; ++i) alpha_bits |= px[i];
  if ((alpha_bits >> 24) != 0) return;
  const std::uint32_t key = Pixels32(picture.row(picture.height() - 1))[0] & 0x00FFFFFFu;
  for (std::size_t i = 0; i < count; ++i) px[i] = (px[i] & 0x00FFFFFFu) == key ? key : (px[i] | 0xFF000000u);
}

}  // namespace

base::Surface32 DecodePng(std::span<const std::uint8_t> bytes) {
  const PngFile file = png::ReadPngChunks(bytes);
  const Header& h = file.header;
  const std::vector<Pass> passes = PassesOf(h);
  std::size_t raw_size = 0;
  std::size_t widest_row = 0;
  for (const Pass& p : passes) {
    raw_size += std::size_t(p.height) * (p.row_bytes + 1);
    widest_row = std::max(widest_row, p.row_bytes);
  }
  // Deflate cannot expand more than about 1032 to 1: less data than that cannot be the picture,
  // which refuses huge claimed sizes before anything big is allocated.
  if (raw_size / 1032 > file.image_data_size + 64) Fail(png::kInvalidFormat);

  base::Surface32 picture(h.width, h.height);
  if (picture.empty()) Fail(png::kInvalidFormat);
  RowConverter converter(file);
  ImageDataInflater inflater(file);
  // Rows come in batches of about 256 KB; the last rebuilt row of a batch is kept as the prior
  // row of the next.
  constexpr std::size_t kBatchBytes = 256 * 1024;
  const std::size_t batch_rows = std::max<std::size_t>(1, kBatchBytes / (widest_row + 1));
  auto batch = std::make_unique_for_overwrite<std::uint8_t[]>(batch_rows * (widest_row + 1));
  std::vector<std::uint8_t> prior_row(widest_row, 0);
  std::vector<std::uint32_t> pass_row(h.interlaced ? std::size_t(h.width) : 0);
  const int distance = h.FilterDistance();
  for (const Pass& p : passes) {
    std::fill(prior_row.begin(), prior_row.end(), 0);
    const std::uint8_t* prior = prior_row.data();
    const std::size_t stride = p.row_bytes + 1;
    for (int y0 = 0; y0 < p.height; y0 += int(batch_rows)) {
      const int rows = std::min(int(batch_rows), p.height - y0);
      inflater.Read(batch.get(), std::size_t(rows) * stride);
      for (int i = 0; i < rows; ++i) {
        std::uint8_t* line = batch.get() + std::size_t(i) * stride;
        std::uint8_t* row = line + 1;
        if (!UnfilterPngRow(line[0], row, prior, p.row_bytes, distance)) Fail(png::kInvalidFormat);
        const int y = y0 + i;
        if (!h.interlaced) {
          converter.Convert(row, Pixels32(picture.row(y)), p.width);
        } else {
          converter.Convert(row, pass_row.data(), p.width);
          std::uint32_t* out = Pixels32(picture.row(p.y0 + y * p.dy));
          for (int x = 0; x < p.width; ++x) out[p.x0 + x * p.dx] = pass_row[std::size_t(x)];
        }
        prior = row;
      }
      std::memcpy(prior_row.data(), prior, p.row_bytes);
      prior = prior_row.data();
    }
  }
  inflater.Finish();
  if (converter.HasAlpha()) KeyFullyTransparent(picture);
  return picture;
}

}  // namespace paint
