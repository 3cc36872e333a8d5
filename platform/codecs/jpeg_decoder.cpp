// JPEG through libjpeg(-turbo). libjpeg reports fatal errors through a callback that must not
// return; it jumps back to the decoding function, which holds nothing that needs destroying
// across the jump, and the error becomes a base::Error there.
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/base/error.h"
#include "platform/base/pixel_words.h"
#include "platform/codecs/jpeg_decoder.h"

namespace codecs {
namespace {

struct ErrorManager {
  jpeg_error_mgr base;  // first member: libjpeg hands back a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnFatalError(j_common_ptr info) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  errors->base.format_message(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings of damaged but readable files are ignored

// Converts one row of CMYK samples as Adobe writes them (inverted) to BGRA.
void CmykRow(const JSAMPLE* __restrict cmyk, std::uint32_t* __restrict out, std::size_t width) {
  for (std::size_t x = 0; x < width; ++x) {
    const unsigned k = cmyk[4 * x + 3];
    out[x] = base::PackBgra(std::uint8_t(cmyk[4 * x + 2] * k / 255), std::uint8_t(cmyk[4 * x + 1] * k / 255),
                      std::uint8_t(cmyk[4 * x] * k / 255), 255);
  }
}

// Everything between setjmp and a possible longjmp lives in `jpeg`, `picture` and `cmyk_row`,
// which belong to the caller, so the jump skips no destructor.
bool Decode(jpeg_decompress_struct& jpeg, ErrorManager& errors, std::span<const std::uint8_t> bytes,
            int scale_denominator, base::Surface32& picture, std::vector<JSAMPLE>& cmyk_row) {
  if (setjmp(errors.jump)) return false;
  jpeg_mem_src(&jpeg, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&jpeg, TRUE);
  // Refuse sizes the picture cannot hold before libjpeg allocates for them (a progressive file
  // keeps all its coefficients in memory).
  if (jpeg.image_width > unsigned(base::Surface32::kMaxSide) || jpeg.image_height > unsigned(base::Surface32::kMaxSide) ||
      std::size_t(jpeg.image_width) * jpeg.image_height > base::Surface32::kMaxPixels) {
    std::snprintf(errors.message, sizeof errors.message, "picture too large");
    return false;
  }
  const bool cmyk = jpeg.jpeg_color_space == JCS_CMYK || jpeg.jpeg_color_space == JCS_YCCK;
  jpeg.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  if (scale_denominator == 2 || scale_denominator == 4 || scale_denominator == 8) {
    jpeg.scale_num = 1;
    jpeg.scale_denom = unsigned(scale_denominator);
  }
  jpeg_start_decompress(&jpeg);
  if (!picture.Resize(int(jpeg.output_width), int(jpeg.output_height)) || picture.empty()) {
    std::snprintf(errors.message, sizeof errors.message, "picture too large");
    return false;
  }
  if (cmyk) cmyk_row.resize(std::size_t(jpeg.output_width) * 4);
  while (jpeg.output_scanline < jpeg.output_height) {
    const int y = int(jpeg.output_scanline);
    JSAMPROW row = cmyk ? cmyk_row.data() : reinterpret_cast<JSAMPROW>(picture.row(y));
    if (jpeg_read_scanlines(&jpeg, &row, 1) != 1) {
      std::snprintf(errors.message, sizeof errors.message, "data ends early");
      return false;
    }
    if (cmyk) CmykRow(cmyk_row.data(), base::Pixels32(picture.row(y)), jpeg.output_width);
  }
  jpeg_finish_decompress(&jpeg);
  return true;
}

bool ReadHeader(jpeg_decompress_struct& jpeg, ErrorManager& errors, std::span<const std::uint8_t> bytes) {
  if (setjmp(errors.jump)) return false;
  jpeg_mem_src(&jpeg, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&jpeg, TRUE);
  return true;
}

// A decompressor with the program's error handling, destroyed on every way out.
struct Decompressor {
  jpeg_decompress_struct jpeg{};
  ErrorManager errors{};
  Decompressor() {
    jpeg.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnFatalError;
    errors.base.emit_message = OnMessage;
    jpeg_create_decompress(&jpeg);
    jpeg.mem->max_memory_to_use = 1L << 30;  // beyond this libjpeg fails instead of allocating
  }
  ~Decompressor() { jpeg_destroy_decompress(&jpeg); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;
  [[noreturn]] void Fail() const { throw base::Error(std::string("Cannot load image. JPEG error: ") + errors.message); }
};

void RefuseEmpty(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw base::Error("Cannot load image. Invalid or unexpected JPEG image format.");
}

}  // namespace

base::Surface32 DecodeJpeg(std::span<const std::uint8_t> bytes) { return DecodeJpeg(bytes, 1); }

base::Surface32 DecodeJpeg(std::span<const std::uint8_t> bytes, int scale_denominator) {
  RefuseEmpty(bytes);
  Decompressor d;
  base::Surface32 picture;
  std::vector<JSAMPLE> cmyk_row;
  if (!Decode(d.jpeg, d.errors, bytes, scale_denominator, picture, cmyk_row)) d.Fail();
  return picture;
}

PictureSize ReadJpegSize(std::span<const std::uint8_t> bytes) {
  RefuseEmpty(bytes);
  Decompressor d;
  if (!ReadHeader(d.jpeg, d.errors, bytes)) d.Fail();
  return PictureSize{int(d.jpeg.image_width), int(d.jpeg.image_height)};
}

}  // namespace codecs
