// skinkit decode FILE OUT.pam: decodes a PNG, BMP or JPEG picture with the program's own
// decoders and writes it as a PAM file (RGB_ALPHA, straight alpha).
#include <cstdio>
#include <span>
#include <string>

#include "platform/base/error.h"
#include "skin/paint/picture_decoders.h"
#include "tools/skinkit/command.h"

namespace {

// Writes a PAM text header, then the rows top to bottom, each pixel as the four bytes R, G, B, A
// taken from the surface's Bgra fields. Returns false if the file cannot be opened, if a row write
// comes up short (the loop stops there) or if the close fails.
bool WritePam(const base::Surface32& picture, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  std::fprintf(out, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", picture.width(),
               picture.height());
  // One buffer of width*4 bytes is reused for every row; a 3-pixel row, for example, is 12 bytes.
  std::string row(std::size_t(picture.width()) * 4, '\0');
  bool ok = true;
  for (int y = 0; y < picture.height() && ok; ++y) {
    const base::Bgra* p = picture.row(y);
    for (int x = 0; x < picture.width(); ++x) {
      row[4 * std::size_t(x)] = char(p[x].r);
      row[4 * std::size_t(x) + 1] = char(p[x].g);
      row[4 * std::size_t(x) + 2] = char(p[x].b);
      row[4 * std::size_t(x) + 3] = char(p[x].a);
    }
    ok = std::fwrite(row.data(), 1, row.size(), out) == row.size();
  }
  return std::fclose(out) == 0 && ok;
}

// Exit codes: 2 for a wrong argument count, 1 when decoding or writing fails, 0 on success.
int Decode(std::span<const char* const> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: skinkit decode FILE OUT.pam\n");
    return 2;
  }
  base::Surface32 picture;
  try {
    // Only base::Error is caught here; its message is printed and the command exits with 1.
    picture = paint::LoadPictureFile(args[0]);
  } catch (const base::Error& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  if (!WritePam(picture, args[1])) {
    std::fprintf(stderr, "Cannot write \"%s\".\n", args[1]);
    return 1;
  }
  return 0;
}

const skinkit::SkinkitCommand kDecode({"decode", "FILE OUT.pam",
                                       "decode a PNG, BMP or JPEG picture and write it as PAM (RGB_ALPHA)", Decode});

}  // namespace
