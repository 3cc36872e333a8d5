/*
 * Wraps libjpeg for two jobs: encoding a Picture's rows into an in-memory JPEG, and fully decoding
 * a byte span to judge whether it is readable. Both swap the library's error exit for OnError,
 * which formats the message into ErrorManager and longjmps back to a setjmp point instead of
 * letting the library end the process. EncodeJpeg turns that jump into a base::Error after
 * releasing the compressor and its buffer. CheckJpeg records the jump, or the first warning, in a
 * JpegCheck.
 */
#include "tools/catalogue/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "platform/base/error.h"

namespace catalogue_tool {
namespace {

// `base` must stay the first member: the library holds only a jpeg_error_mgr pointer, and OnError
// and OnMessage cast it back to the whole struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  // Set by OnMessage on the first warning; CheckJpeg then reports failure even when decoding ran
  // to the end.
  bool warned;
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->base.format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// The decoder carries on past damaged data with a warning (filling in grey); for a check that
// is damage all the same, so the first warning is kept.
void OnMessage(j_common_ptr info, int level) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  // In libjpeg a negative level is a warning and zero or above is trace output. Only the first
  // warning's text is kept, so the reported message names the earliest damage.
  if (level < 0 && !manager->warned) {
    manager->base.format_message(info, manager->message);
    manager->warned = true;
  }
}

// Kept free of objects with destructors: the decoder leaves it by longjmp on damaged input.
bool DecodeAll(const std::uint8_t* bytes, unsigned long size, JpegCheck& result, ErrorManager& errors,
               jpeg_decompress_struct& info, std::uint8_t* row, std::size_t row_capacity) {
  // setjmp returns nonzero only when OnError jumps back, with the message already formatted into
  // `errors`.
  if (setjmp(errors.jump)) return false;
  jpeg_mem_src(&info, bytes, size);
  jpeg_read_header(&info, TRUE);
  // Asking for RGB output fixes the row at three bytes per pixel, which is what the caller's
  // buffer of 65535 * 3 bytes is sized for.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  result.width = int(info.output_width);
  result.height = int(info.output_height);
  // Guards the single reusable row buffer before any scan line is written into it.
  if (std::size_t(info.output_width) * std::size_t(info.output_components) > row_capacity) {
    std::snprintf(errors.message, sizeof errors.message, "picture too wide (%u pixels)", info.output_width);
    return false;
  }
  // Every line is decoded into the same row and then discarded; only errors and warnings on the
  // way matter to the check.
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row};
    jpeg_read_scanlines(&info, rows, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(const Picture& picture, int quality) {
  jpeg_compress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Error path: the jump lands here with the message set, and the compressor and any partly
  // written output buffer are freed before throwing.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    throw base::Error(std::string("Cannot encode a JPEG picture: ") + errors.message);
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(picture.width);
  info.image_height = JDIMENSION(picture.height);
  info.input_components = 4;
  // Picture pixels are cairo RGB24 words, four bytes per pixel with one unused; on a little-endian
  // machine their bytes lie in memory as B, G, R, unused, which is what JCS_EXT_BGRX reads.
  info.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  info.dct_method = JDCT_ISLOW;  // the exact DCT: the same bytes on every machine
  info.optimize_coding = TRUE;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    // Each row starts `stride` bytes after the previous one. The const_cast is there because the
    // library's row type is non-const.
    JSAMPROW rows[1] = {const_cast<JSAMPROW>(picture.pixels.data() + std::size_t(info.next_scanline) * picture.stride)};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // The output was allocated by the library with malloc, so it is copied into the vector before
  // std::free releases it.
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

JpegCheck CheckJpeg(std::span<const std::uint8_t> bytes) {
  JpegCheck result;
  if (bytes.empty()) {
    result.error = "empty file";
    return result;
  }
  // Three bytes per pixel for the widest row the buffer accepts; a wider picture fails with the
  // "too wide" message.
  constexpr std::size_t kMaxRow = 65535 * 3;
  std::vector<std::uint8_t> row(kMaxRow);
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  jpeg_create_decompress(&info);
  result.ok = DecodeAll(bytes.data(), static_cast<unsigned long>(bytes.size()), result, errors, info, row.data(),
                        row.size());
  // A decode that finished but raised a warning still counts as damage.
  if (result.ok && errors.warned) result.ok = false;
  // The message comes from OnError, from the first warning, or from the width check in DecodeAll.
  if (!result.ok) result.error = errors.message;
  jpeg_destroy_decompress(&info);
  return result;
}

}  // namespace catalogue_tool
