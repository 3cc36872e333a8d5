#pragma once
// Item painting as a control does it: asking its parent what lies behind first, painting a
// section over a copied background, and colours adjusted the way the control adjusts its
// pictures.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/data/skin.h"
#include "skin/paint/item_background.h"
#include "skin/paint/item_paint.h"

namespace paint {

// Asks `parent` for the background (not please-draw). A parent that is not ready makes it paint
// nothing and return false: the caller paints again later. Otherwise the cache info from the
// answer, moved by `client_origin` (where the control's client area lies in its window), carries
// the background; then the border (except in state 0 with DrawMode bit 1) and the corner images
// are drawn with it moved by `offset`, and it returns true.
bool PaintSkinControl(const skindata::Skin& skin, int skin_index, BackgroundParent* parent, POINT client_origin,
                      int state, const RECT& rect, POINT offset, base::Surface32& bmp, const ItemLook& look,
                      bool update_corners);

// Paints section `skin_index` (or `fallback_index` when the first is negative) over the whole
// picture: over the area of `source` at `source_origin` copied in first when a source is given
// (a ready background on the picture itself), else over a background of `colour`.
void PaintSection(base::Surface32& bmp, const skindata::Skin& skin, int skin_index, int fallback_index,
                  const base::Surface32* source, POINT source_origin, TColor colour, int state);

// A colour (0x00BBGGRR) after the control's tone (when not clNone), hue rotation and saturation
// (Saturation * 256 / 100), in that order.
TColor UpdateColor(TColor colour, const ItemLook& look);

}  // namespace paint
