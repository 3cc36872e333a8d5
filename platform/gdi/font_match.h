#pragma once
// Finding the installed face for a requested family name through fontconfig. The Windows
// face names the program asks for are not installed on Linux; they map to stand-ins with
// close metrics and Cyrillic coverage (Liberation, then DejaVu).
#include <string>
#include <string_view>

namespace gdi {

struct FontMatch {
  std::string file;  // empty when nothing at all matched
  int index = 0;
  bool embolden = false;  // bold asked for, but only a regular face exists
  bool oblique = false;   // italic asked for, but only an upright face exists
};

// Cached per (family, bold, italic, pitch and family).
FontMatch MatchFont(std::string_view family, int weight, bool italic, int pitch_and_family);

// Where fontconfig found the face a family name resolves to (for tools and benchmarks).
std::string ResolveFontFile(std::string_view family, int weight, bool italic);

}  // namespace gdi
