#pragma once
// The source of one skin: its name, its palette, its gradients and the drawing style, read from
// the skin's folder (assets/skins/<folder>/skin.ini). Everything the artwork and the options text
// of a skin differ in lives here; the drawing code and the options template are shared.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/skinart/colour.h"

namespace skinart {

struct GradientStop {
  Rgb colour;
  int position = 0;  // percent of the painted length, 0..100, ascending
};

struct Gradient {
  bool horizontal = false;  // left to right; otherwise top to bottom
  std::vector<GradientStop> stops;

  // The colour at `t` (0..1) along the gradient.
  Rgb At(double t) const;
  // The row colours the engine paints for a vertical gradient `height` rows high (segments
  // end at truncated row positions, single-precision colour steps, later segments win the
  // shared row), so that artwork drawn beside a painted gradient meets it without a seam.
  std::vector<Rgb> EngineRows(int height) const;
};

struct SkinSource {
  std::string display_name;  // the name the program lists, UTF-8
  std::string file_stem;     // ASCII file name of the package, without ".tsz"
  std::string description;   // ASCII, written to the options text
  std::string author;        // ASCII
  std::map<std::string, Rgb, std::less<>> palette;
  std::map<std::string, Gradient, std::less<>> gradients;
  std::map<std::string, std::string, std::less<>> style;

  // Throw base::Error naming the skin and the missing entry.
  Rgb Colour(std::string_view name) const;
  const Gradient& GradientOf(std::string_view name) const;
  const Gradient* FindGradient(std::string_view name) const;
  // Style values with a default for the ones a skin leaves out.
  int Number(std::string_view name, int fallback) const;
  std::string Word(std::string_view name, std::string_view fallback) const;
};

// Parses skin.ini text; throws base::Error with the line at fault.
SkinSource ParseSkinSource(std::string_view text);
SkinSource LoadSkinSource(const std::filesystem::path& folder);

// The skin folders under `root` in the order the program lists them (root/skins.list, one
// folder name per line).
std::vector<std::filesystem::path> ListSkinFolders(const std::filesystem::path& root);

std::string ReadTextFile(const std::filesystem::path& path);

}  // namespace skinart
