#pragma once
// The window region of a skinned frame: the window rectangle minus the key-coloured corner
// pixels of the skin's border masks. Each cut-out is a run of one row.
#include <vector>

#include "platform/base/win32_types.h"
#include "platform/gdi/gdi.h"
#include "skin/data/skin.h"

namespace skinforms {

// Runs of pixels whose whole 32-bit value is 0x00FF00FF (magenta with alpha 0) in the corner
// areas of the mask's first image: rows 0..WT-1 at y = 0 with `top`, the last WB rows of that
// image at y = window height - WB with `bottom`; columns 0..WL-1 as they are and the columns
// of the right corner moved by (window width - image width). WL/WT/WR/WB are clamped to the
// image, and a mask rectangle reaching outside its picture is read only where it lies inside.
void AddCornerCutOuts(std::vector<RECT>& cut_outs, const skindata::Skin& skin, int mask_index, SIZE window,
                      bool top, bool bottom);

// The cut-outs of a form: its border mask's top and bottom corners, the title section's
// border mask's top corners.
std::vector<RECT> FrameCutOuts(const skindata::Skin& skin, int form_index, int title_index, SIZE window);

// A region of the window rectangle at (x, y) minus the cut-outs moved by (x, y); the caller
// owns it (SetWindowRgn takes it over).
HRGN RegionFromCutOuts(const std::vector<RECT>& cut_outs, SIZE window, POINT at = {0, 0});

}  // namespace skinforms
