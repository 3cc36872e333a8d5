/*
 * Builds the skin list that the pickers show: internal skins first in their stored order, then the
 * ".tsz" files of the skin folder sorted by path. Each entry is paired with a decoded PNG preview
 * when its package holds one. The name queries read that list back, filtered by storage kind and
 * sorted.
 */
#include "skin/data/skin_list.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "platform/codecs/signatures.h"
#include "skin/data/package.h"
#include "skin/paint/picture_decoders.h"

namespace skindata {

int TacSkinListController::AddPreview(std::span<const std::uint8_t> package) {
  // A base::Error from a damaged package only leaves the entry without a preview, and a preview
  // that is not a PNG is ignored the same way.
  try {
    const PackageContents contents = ReadPackageContents(package);
    if (!contents.preview || !codecs::HasPngSignature(*contents.preview)) return -1;
    Previews.push_back(paint::DecodePng(*contents.preview));
    return int(Previews.size()) - 1;
  } catch (const base::Error&) {
    return -1;
  }
}

void TacSkinListController::UpdateData(const TsStoredSkins& internal, const std::string& dir) {
  SkinList.clear();
  Previews.clear();
  for (const TsStoredSkin& s : internal.Items) SkinList.push_back({s.Name, smInternal, AddPreview(s.Data)});

  std::error_code error;
  std::vector<std::filesystem::path> files;
  if (!dir.empty() && std::filesystem::is_directory(dir, error)) {
    // The error_code overloads stop a folder that cannot be listed from throwing; the walk ends at
    // the first error and keeps what it found so far.
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
      const std::string name = it->path().filename().string();
      // Dot entries and subfolders are skipped, and only the exact extension ".tsz" is taken.
      if (name.starts_with('.') || it->is_directory(error)) continue;
      if (it->path().extension() == ".tsz") files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());
  for (const auto& path : files) {
    std::string display = path.filename().string();
    const std::string upper = base::AsciiUpper(display);
    // The extension is looked up in an upper-cased copy, so "Aqua.TSZ" shows as "Aqua".
    display.erase(upper.find(".TSZ"), 4);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    SkinList.push_back({display, smExtPacked, AddPreview(bytes)});
  }
  if (OnListChanged) OnListChanged();
}

std::string TacSkinListController::GetSkinNames(std::vector<std::string>& names, TacSkinTypes type) const {
  names.clear();
  for (const auto& entry : SkinList) {
    const bool wanted = type == stAllSkins || (type == stUnpacked && entry.skSkinMode != smInternal) ||
                        (type == stPacked && entry.skSkinMode == smInternal);
    if (wanted) names.push_back(entry.skName);
  }
  // The first name is taken before sorting. For the list Zed (internal), Alpha (file), names
  // becomes Alpha, Zed and "Zed" is returned.
  std::string first = names.empty() ? std::string() : names.front();
  std::sort(names.begin(), names.end());
  return first;
}

std::string TacSkinListController::GetExternalSkinNames(std::vector<std::string>& names) const {
  names.clear();
  for (const auto& entry : SkinList)
    if (entry.skSkinMode != smInternal) names.push_back(entry.skName);
  std::string first = names.empty() ? std::string() : names.front();
  std::sort(names.begin(), names.end());
  return first;
}

}  // namespace skindata
