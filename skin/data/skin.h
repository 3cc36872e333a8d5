#pragma once
// One loaded skin: every record built from a skin's options file and images. A skin is built
// whole into a fresh object and only then handed over, so a load that fails leaves the skin
// in force untouched.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/constant_data.h"
#include "skin/data/general_data.h"
#include "skin/data/mask_data.h"
#include "skin/data/name_hash.h"
#include "skin/data/palette.h"
#include "skin/data/skin_common_data.h"

namespace skindata {

class Skin {
 public:
  std::string Name;
  TsSkinData CommonSkinData;
  std::vector<TsGeneralData> gd;     // one per options section, file order, then the added ones
  std::vector<TsMaskData> ma;        // every image element
  std::vector<TacExtFileData> ExtArray;
  SharedSurface MasterBitmap;        // never null; empty when the skin names none
  Palette palette{};
  TacOutEffects oe;
  TConstantSkinData ConstData;
  int ScalePercent = 100;
  // Authoring problems found while loading (missing images, clipped rectangles, cycles ...).
  // A skin with problems still loads; they are for tools and tests.
  std::vector<std::string> problems;

  Skin();

  // Builds the name index of the sections and the list of elements of each section; the
  // look-ups use them while gd and ma keep their sizes.
  void IndexSections();

  // Index of the first section of that exact name, -1 when empty or unknown.
  int GetSkinIndex(std::string_view section) const;
  bool IsValidSkinIndex(int index) const { return index >= 0 && std::size_t(index) < gd.size(); }
  bool IsValidImgIndex(int index) const { return index >= 0 && std::size_t(index) < ma.size(); }
  const TsGeneralData* FindSection(std::string_view section) const;
  std::vector<std::string> GetSkinSections() const;

  // Element of `key` in the section, following PARENTCLASS (stops on a cycle, then -1).
  int GetMaskIndex(int skin_index, std::string_view section_name, std::string_view key) const;
  int GetMaskIndex(int skin_index, std::string_view key) const;
  // No inheritance: the first element with that ClassName and PropertyName.
  int GetMaskIndex(std::string_view section_name, std::string_view key) const;
  int GetTextureIndex(int skin_index, std::string_view section_name, std::string_view key) const;
  int GetTextureIndex(int skin_index, std::string_view key) const;

  // The picture an element is cut from: its own image, else the master bitmap.
  const base::Surface32& ImageOf(const TsMaskData& mask) const;
  const base::Surface32& ImageOf(int mask_index) const;

 private:
  NameMap<int> section_index_;
  std::vector<std::vector<int>> elements_by_section_;  // element indexes by SkinIndex
  std::size_t indexed_elements_ = 0;

  // Calls visit(element index) for the elements of a section, in ma order, until it returns true.
  template <typename Visit>
  int FindElement(int skin_index, Visit match) const;
};

}  // namespace skindata
