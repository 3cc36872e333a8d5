#pragma once
// The list of available skins: internal ones first, then the ".tsz" files of the skin
// directory, each with its preview when the package carries one.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/surface.h"
#include "skin/data/stored_skins.h"

namespace skindata {

enum TacSkinMode { smInternal = 0, smExtPacked = 1, smExtUnpacked = 2 };
enum TacSkinTypes { stUnpacked = 0, stPacked = 1, stAllSkins = 2 };

struct TacSkinListData {
  std::string skName;
  TacSkinMode skSkinMode = smInternal;
  int skImageIndex = -1;  // index into Previews, -1 without a preview
};

class TacSkinListController {
 public:
  std::vector<TacSkinListData> SkinList;
  std::vector<base::Surface32> Previews;  // decoded 140 x 100 previews
  std::function<void()> OnListChanged;    // the AC_SKINLISTCHANGED notice to the controls

  // Rebuilds the list from the internal skins and the files of `full_skin_directory`.
  void UpdateData(const TsStoredSkins& internal, const std::string& full_skin_directory);

  // Names by type, in list order, then sorted; returns the first name collected (internal
  // skins come first) or "". stUnpacked gives the directory entries and stPacked the internal
  // ones, as the engine has always mapped them.
  std::string GetSkinNames(std::vector<std::string>& names, TacSkinTypes type = stAllSkins) const;
  std::string GetExternalSkinNames(std::vector<std::string>& names) const;

 private:
  int AddPreview(std::span<const std::uint8_t> package);
};

}  // namespace skindata
