// skinkit info FILE.tsz|FOLDER: what a skin holds and what is wrong with it.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/case_fold.h"
#include "skin/data/ini_file.h"
#include "skin/data/package.h"
#include "skin/data/skin_convertor.h"
#include "skin/data/skin_loader.h"
#include "skin/data/text_decoding.h"
#include "tools/skinkit/command.h"
#include "tools/skinkit/package_folder.h"

namespace skinkit {
namespace {

// Gives the word printed for an image type in the mask listing; any value outside the five cases
// prints "?".
const char* TypeName(skindata::TacImgType t) {
  switch (t) {
    case skindata::itisaBorder: return "frame";
    case skindata::itisaTexture: return "texture";
    case skindata::itisaGlyph: return "glyph";
    case skindata::itisaGlow: return "glow";
    case skindata::itisaPngGlyph: return "png-glyph";
  }
  return "?";
}

// Parses the options text with the engine's INI reader and prints one line per section: the
// bracketed name, then its key names in the reader's order.
void PrintSections(const std::string& options_text) {
  const skindata::IniFile ini = skindata::IniFile::Parse(options_text);
  std::printf("sections: %zu\n", ini.sections().size());
  for (const auto& s : ini.sections()) {
    // %.*s prints exactly size() characters, so the names need no terminating zero.
    std::printf("  [%.*s]", int(s.name.size()), s.name.data());
    for (const auto& k : s.keys) std::printf(" %.*s", int(k.name.size()), k.name.data());
    std::printf("\n");
  }
}

// Prints the master bitmap size and then each external image with its size. Each mask gets one
// line: its index, class, property, type, and whether it draws from its own bitmap ("file") or
// from the master. The line ends with the mask's rectangle, image count, mask type, four border
// widths, draw mode and corner type.
void PrintSkin(const skindata::Skin& skin) {
  std::printf("master bitmap: %dx%d\n", skin.MasterBitmap->width(), skin.MasterBitmap->height());
  std::printf("images: %zu\n", skin.ExtArray.size());
  for (const auto& ext : skin.ExtArray)
    std::printf("  %s %dx%d\n", ext.FileName.c_str(), ext.Bmp->width(), ext.Bmp->height());
  std::printf("masks: %zu\n", skin.ma.size());
  for (std::size_t i = 0; i < skin.ma.size(); ++i) {
    const auto& m = skin.ma[i];
    std::printf("  %3zu [%s] %s: %s %s (%d,%d)-(%d,%d) images %d mask %d widths %d/%d/%d/%d mode %d corners %d\n", i,
                m.ClassName.c_str(), m.PropertyName.c_str(), TypeName(m.ImgType), m.Bmp ? "file" : "master",
                int(m.R.left), int(m.R.top), int(m.R.right), int(m.R.bottom), m.ImageCount, m.MaskType, m.WL, m.WT,
                m.WR, m.WB, m.DrawMode, m.CornerType);
  }
  std::printf("version: %g\n", skin.CommonSkinData.Version);
}

// For a folder, lists each member, prints the sections of any Options.dat (ASCII case ignored) and
// loads the skin from the folder. For a package, lists its members, prints the options found by
// the convertor, starts the problem list with the convertor's problems and then loads the skin. In
// both cases the loaded skin's problems are appended. A load error always exits 1; with --strict
// any problem also exits 1.
int Info(std::span<const char* const> args) {
  bool strict = false;
  const char* path = nullptr;
  // Every argument other than --strict is taken as the path, so the last one wins.
  for (const char* a : args) {
    if (std::strcmp(a, "--strict") == 0) strict = true;
    else path = a;
  }
  if (path == nullptr) {
    std::fprintf(stderr, "usage: skinkit info [--strict] FILE.tsz|FOLDER\n");
    return 2;
  }
  std::vector<std::string> problems;
  try {
    std::optional<skindata::Skin> skin;
    if (std::filesystem::is_directory(path)) {
      const FolderPackage folder = ReadPackageFolder(path);
      for (const auto& m : folder.members) std::printf("file %s: %zu bytes\n", m.name.c_str(), m.data.size());
      for (const auto& m : folder.members)
        if (base::EqualsIgnoringAsciiCase(m.name, "OPTIONS.DAT")) PrintSections(skindata::DecodeSkinText(m.data));
      skin = skindata::LoadSkinFromFolder(path);
    } else {
      const auto bytes = ReadFileBytes(path);
      const auto contents = skindata::ReadPackageContents(bytes);
      std::printf("package %s: %zu bytes, %zu members, preview %s\n", path, bytes.size(), contents.members.size(),
                  contents.preview ? "yes" : "no");
      for (const auto& m : contents.members) std::printf("  member %s: %zu bytes\n", m.name.c_str(), m.data.size());
      const auto convertor = skindata::TacSkinConvertor::Extract(bytes);
      problems = convertor.problems;
      if (convertor.Options) PrintSections(skindata::DecodeSkinText(*convertor.Options));
      skin = skindata::LoadSkinFromPackage(bytes);
    }
    PrintSkin(*skin);
    problems.insert(problems.end(), skin->problems.begin(), skin->problems.end());
  } catch (const skindata::PackageError& e) {
    std::printf("error: %s (%s)\n", e.what(), e.detail().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::printf("error: %s\n", e.what());
    return 1;
  }
  // Problems are printed to standard output only when loading succeeded, after the skin's listing.
  for (const auto& p : problems) std::printf("problem: %s\n", p.c_str());
  std::printf("%zu problem(s)\n", problems.size());
  return strict && !problems.empty() ? 1 : 0;
}

const SkinkitCommand kInfo({"info", "[--strict] FILE.tsz|FOLDER",
                            "list a skin's sections, keys, images and masks and the problems found "
                            "(exit 1 on an error, or on any problem with --strict)",
                            Info});

}  // namespace
}  // namespace skinkit
