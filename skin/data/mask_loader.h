#pragma once
// Loading every image element of a skin: the master bitmap, the shared image files and the
// elements cut from them. Rectangles are clipped to their picture at load, and counts that
// would divide by zero are refused, so painting can trust every element it is given.
#include <string>
#include <string_view>

#include "skin/data/ini_file.h"
#include "skin/data/mask_values.h"
#include "skin/data/skin.h"
#include "skin/data/skin_loader.h"

namespace skindata {

// Fills skin.MasterBitmap, skin.ExtArray and skin.ma from the options; problems go to
// skin.problems. Throws base::Error on a malformed fixed-position value.
void LoadAllMasks(const IniFile& ini, const ImageSource& images, const LoadOptions& options,
                  double version, Skin& skin);

// 1 when a pixel of magenta lies in a corner of the element's first image, 2 for the frame
// of the huge button, else 0.
int GetCornerType(const Skin& skin, const TsMaskData& mask);

// Appends an element cut by `value` from `bmp` (null: the master), clipped to that picture.
// Returns its index.
int AppendElement(Skin& skin, int skin_index, std::string_view class_name, std::string_view property,
                  const ImageValue& value, SharedSurface bmp);

// Frame widths of a "^" value whose four widths are all 0.
void ComputeFrameWidths(TsMaskData& mask, std::vector<std::string>& problems);

}  // namespace skindata
