/*
 * Turns options text plus a way to fetch pictures into a finished Skin. It wraps that core for
 * packages in memory, skin folders on disk and resolved skin sources. Every path ends in
 * LoadSkinFromOptions, which runs the mask, section and index stages in a fixed order. The
 * wrappers differ only in where the text and picture bytes come from and how they keep those bytes
 * alive.
 */
#include "skin/data/skin_loader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/base/error.h"
#include "skin/data/general_data_loader.h"
#include "skin/data/ini_file.h"
#include "skin/data/mask_loader.h"
#include "skin/data/options_lookup.h"
#include "skin/data/package.h"
#include "skin/data/scale.h"
#include "skin/data/skin_convertor.h"
#include "skin/data/skin_indexes.h"
#include "skin/data/skin_paths.h"
#include "skin/data/text_decoding.h"

namespace skindata {
namespace {

// Authoring mistakes that load without an error but look wrong.
void CheckAuthoring(const OptionsLookup& o, Skin& skin) {
  for (const TsGeneralData& g : skin.gd) {
    // Only sections with two or more states that the options file defines itself are checked, and
    // GLOBALINFO is left out.
    if (g.States < 2 || g.ClassName == "GLOBALINFO" || !o.ini().FindSection(g.ClassName)) continue;
    // With two or more states the hot look is read from HOT* keys with the plain defaults,
    // not from the normal look: a skin that colours the normal state only gets a white or
    // black hot state.
    const auto check = [&](std::string_view normal, std::string_view hot) {
      // The "?" default marks a missing key, so a key whose value is literally "?" also counts as
      // missing.
      if (o.FindString(g.ClassName, normal, "?") != "?" && o.FindString(g.ClassName, hot, "?") == "?")
        skin.problems.push_back("section [" + g.ClassName + "]: " + std::string(normal) + " without " +
                                std::string(hot) + " although STATES=" + std::to_string(g.States));
    };
    check("COLOR", "HOTCOLOR");
    check("FONTCOLOR", "HOTFONTCOLOR");
  }
}

// Returns nullopt when the path is not a regular file or cannot be opened; an empty file gives an
// empty vector.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

Skin LoadSkinFromOptions(std::optional<std::string_view> options_text, const ImageSource& images,
                         const LoadOptions& options) {
  Skin skin;
  skin.ScalePercent = NormalScale(options.ScalePercent);
  // Without text the stages run on an empty file, so every value takes its default.
  const IniFile ini = options_text ? IniFile::Parse(*options_text) : IniFile();
  const OptionsLookup lookup(ini);
  const double version = GetSkinVersion(ini);
  // Masks come before sections, and both come before the indexes, which are resolved from what the
  // two loaders stored.
  LoadAllMasks(ini, images, options, version, skin);
  LoadAllGeneralData(lookup, skin.ScalePercent, options.Colors, options.Reporter, skin);
  InitConstantIndexes(lookup, skin);
  CheckAuthoring(lookup, skin);
  // Called last, on the complete skin; an exception from it leaves before the skin is returned.
  if (options.OnOptionsRead) options.OnOptionsRead(ini);
  return skin;
}

Skin LoadSkinFromPackage(std::span<const std::uint8_t> package, const LoadOptions& options) {
  // The convertor outlives the load below, which keeps the spans handed out by its member source
  // valid.
  const TacSkinConvertor convertor = TacSkinConvertor::Extract(package);
  if (!convertor.Options) throw base::Error("The skin package holds no options file");
  const std::string text = DecodeSkinText(*convertor.Options);
  return LoadSkinFromOptions(text, convertor.MemberSource(), options);
}

Skin LoadSkinFromFolder(const std::string& folder, const LoadOptions& options) {
  const std::filesystem::path dir(folder);
  const auto options_bytes = ReadWholeFile(FindFileIgnoringCase(dir, "Options.dat"));
  if (!options_bytes) throw base::Error("Skin does not exists.");
  const std::string text = DecodeSkinText(*options_bytes);
  // Files read during the load stay here until it ends.
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> files;
  // The map is keyed by the requested name. std::less<> lets a string_view be looked up directly.
  // Map nodes never move, so spans into earlier files stay valid when later files are added.
  const ImageSource images = [&dir, &files](std::string_view name) -> ImageBytes {
    if (const auto it = files.find(name); it != files.end()) return std::span<const std::uint8_t>(it->second);
    // Absolute names are read as they are; other names are matched case-blind inside the skin
    // folder.
    const std::filesystem::path p = IsAbsoluteSkinPath(name) ? std::filesystem::path(std::string(name))
                                                             : FindFileIgnoringCase(dir, name);
    auto bytes = ReadWholeFile(p);
    if (!bytes) return std::nullopt;
    return std::span<const std::uint8_t>(files.emplace(std::string(name), std::move(*bytes)).first->second);
  };
  Skin skin = LoadSkinFromOptions(text, images, options);
  std::string path = dir.string();
  // For example, "C:/Skins/Aqua" becomes "C:/Skins/Aqua/", while a path that already ends in '/'
  // is left alone.
  if (!path.empty() && path.back() != '/') path += '/';
  skin.CommonSkinData.SkinPath = path;
  return skin;
}

SkinFormatError::SkinFormatError(std::string_view skin_name)
    : base::Error("Internal format error in the \"" + std::string(skin_name) +
                  "\" skin. Please, update this skin to latest version.") {}

Skin LoadSkinFromSource(const SkinSource& source, const TsStoredSkins& internal, const LoadOptions& options) {
  switch (source.Kind) {
    case SkinSourceKind::kPackedFile: {
      const auto bytes = ReadWholeFile(source.Path);
      TacSkinConvertor convertor;
      // An unreadable file, a damaged package (already reported by ExtractPackedData) or a package
      // without options all end as SkinFormatError.
      if (!bytes || !ExtractPackedData(*bytes, convertor, options.Reporter) || !convertor.Options)
        throw SkinFormatError(source.Name);
      Skin skin = LoadSkinFromOptions(DecodeSkinText(*convertor.Options), convertor.MemberSource(), options);
      skin.Name = source.Name;
      skin.CommonSkinData.SkinPath = std::filesystem::path(source.Path).parent_path().string() + "/";
      return skin;
    }
    case SkinSourceKind::kFolder: {
      Skin skin = LoadSkinFromFolder(source.Path, options);
      skin.Name = source.Name;
      return skin;
    }
    case SkinSourceKind::kInternal: {
      if (source.InternalIndex < 0 || std::size_t(source.InternalIndex) >= internal.Items.size())
        throw base::Error("Skin does not exists.");
      const std::vector<std::uint8_t>& package = internal.Items[std::size_t(source.InternalIndex)].Data;
      // The lambda runs at once so that the convertor lives until the load it feeds has finished.
      Skin skin = package.empty()
                      ? LoadSkinFromOptions(std::nullopt, [](std::string_view) -> ImageBytes { return std::nullopt; }, options)
                      : [&] {
                          TacSkinConvertor convertor;
                          if (!ExtractPackedData(package, convertor, options.Reporter) || !convertor.Options)
                            throw SkinFormatError(source.Name);
                          return LoadSkinFromOptions(DecodeSkinText(*convertor.Options), convertor.MemberSource(), options);
                        }();
      skin.Name = source.Name;
      return skin;
    }
    case SkinSourceKind::kNone:
      break;
  }
  throw base::Error("Skin does not exists.");
}

}  // namespace skindata
