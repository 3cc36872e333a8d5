/*
 * Reference helpers for the decoder tests: libpng decoding into 8-bit BGRA surfaces, libpng
 * encoding from a PngSpec, and a raw chunk writer with zlib compression for building damaged
 * files. ReferenceDecode and EncodePng move bytes to and from memory through the callbacks below
 * and turn libpng's longjmp errors into std::runtime_error. ReferenceDecode also applies the
 * engine's keying rule so its result compares directly with the engine decoder's.
 */
#include "tests/paint/png_reference.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace paint_test {

// Reads the whole file as bytes; throws runtime_error when it cannot be opened.
Bytes ReadFileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot open " + path);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

namespace {
struct MemoryReader {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};
// A read past the buffer raises a libpng error, which longjmps to ReferenceDecode's setjmp instead
// of returning.
void ReadCallback(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  // Compared against the bytes remaining, so at + length is never computed and cannot overflow.
  if (length > r->bytes.size() - r->at) png_error(png, "read past end");
  std::memcpy(out, r->bytes.data() + r->at, length);
  r->at += length;
}
void WriteCallback(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
void FlushCallback(png_structp) {}
}  // namespace

base::Surface32 ReferenceDecode(std::span<const std::uint8_t> bytes) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  base::Surface32 result;
  std::vector<png_bytep> rows;
  MemoryReader reader{bytes};
  // libpng reports errors by longjmp to this point; the structures are freed before throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    throw std::runtime_error("libpng failed");
  }
  png_set_read_fn(png, &reader, ReadCallback);
  png_read_info(png, info);
  const int color_type = png_get_color_type(png, info);
  // Decided before the transforms: true for grey with alpha, RGBA, or any picture with a tRNS
  // chunk.
  const bool has_alpha = (color_type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  // Transforms: expand palettes, low grey depths and tRNS to 8-bit samples with alpha; strip_16
  // keeps the high byte; grey becomes RGB; the filler adds opaque alpha where none exists; bgr
  // matches the Bgra layout.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  // Makes png_read_image return the fully assembled image of an interlaced file.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const int w = int(png_get_image_width(png, info)), h = int(png_get_image_height(png, info));
  result.Resize(w, h);
  // Row pointers aim into the surface so libpng writes the pixels in place.
  for (int y = 0; y < h; ++y) rows.push_back(reinterpret_cast<png_bytep>(result.row(y)));
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  // Keying rule: if every alpha is 0, the bottom-left colour becomes transparent and every other
  // colour opaque.
  if (has_alpha) {
    bool any = false;
    for (auto p : result.pixels()) any |= p.a != 0;
    if (!any) {
      const base::Bgra key = result.At(0, h - 1);
      for (auto& p : result.pixels())
        p.a = (p.r == key.r && p.g == key.g && p.b == key.b) ? 0 : 255;
    }
  }
  return result;
}

Bytes EncodePng(const PngSpec& spec) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng write failed");
  }
  png_set_write_fn(png, &out, WriteCallback, FlushCallback);
  png_set_IHDR(png, info, png_uint_32(spec.width), png_uint_32(spec.height), spec.bit_depth, spec.color_type,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Bytes are grouped in threes; a trailing partial group is dropped.
  std::vector<png_color> palette;
  for (std::size_t i = 0; i + 2 < spec.palette.size(); i += 3)
    palette.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), int(palette.size()));
  png_color_16 key{};
  if (!spec.trns.empty()) {
    if (spec.color_type == 3) {
      png_set_tRNS(png, info, spec.trns.data(), int(spec.trns.size()), nullptr);
    } else {
      // tRNS bytes read as big-endian 16-bit values: grey uses bytes 0-1, RGB uses 0-1, 2-3 and
      // 4-5; {0xFF, 0x00} gives 0xFF00.
      auto u16 = [&](std::size_t i) { return png_uint_16((spec.trns[i] << 8) | spec.trns[i + 1]); };
      if (spec.color_type == 0) key.gray = u16(0);
      else key.red = u16(0), key.green = u16(2), key.blue = u16(4);
      png_set_tRNS(png, info, nullptr, 0, &key);
    }
  }
  png_write_info(png, info);
  const int channels = spec.color_type == 2 ? 3 : spec.color_type == 4 ? 2 : spec.color_type == 6 ? 4 : 1;
  // Rounded up to whole bytes: width 3, one channel, depth 2 gives (6 + 7) / 8 = 1.
  const std::size_t row_bytes = (std::size_t(spec.width) * channels * spec.bit_depth + 7) / 8;
  std::vector<png_bytep> rows;
  auto data = spec.rows;
  // Pads or cuts the caller's rows to exactly what the format needs, so spec.rows may have any
  // length.
  data.resize(row_bytes * std::size_t(spec.height));
  for (int y = 0; y < spec.height; ++y) rows.push_back(data.data() + row_bytes * std::size_t(y));
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

Bytes BuildPng(const std::vector<Chunk>& chunks) {
  Bytes out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  auto put32 = [&](std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(std::uint8_t(v >> s));
  };
  for (const Chunk& c : chunks) {
    // A non-negative length_override is written in place of the real length while the real data
    // still follows.
    put32(c.length_override >= 0 ? std::uint32_t(c.length_override) : std::uint32_t(c.data.size()));
    Bytes body(c.type.begin(), c.type.end());
    body.insert(body.end(), c.data.begin(), c.data.end());
    out.insert(out.end(), body.begin(), body.end());
    // The CRC covers type and data but not the length; bad_crc flips its lowest bit.
    std::uint32_t crc = std::uint32_t(crc32(0, body.data(), uInt(body.size())));
    put32(c.bad_crc ? crc ^ 1u : crc);
  }
  return out;
}

// Width and height big-endian, then five single bytes, 13 in all.
Bytes Ihdr(std::uint32_t width, std::uint32_t height, int depth, int color_type, int compression, int filter,
           int interlace) {
  Bytes d;
  for (std::uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) d.push_back(std::uint8_t(v >> s));
  for (int v : {depth, color_type, compression, filter, interlace}) d.push_back(std::uint8_t(v));
  return d;
}

Bytes Zlib(std::span<const std::uint8_t> raw) {
  // zlib format with header and Adler-32, as IDAT holds; the buffer starts at compressBound and
  // shrinks to the real size.
  uLongf size = compressBound(uLong(raw.size()));
  Bytes out(size);
  compress(out.data(), &size, raw.data(), uLong(raw.size()));
  out.resize(size);
  return out;
}

}  // namespace paint_test
