#pragma once
// Builds one skin from its source: draws every element into the master bitmap, expands the
// shared options template with the skin's colours, gradients and element rectangles, and checks
// the result against the rules the skin loader and the catalogue depend on. The same source
// gives the same bytes on every run.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/surface.h"
#include "tools/skinart/image_value.h"
#include "tools/skinart/skin_source.h"

namespace skinart {

inline constexpr std::string_view kOptionsMember = "OPTIONS.DAT";
inline constexpr std::string_view kMasterMember = "MASTER.BMP";
inline constexpr std::string_view kOptionsTemplateFile = "options.template";

struct SkinMember {
  std::string name;
  std::vector<std::uint8_t> data;
};

struct BuiltSkin {
  SkinSource source;
  std::string display_name;
  std::string file_stem;
  std::string options;     // the options text (ASCII)
  base::Surface32 master;  // key colour where transparent, alpha 255 everywhere
  std::map<std::string, ImageValue, std::less<>> images;  // element name -> placed value
  std::vector<std::uint8_t> preview_png;  // the package's 140 x 100 preview trailer

  // The package members, options first.
  std::vector<SkinMember> Members() const;
};

// Throws base::Error when the source is incomplete or the result breaks a skin rule.
BuiltSkin BuildSkin(const SkinSource& source, std::string_view options_template);

// Every skin listed in `root`/skins.list, built with `root`/options.template, in list order.
std::vector<BuiltSkin> BuildAllSkins(const std::filesystem::path& root);

// A gradient in the options text's five-field form ("colour;colour;share;mode;0" per point).
std::string GradientText(const Gradient& gradient);

}  // namespace skinart
