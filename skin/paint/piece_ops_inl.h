/*
 * Tiling walks that pass each source sub-piece and its destination point to a callback, row by
 * row. The last tile of each row and column is cut to fit.
 */
#pragma once
// Template part of piece_ops.h.
#include <algorithm>

#include "skin/paint/mask_draw.h"

namespace paint {

template <class TileFn>
void TileArea(const Piece& area, const Piece& src, TileFn tile) {
  if (src.width <= 0 || src.height <= 0 || area.width <= 0 || area.height <= 0) return;
  const int x_end = area.x + area.width, y_end = area.y + area.height;
  for (int y = area.y; y < y_end;) {
    const int h = std::min(src.height, y_end - y);
    for (int x = area.x; x < x_end;) {
      const int w = std::min(src.width, x_end - x);
      tile(Piece{src.x, src.y, w, h}, POINT{x, y});
      x += w;
    }
    y += h;
  }
}

template <class TileFn>
void TileFrameArea(const Piece& area, const Piece& src, TileFn tile) {
  if (src.width < 0 || src.height < 0) return;
  // A zero source length becomes the area's length, so a side with source width 0 over a 40-wide
  // area is one 40-wide tile.
  TileArea(area, Piece{src.x, src.y, src.width > 0 ? src.width : area.width, src.height > 0 ? src.height : area.height},
           tile);
}

}  // namespace paint
