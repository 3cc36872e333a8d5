/*
 * Fixtures for the framework tests. ScratchFolder creates a uniquely named folder under the system
 * temp directory with mkdtemp, and its destructor removes the folder with everything in it. Its
 * Write methods put named files into the folder and return their full paths. EncodeGradientJpeg
 * builds JPEG bytes in memory with libjpeg, WithDeclaredSize patches the frame header of such
 * bytes to claim another size, and ReadFile reads a file back whole.
 */
#include "tests/framework_gfx/test_files.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

namespace fwtest {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "framework_gfx_XXXXXX").string();
  // mkdtemp overwrites the trailing XXXXXX in place, which is why the string's own buffer is
  // passed. On failure the constructor throws, so no object exists to remove anything.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::Write(std::string_view name, const Bytes& bytes) const {
  const std::filesystem::path file = path_ / std::string(name);
  // An existing file of the same name is truncated and replaced. Tests rely on this when they
  // write "huge.jpg" repeatedly.
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return file.string();
}

std::string ScratchFolder::Write(std::string_view name, std::string_view text) const {
  return Write(name, Bytes(text.begin(), text.end()));
}

Bytes EncodeGradientJpeg(int width, int height) {
  std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
      // Red rises with x and green with y from 0 toward 255 without reaching it. At width 64 the
      // last column gets 63 * 255 / 64 = 251.
      p[0] = std::uint8_t(x * 255 / width);
      p[1] = std::uint8_t(y * 255 / height);
      p[2] = 128;
    }
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the output buffer and fills in out and size when compression finishes. The
  // bytes are copied out before the buffer is released with free.
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = JDIMENSION(width);
  c.image_height = JDIMENSION(height);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // jpeg_set_defaults reads in_color_space, so the four fields above must be set before this call.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 95, TRUE);
  jpeg_start_compress(&c, TRUE);
  // Rows are handed over one at a time, and next_scanline advances with each jpeg_write_scanlines
  // call.
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = &rgb[std::size_t(c.next_scanline) * std::size_t(width) * 3];
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  Bytes bytes(out, out + size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

Bytes WithDeclaredSize(Bytes jpeg, int width, int height) {
  // Patches the first SOF0 marker (FF C0) only. The i + 8 bound keeps all four written bytes
  // inside the buffer, and height is written before width, as the frame header orders them. If no
  // marker is found, the bytes come back unchanged.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // start of frame: length(2), precision(1), height(2), width(2)
      jpeg[i + 5] = std::uint8_t(height >> 8);
      jpeg[i + 6] = std::uint8_t(height);
      jpeg[i + 7] = std::uint8_t(width >> 8);
      jpeg[i + 8] = std::uint8_t(width);
      break;
    }
  }
  return jpeg;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace fwtest
