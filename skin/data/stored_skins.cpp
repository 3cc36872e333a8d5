/*
 * Finds where a skin name is to be loaded from and writes internal skin packages out to disk.
 * ResolveSkinName asks the injected SkinFileSystem about the skin directory first, the packed file
 * before the folder unless told otherwise, and only then falls back to the TsStoredSkins list.
 * Extraction writes an item's Data bytes unchanged. Add and assignment tell the list's owner
 * through OnSkinListChanged, while lookups never do.
 */
#include "skin/data/stored_skins.h"

#include <filesystem>
#include <fstream>

#include "platform/base/case_fold.h"
#include "skin/data/skin_paths.h"

namespace skindata {

// The comparison is exact and case-sensitive. With duplicate names the first one wins, which is
// also the one ResolveSkinName picks.
int TsStoredSkins::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (Items[i].Name == name) return int(i);
  return -1;
}

void TsStoredSkins::Add(TsStoredSkin skin) {
  Items.push_back(std::move(skin));
  Changed();
}

// The error_code overloads keep a missing or unreadable path from throwing: any error simply
// answers false.
SkinFileSystem SkinFileSystem::Real() {
  return {[](const std::string& p) {
            std::error_code e;
            return std::filesystem::is_regular_file(p, e);
          },
          [](const std::string& p) {
            std::error_code e;
            return std::filesystem::is_directory(p, e);
          }};
}

SkinSource ResolveSkinName(std::string_view name, const std::string& full_dir, const TsStoredSkins& internal,
                           const SkinFileSystem& fs, bool unpacked_first) {
  SkinSource source;
  source.Name = std::string(name);
  // The suffix is matched without regard to ASCII case, so "Dark.TSZ" becomes "Dark". The length
  // test keeps a bare ".tsz" from being cut to an empty name.
  if (source.Name.size() > 4 && base::EndsWithIgnoringAsciiCase(source.Name, ".tsz"))
    source.Name.resize(source.Name.size() - 4);

  const std::string dir = NormalDir(full_dir);
  // With no skin directory the disk is never asked and only the internal skins remain.
  if (!dir.empty()) {
    const std::string folder = dir + source.Name + "/";
    const std::string packed = dir + source.Name + ".tsz";
    // Even when the folder wins, it still needs Options.dat below. A folder without it sends
    // resolution to the internal skins without the packed file being tried.
    const bool folder_first = unpacked_first && fs.DirectoryExists(dir + source.Name);
    if (!folder_first && fs.FileExists(packed)) {
      source.Kind = SkinSourceKind::kPackedFile;
      source.Path = packed;
      return source;
    }
    if (fs.FileExists(folder + "Options.dat")) {
      source.Kind = SkinSourceKind::kFolder;
      source.Path = folder;
      return source;
    }
  }
  source.InternalIndex = internal.IndexOf(source.Name);
  // An unknown name falls back to the first internal skin and takes its name, so callers should
  // read the name from the result. With an empty list the result stays kNone with index -1.
  if (source.InternalIndex < 0 && !internal.Items.empty()) {
    source.InternalIndex = 0;
    source.Name = internal.Items[0].Name;
  }
  if (source.InternalIndex >= 0) source.Kind = SkinSourceKind::kInternal;
  return source;
}

void ExtractInternalSkin(const TsStoredSkins& skins, std::string_view name, const std::string& dest_dir,
                         const MessageReporter& reporter) {
  bool found = false;
  // Every item carrying the name is extracted, each one writing to the same output file name.
  for (std::size_t i = 0; i < skins.Items.size(); ++i) {
    if (skins.Items[i].Name != name) continue;
    found = true;
    std::error_code error;
    if (std::filesystem::is_directory(NormalDir(dest_dir), error))
      ExtractByIndex(skins, int(i), dest_dir, reporter);
    else
      Report(reporter, MessageKind::kError, "Directory does not exists.");
  }
  if (!found) Report(reporter, MessageKind::kError, "Skin does not exists.");
}

bool ExtractByIndex(const TsStoredSkins& skins, int index, const std::string& dest_dir,
                    const MessageReporter& reporter) {
  if (index < 0 || std::size_t(index) >= skins.Items.size()) return false;
  const std::string dir = NormalDir(dest_dir);
  std::error_code error;
  // An existing folder is used as it is; otherwise it and any missing parents are made.
  if (!std::filesystem::is_directory(dir, error) && !std::filesystem::create_directories(dir, error)) {
    Report(reporter, MessageKind::kError, dir + " directory creation error.");
    return false;
  }
  // A skin name holding separators must not write outside the folder.
  std::string file = skins.Items[std::size_t(index)].Name;
  for (char& c : file)
    if (c == '/' || c == '\\') c = '_';
  std::ofstream out(std::filesystem::path(dir) / (file + " extracted.tsz"), std::ios::binary);
  const auto& data = skins.Items[std::size_t(index)].Data;
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  // Returns false when the file could not be opened or the write failed; the stream is closed by
  // its destructor after this test.
  return bool(out);
}

}  // namespace skindata
