#pragma once
// A frame that also shapes its window: the nine pieces of a border mask over the whole picture,
// with the key-coloured pixels of the four corners cut out of the window's region, so that
// transparent corners become holes in the window's shape.
#include "platform/base/surface.h"
#include "platform/gdi/region.h"
#include "skin/data/mask_data.h"

namespace paint {

// Draws the mask over the whole picture (the centre only with `draw_centre` and DrawMode bit 2)
// and subtracts, row by row, every run of key-coloured corner pixels from `region` (picture
// coordinates). Runs are subtracted, never toggled, so a run already outside the region stays out.
void PaintRgnBorder(base::Surface32& bmp, gdi::Region& region, bool draw_centre, int state,
                    const skindata::TsMaskData& mask, const base::Surface32& image);

}  // namespace paint
