// Writing the composed screen as an 8-bit RGB PNG through libpng.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/base/error.h"
#include "platform/display/headless/headless_display.h"

namespace display {
namespace {

// Closes the file if anything between fopen and the explicit fclose throws.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Kept free of objects with destructors: libpng reports errors by longjmp.
bool WriteRows(std::FILE* file, png_bytep* rows, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // libpng longjmps here on any later error; both structs are freed and false is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 3);
  png_write_info(png, info);
  // Surface32 rows hold four bytes per pixel; set_bgr reverses the colour order and set_filler
  // drops the fourth byte, matching the three-channel header.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);  // the fourth byte of every pixel is skipped
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

// Composes first, then points libpng's row array at the screenshot's own rows without copying
// them.
void HeadlessDisplay::WriteScreenshotPng(const std::string& path) const {
  base::Surface32 shot = Screenshot();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw base::Error("Cannot create \"" + path + "\"");
  std::vector<png_bytep> rows(std::size_t(shot.height()));
  for (int y = 0; y < shot.height(); ++y) rows[std::size_t(y)] = reinterpret_cast<png_bytep>(shot.row(y));
  const bool ok = WriteRows(file.get(), rows.data(), shot.width(), shot.height());
  // release hands the FILE to an explicit fclose so that a failed close is reported; either that
  // or a libpng failure throws.
  if (std::fclose(file.release()) != 0 || !ok) throw base::Error("Cannot write \"" + path + "\"");
}

}  // namespace display
