/*
 * Fills skin sections with an element's tile. TileBitmap lays a plain tile in one fill mode and
 * writes back into `rect` what the caller still has to paint. CopyMasterRect blends one masked
 * piece, and TileMasked walks it across an area with TileArea. The source tile is first cut to its
 * picture by ClipSource. Destination clipping comes from BlitPiece, StretchPieceNearest or
 * ClipPiece. Pieces are x, y, width and height.
 */
#include "skin/paint/texture_fill.h"

#include <algorithm>

#include "skin/paint/piece_ops.h"

namespace paint {
namespace {

// A picture pixel equal to this whole word, alpha byte included, is filled instead of blended.
constexpr std::uint32_t kKeyWord = 0x00FF00FFu;

// The element's tile cut to its picture.
Piece TileOf(const base::Surface32& image, const TsMaskData& mask) {
  // A plain tile has no mask rows below it, so the mask offset passed is 0.
  return ClipSource(image, Piece{mask.R.left, mask.R.top, mask.R.right - mask.R.left, mask.R.bottom - mask.R.top}, 0);
}

Piece AreaOf(const RECT& r) { return Piece{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// The tiles of a row or column anchored at the far (right or bottom) end: the cut piece at the
// near end shows the tile's far part.
void TileFromFarEnd(base::Surface32& bmp, const Piece& area, const base::Surface32& image, const Piece& tile) {
  // The loop walks up and left from the far corner. For example, area height 25 with tile height
  // 10 places rows at +15 and +5 that are 10 high, then a 5-high row at the top. That top row
  // takes the tile's lower 5 rows, from tile.y + 5.
  for (int y = area.y + area.height; y > area.y;) {
    const int h = std::min(tile.height, y - area.y);
    y -= h;
    for (int x = area.x + area.width; x > area.x;) {
      const int w = std::min(tile.width, x - area.x);
      x -= w;
      BlitPiece(bmp, POINT{x, y}, image, Piece{tile.x + tile.width - w, tile.y + tile.height - h, w, h});
    }
  }
}

}  // namespace

void TileBitmap(base::Surface32& bmp, RECT& rect, const base::Surface32& image, const TsMaskData& mask, int mode) {
  const Piece tile = TileOf(image, mask);
  const Piece area = AreaOf(rect);
  // On this early return `rect` is left unchanged, so the caller still has the whole area.
  if (tile.width <= 0 || tile.height <= 0 || area.width <= 0 || area.height <= 0) return;
  const int tw = tile.width, th = tile.height;
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  const auto blit = [&](Piece src, POINT at) { BlitPiece(bmp, at, image, src); };
  const auto stretch = [&](Piece to) { StretchPieceNearest(bmp, to, image, tile); };
  // Edge strips are cut to the area. For example, a tile 20 high over an area 12 high gives a
  // 12-high strip, and the remainder rectangle T + 12 .. B is empty.
  const int sw = std::min(tw, area.width), sh = std::min(th, area.height);
  switch (mode) {
    case skindata::fmTiled:
      TileArea(area, tile, blit);
      rect = kNoAreaLeft;
      break;
    case skindata::fmStretched:
      stretch(area);
      rect = kNoAreaLeft;
      break;
    case skindata::fmTiledHorz:
      TileArea(Piece{L, T, area.width, sh}, tile, blit);
      rect = RECT{L, T + sh, R, B};
      break;
    case skindata::fmTiledVert:
      TileArea(Piece{L, T, sw, area.height}, tile, blit);
      rect = RECT{L + sw, T, R, B};
      break;
    case skindata::fmStretchHorzTop:
      stretch(Piece{L, T, area.width, sh});
      rect = RECT{L, T + sh, R, B};
      break;
    case skindata::fmStretchVertLeft:
      stretch(Piece{L, T, sw, area.height});
      rect = RECT{L + sw, T, R, B};
      break;
    case skindata::fmTileHorBtm:
      TileArea(Piece{L, B - sh, area.width, sh}, tile, blit);
      rect = RECT{L, T, R, B - sh};
      break;
    case skindata::fmTileVertRight:
    case skindata::fmReserved1:
      TileArea(Piece{R - sw, T, sw, area.height}, tile, blit);
      rect = RECT{L, T, R - sw, B};
      break;
    case skindata::fmStretchHorBtm:
      stretch(Piece{L, B - sh, area.width, sh});
      rect = RECT{L, T, R, B - sh};
      break;
    case skindata::fmStretchVertRight:
      stretch(Piece{R - sw, T, sw, area.height});
      rect = RECT{L, T, R - sw, B};
      break;
    case skindata::fmDisTiled: {
      // For example, area height 35 with tile height 10 gives 3 rows, so 30 pixels are painted.
      // The bottom 5 rows stay unpainted and are not handed back.
      const int whole_rows = area.height / th;
      if (whole_rows > 0) TileArea(Piece{L, T, area.width, whole_rows * th}, tile, blit);
      rect = kNoAreaLeft;
      break;
    }
    // The last row (column) keeps the tile's size, so its visible part is the tile's start
    // unscaled rather than the whole tile squeezed; what lies past the area is not painted.
    case skindata::fmStretchHorz:
      // `&area` clips each tile-high row. The last row may extend past B, but only the part inside
      // the area is drawn.
      for (int y = T; y < B; y += th) StretchPieceNearest(bmp, Piece{L, y, area.width, th}, image, tile, &area);
      rect = RECT{};
      break;
    case skindata::fmStretchVert:
      for (int x = L; x < R; x += tw) StretchPieceNearest(bmp, Piece{x, T, tw, area.height}, image, tile, &area);
      rect = RECT{};
      break;
    case skindata::fmFromBottomToTop:
      TileFromFarEnd(bmp, area, image, tile);
      rect = RECT{};
      break;
    default:
      break;
  }
}

// The mask row for picture row j lies mask_offset rows below it in the same picture.
void CopyMasterRect(base::Surface32& dst, POINT at, const base::Surface32& image, Piece src, int mask_offset,
                    const TCacheInfo& ci) {
  const PieceSpan span = ClipPiece(dst, at, image, src, mask_offset);
  if (span.empty()) return;
  const bool from_parent = ci.FillColor == clFuchsia;
  const std::uint32_t fill = PixelOf(ci.FillColor, 255);
  for (int j = span.j0; j < span.j1; ++j) {
    const int dy = at.y + j;
    const std::uint32_t* p = Pixels32(image.row(src.y + j)) + src.x;
    const std::uint32_t* m = Pixels32(image.row(src.y + mask_offset + j)) + src.x;
    std::uint32_t* d = Pixels32(dst.row(dy)) + at.x;
    for (int i = span.i0; i < span.i1; ++i) {
      // Key pixels skip blending. With the key colour as FillColor, a spot where the parent has no
      // pixel keeps its current value.
      if (p[i] == kKeyWord) {
        if (!from_parent) {
          d[i] = fill;
        } else if (const base::Bgra* parent = ci.ParentPixel(at.x + i, dy)) {
          d[i] = *Pixels32(parent);
        }
        continue;
      }
      // The mask's byte 16 weighs the destination against the picture. m 0 gives the picture in
      // full; m 255 keeps 255/256 of the destination. For example, m 128 with destination 200 and
      // picture 0 gives 100.
      const unsigned mv = (m[i] >> 16) & 0xFF, pm = 256u - mv;
      const std::uint32_t dv = d[i], pv = p[i];
      const unsigned b = ((dv & 0xFF) * mv + (pv & 0xFF) * pm) >> 8;
      const unsigned g = (((dv >> 8) & 0xFF) * mv + ((pv >> 8) & 0xFF) * pm) >> 8;
      const unsigned r = (((dv >> 16) & 0xFF) * mv + ((pv >> 16) & 0xFF) * pm) >> 8;
      // The destination's alpha byte is kept; only B, G and R are blended.
      d[i] = b | (g << 8) | (r << 16) | (dv & 0xFF000000u);
    }
  }
}

void TileMasked(base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci, const TsMaskData& mask,
                const base::Surface32& image, int mode) {
  if (mode != skindata::fmTiled && mode != skindata::fmDisTiled) return;
  // The mask sits Height rows below the tile, so ClipSource also checks those mask rows.
  const int mask_offset = mask.Height;
  Piece tile{mask.R.left, mask.R.top, mask.Width, mask.Height};
  tile = ClipSource(image, tile, mask_offset);
  Piece area = AreaOf(rect);
  if (tile.width <= 0 || tile.height <= 0 || area.width <= 0 || area.height <= 0) return;
  // Only whole tile rows downward: area height 35 with tile height 10 becomes 30.
  if (mode == skindata::fmDisTiled) area.height = area.height / tile.height * tile.height;
  TileArea(area, tile, [&](Piece src, POINT at) { CopyMasterRect(bmp, at, image, src, mask_offset, ci); });
}

}  // namespace paint
