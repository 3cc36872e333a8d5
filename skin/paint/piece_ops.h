#pragma once
// Block operations on pieces of pictures shared by the mask and texture painters: clipping a
// piece against its source and its destination, plain and nearest-neighbour copies, and the
// tiling walk. Every read and write stays inside both pictures.
#include <utility>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/paint/stretch.h"

namespace paint {

struct Piece;

// The part of a piece that lies inside both pictures: columns i0 .. i1 - 1 and rows j0 .. j1 - 1
// of the piece. With a mask offset the mask rows (offset rows below the picture) must lie inside
// the source as well.
struct PieceSpan {
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  bool empty() const { return i1 <= i0 || j1 <= j0; }
};
PieceSpan ClipPiece(const base::Surface32& dst, POINT at, const base::Surface32& src, const Piece& piece,
                    int mask_offset = 0);

// The piece cut to its source picture (and its mask rows); the origin only moves inward.
Piece ClipSource(const base::Surface32& src, Piece piece, int mask_offset);

// A copy of the piece as a picture of its own (parts outside the source stay 0).
base::Surface32 CopyPiece(const base::Surface32& src, const Piece& piece);

// Plain copy of a piece to `at`, alpha included.
void BlitPiece(base::Surface32& dst, POINT at, const base::Surface32& src, const Piece& piece);

// Nearest-neighbour stretch of a source piece over the destination area; pixels of the area
// outside `visible` (when given) are left alone.
void StretchPieceNearest(base::Surface32& dst, const Piece& area, const base::Surface32& src, const Piece& piece,
                         const Piece* visible = nullptr);

// Resamples with `filter` to width x height; a source side of 1 is first doubled so that the
// resampler accepts it. Returns the picture unchanged when it cannot be resampled.
base::Surface32 ResampleSmooth(base::Surface32 picture, int width, int height, TFilterType filter);

// Covers `area` with tiles of the source piece's size, row by row: whole tiles while the next
// one ends before the far edge, then one piece cut to what is left. A tile of no size covers
// nothing. Calls tile(source sub-piece, destination point).
template <class TileFn>
void TileArea(const Piece& area, const Piece& src, TileFn tile);

// TileArea for the sides and centre of a frame: in a direction where the source has no length
// the whole length is one last piece, read onward from the source's start (a frame whose
// corners meet keeps its sides). A negative source length covers nothing.
template <class TileFn>
void TileFrameArea(const Piece& area, const Piece& src, TileFn tile);

}  // namespace paint

#include "skin/paint/piece_ops_inl.h"
