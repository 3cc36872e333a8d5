#pragma once
// Texture fills of skin sections: the tile is an element's R in its picture, laid over an area
// in one of the fill modes (TacFillMode). Stretching is nearest-neighbour.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/data/mask_data.h"
#include "skin/paint/cache_info.h"
#include "skin/paint/mask_draw.h"

namespace paint {

using skindata::TacFillMode;

// The area a fill mode leaves to the caller: nothing at all, or a rectangle (possibly empty).
inline constexpr RECT kNoAreaLeft{-1, -1, -1, -1};

// Fills `rect` with the element's tile in `mode` and returns in `rect` what is left for the
// caller to paint (for the edge modes the strip's remainder; kNoAreaLeft after the tiled,
// stretched and whole-tile modes; an empty rectangle after the row, column and bottom-up modes).
// The strip of an edge mode is cut to the area. A tile of no size paints nothing and leaves the
// whole area to the caller.
//
// | mode               | painted                                               | left          |
// | fmTiled            | tiles over the area, last column and row cut          | none          |
// | fmStretched        | one tile stretched over the area                      | none          |
// | fmTiledHorz        | a row of tiles along the top                          | below it      |
// | fmTiledVert        | a column of tiles along the left                      | right of it   |
// | fmStretchHorzTop   | the tile stretched across the top, tile high          | below it      |
// | fmStretchVertLeft  | the tile stretched down the left, tile wide           | right of it   |
// | fmTileHorBtm       | a row of tiles along the bottom                       | above it      |
// | fmTileVertRight    | a column of tiles along the right                     | left of it    |
// | fmStretchHorBtm    | the tile stretched across the bottom, tile high       | above it      |
// | fmStretchVertRight | the tile stretched down the right, tile wide          | left of it    |
// | fmDisTiled         | whole tiles only downward, the right column cut       | none          |
// | fmStretchHorz      | rows tile high, each stretched across the width; the  | empty         |
// |                    | last one too, cut at the area's edge                  |               |
// | fmStretchVert      | columns tile wide, each stretched down the height;    | empty         |
// |                    | the last one too, cut at the area's edge              |               |
// | fmFromBottomToTop  | tiles from the bottom-right corner leftward and up    | empty         |
// | fmReserved1        | as fmTileVertRight                                    | left of it    |
void TileBitmap(base::Surface32& bmp, RECT& rect, const base::Surface32& image, const TsMaskData& mask, int mode);

// Masked texture piece (picture with its grey mask Height rows below): per channel
// ((d - p) * m + p * 256) >> 8; key pixels take the parent pixel when the cache info's
// FillColor is the key colour (and the parent picture has one there), else FillColor.
void CopyMasterRect(base::Surface32& dst, POINT at, const base::Surface32& image, Piece src, int mask_offset,
                    const TCacheInfo& ci);

// A masked texture over `rect` piece by piece; only fmTiled and fmDisTiled paint.
void TileMasked(base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci, const TsMaskData& mask,
                const base::Surface32& image, int mode);

}  // namespace paint
