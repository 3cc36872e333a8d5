#include "skin/data/skin.h"

#include <algorithm>
#include <memory>

namespace skindata {
namespace {

const base::Surface32& EmptySurface() {
  static const base::Surface32 empty;
  return empty;
}

// Walks a section and its parents by index, at most once each.
template <typename Visit>
int WalkParents(const Skin& skin, int skin_index, std::string_view section_name, Visit visit) {
  std::vector<int> visited;
  std::string_view name = section_name;
  int index = skin_index;
  while (true) {
    if (const int found = visit(index); found >= 0) return found;
    if (!skin.IsValidSkinIndex(index)) return -1;
    visited.push_back(index);
    const std::string& parent = skin.gd[std::size_t(index)].ParentClass;
    if (parent.empty() || parent == name) return -1;
    const int parent_index = skin.GetSkinIndex(parent);
    if (parent_index < 0 || std::find(visited.begin(), visited.end(), parent_index) != visited.end())
      return -1;
    index = parent_index;
    name = parent;
  }
}

}  // namespace

Skin::Skin() : MasterBitmap(std::make_shared<const base::Surface32>()) {}

int Skin::GetSkinIndex(std::string_view section) const {
  if (section.empty()) return -1;
  for (std::size_t i = 0; i < gd.size(); ++i)
    if (gd[i].ClassName == section) return int(i);
  return -1;
}

const TsGeneralData* Skin::FindSection(std::string_view section) const {
  const int index = GetSkinIndex(section);
  return index < 0 ? nullptr : &gd[std::size_t(index)];
}

std::vector<std::string> Skin::GetSkinSections() const {
  std::vector<std::string> names;
  for (const auto& g : gd) names.push_back(g.ClassName);
  return names;
}

int Skin::GetMaskIndex(int skin_index, std::string_view section_name, std::string_view key) const {
  return WalkParents(*this, skin_index, section_name, [&](int index) {
    for (std::size_t i = 0; i < ma.size(); ++i)
      if (ma[i].SkinIndex == index && ma[i].PropertyName == key) return int(i);
    return -1;
  });
}

int Skin::GetMaskIndex(int skin_index, std::string_view key) const {
  if (!IsValidSkinIndex(skin_index)) return -1;
  return GetMaskIndex(skin_index, gd[std::size_t(skin_index)].ClassName, key);
}

int Skin::GetMaskIndex(std::string_view section_name, std::string_view key) const {
  for (std::size_t i = 0; i < ma.size(); ++i)
    if (ma[i].ClassName == section_name && ma[i].PropertyName == key) return int(i);
  return -1;
}

int Skin::GetTextureIndex(int skin_index, std::string_view section_name, std::string_view key) const {
  bool first = true;  // the given name for the section itself, the records' names for parents
  return WalkParents(*this, skin_index, section_name, [&](int index) {
    const std::string_view cls =
        first || !IsValidSkinIndex(index) ? section_name : std::string_view(gd[std::size_t(index)].ClassName);
    first = false;
    for (std::size_t i = 0; i < ma.size(); ++i)
      if (ma[i].ImgType == itisaTexture && ma[i].PropertyName == key && ma[i].ClassName == cls)
        return int(i);
    return -1;
  });
}

int Skin::GetTextureIndex(int skin_index, std::string_view key) const {
  if (!IsValidSkinIndex(skin_index)) return -1;
  return WalkParents(*this, skin_index, gd[std::size_t(skin_index)].ClassName, [&](int index) {
    for (std::size_t i = 0; i < ma.size(); ++i)
      if (ma[i].ImgType == itisaTexture && ma[i].SkinIndex == index && ma[i].PropertyName == key)
        return int(i);
    return -1;
  });
}

const base::Surface32& Skin::ImageOf(const TsMaskData& mask) const {
  if (mask.Bmp) return *mask.Bmp;
  return MasterBitmap ? *MasterBitmap : EmptySurface();
}

const base::Surface32& Skin::ImageOf(int mask_index) const {
  return IsValidImgIndex(mask_index) ? ImageOf(ma[std::size_t(mask_index)]) : EmptySurface();
}

}  // namespace skindata
