#pragma once
// Item painting onto a device context: the section is painted into a picture of its own and
// that picture is copied to the context.
#include "platform/gdi/gdi.h"
#include "skin/data/skin.h"
#include "skin/paint/cache_info.h"

namespace paint {

// Paints section `skin_index` in `state` over a picture of the rectangle's size (the cache info
// read at the rectangle's place plus `offset`) and copies it to `rect` of the context. Nothing
// for an empty rectangle, a null context or an invalid section.
void PaintItem(const skindata::Skin& skin, int skin_index, const TCacheInfo& ci, int state, const RECT& rect,
               POINT offset, HDC dc);

}  // namespace paint
