/*
 * Look-ups over a loaded skin's sections (gd) and image elements (ma). IndexSections builds a name
 * map and per-section element lists. GetSkinIndex and FindElement use them only while they still
 * match the current sizes of gd and ma; otherwise they scan linearly, so records appended after
 * indexing are still found. The mask and texture look-ups climb PARENTCLASS through WalkParents,
 * asking each section in turn until one yields an element. ImageOf picks the surface an element is
 * cut from.
 */
#include "skin/data/skin.h"

#include <algorithm>
#include <memory>

namespace skindata {
namespace {

// Returned for invalid indexes; it lives until the program ends.
const base::Surface32& EmptySurface() {
  static const base::Surface32 empty;
  return empty;
}

// Walks a section and its parents by index. A chain with more steps than there are sections
// has come back to a section it visited (a cycle): it ends there, all of it asked once.
template <typename Visit>
int WalkParents(const Skin& skin, int skin_index, std::string_view section_name, Visit visit) {
  std::string_view name = section_name;
  int index = skin_index;
  // At most gd.size() + 1 visits: with two sections naming each other, the walk asks A, B, A and
  // gives -1.
  for (std::size_t step = 0; step <= skin.gd.size(); ++step) {
    // visit runs before the index is checked, so the callbacks must cope with an invalid index.
    if (const int found = visit(index); found >= 0) return found;
    if (!skin.IsValidSkinIndex(index)) return -1;
    const std::string& parent = skin.gd[std::size_t(index)].ParentClass;
    // A section naming itself as parent ends the walk.
    if (parent.empty() || parent == name) return -1;
    // The parent resolves to the first section of that name.
    index = skin.GetSkinIndex(parent);
    if (index < 0) return -1;
    name = parent;
  }
  return -1;
}

}  // namespace

// MasterBitmap starts as an empty surface rather than null.
Skin::Skin() : MasterBitmap(std::make_shared<const base::Surface32>()) {}

void Skin::IndexSections() {
  section_index_.clear();
  // try_emplace keeps the first index of a repeated name, as GetSkinIndex's linear scan does.
  for (std::size_t i = 0; i < gd.size(); ++i) section_index_.try_emplace(gd[i].ClassName, int(i));
  elements_by_section_.assign(gd.size(), {});
  for (std::size_t i = 0; i < ma.size(); ++i)
    if (IsValidSkinIndex(ma[i].SkinIndex)) elements_by_section_[std::size_t(ma[i].SkinIndex)].push_back(int(i));
  // Once ma grows past this count, FindElement falls back to a full scan.
  indexed_elements_ = ma.size();
}

template <typename Match>
int Skin::FindElement(int skin_index, Match match) const {
  if (indexed_elements_ == ma.size() && elements_by_section_.size() == gd.size()) {
    if (!IsValidSkinIndex(skin_index)) return -1;
    for (const int i : elements_by_section_[std::size_t(skin_index)])
      if (ma[std::size_t(i)].SkinIndex == skin_index && match(ma[std::size_t(i)])) return i;
    return -1;
  }
  for (std::size_t i = 0; i < ma.size(); ++i)
    if (ma[i].SkinIndex == skin_index && match(ma[i])) return int(i);
  return -1;
}

int Skin::GetSkinIndex(std::string_view section) const {
  if (section.empty()) return -1;
  // A map larger than gd means gd has shrunk, so the map is not used.
  if (!section_index_.empty() && section_index_.size() <= gd.size()) {
    const auto it = section_index_.find(section);
    const int index = it == section_index_.end() ? -1 : it->second;
    // The index is trusted only while it still describes gd.
    if (index < 0 ? section_index_.size() == gd.size() : IsValidSkinIndex(index) && gd[std::size_t(index)].ClassName == section)
      return index;
  }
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
    return FindElement(index, [&](const TsMaskData& m) { return m.PropertyName == key; });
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
    // Elements are matched by ClassName rather than SkinIndex, scanning all of ma at each step of
    // the walk.
    for (std::size_t i = 0; i < ma.size(); ++i)
      if (ma[i].ImgType == itisaTexture && ma[i].PropertyName == key && ma[i].ClassName == cls)
        return int(i);
    return -1;
  });
}

int Skin::GetTextureIndex(int skin_index, std::string_view key) const {
  if (!IsValidSkinIndex(skin_index)) return -1;
  return WalkParents(*this, skin_index, gd[std::size_t(skin_index)].ClassName, [&](int index) {
    // Unlike the overload above, this matches elements by SkinIndex through the per-section lists.
    return FindElement(index, [&](const TsMaskData& m) { return m.ImgType == itisaTexture && m.PropertyName == key; });
  });
}

const base::Surface32& Skin::ImageOf(const TsMaskData& mask) const {
  if (mask.Bmp) return *mask.Bmp;
  return MasterBitmap ? *MasterBitmap : EmptySurface();
}

const base::Surface32& Skin::ImageOf(int mask_index) const {
  // An invalid index gives the empty surface, not the master bitmap.
  return IsValidImgIndex(mask_index) ? ImageOf(ma[std::size_t(mask_index)]) : EmptySurface();
}

}  // namespace skindata
