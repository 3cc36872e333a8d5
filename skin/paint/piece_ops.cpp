/*
 * Clips, copies and nearest-neighbour stretches rectangular pieces between Surface32 pictures.
 * ClipPiece works out the span that is in bounds, and BlitPiece copies that span row by row.
 * CopyPiece reuses BlitPiece with a negative origin to cut a piece out. ResampleSmooth wraps the
 * Stretch resampler.
 */
#include "skin/paint/piece_ops.h"

#include <algorithm>
#include <cstring>

#include "skin/paint/mask_draw.h"

namespace paint {

PieceSpan ClipPiece(const base::Surface32& dst, POINT at, const base::Surface32& src, const Piece& piece,
                    int mask_offset) {
  PieceSpan s;
  // Each bound keeps one index inside a picture: -at.x for the destination and -piece.x for the
  // source. For example, at.x = -3 and piece.x = 1 give i0 = 3.
  s.i0 = std::max({0, -int(at.x), -piece.x});
  s.i1 = std::min({piece.width, dst.width() - int(at.x), src.width() - piece.x});
  // The mask rows start mask_offset rows below the picture and must be in bounds too, so a
  // negative offset can raise j0.
  s.j0 = std::max({0, -int(at.y), -piece.y, -(piece.y + mask_offset)});
  s.j1 = std::min({piece.height, dst.height() - int(at.y), src.height() - piece.y,
                   src.height() - (piece.y + mask_offset)});
  return s;
}

Piece ClipSource(const base::Surface32& src, Piece p, int mask_offset) {
  // With a negative offset the mask lies above the picture, so the picture cannot start before row
  // -mask_offset.
  const int top_limit = std::max(0, -mask_offset);
  if (p.x < 0) { p.width += p.x; p.x = 0; }
  if (p.y < top_limit) { p.height -= top_limit - p.y; p.y = top_limit; }
  p.width = std::min(p.width, src.width() - p.x);
  p.height = std::min({p.height, src.height() - p.y, src.height() - (p.y + mask_offset)});
  if (p.width < 0) p.width = 0;
  if (p.height < 0) p.height = 0;
  return p;
}

base::Surface32 CopyPiece(const base::Surface32& src, const Piece& piece) {
  base::Surface32 out(std::max(piece.width, 0), std::max(piece.height, 0));
  // Placing the whole source at (-piece.x, -piece.y) puts the piece at the output's origin;
  // BlitPiece's clipping leaves out the parts outside the source.
  BlitPiece(out, POINT{-piece.x, -piece.y}, src, Piece{0, 0, src.width(), src.height()});
  return out;
}

void BlitPiece(base::Surface32& dst, POINT at, const base::Surface32& src, const Piece& piece) {
  const PieceSpan s = ClipPiece(dst, at, src, piece);
  if (s.empty()) return;
  for (int j = s.j0; j < s.j1; ++j)
    std::memcpy(dst.row(at.y + j) + at.x + s.i0, src.row(piece.y + j) + piece.x + s.i0,
                std::size_t(s.i1 - s.i0) * sizeof(base::Bgra));
}

void StretchPieceNearest(base::Surface32& dst, const Piece& area, const base::Surface32& src, const Piece& piece,
                         const Piece* visible) {
  if (area.width <= 0 || area.height <= 0 || piece.width <= 0 || piece.height <= 0) return;
  int x0 = std::max(area.x, 0), x1 = std::min(area.x + area.width, dst.width());
  int y0 = std::max(area.y, 0), y1 = std::min(area.y + area.height, dst.height());
  if (visible != nullptr) {
    x0 = std::max(x0, visible->x);
    x1 = std::min(x1, visible->x + visible->width);
    y0 = std::max(y0, visible->y);
    y1 = std::min(y1, visible->y + visible->height);
  }
  for (int y = y0; y < y1; ++y) {
    // Maps the row offset by piece.height / area.height, using 64 bits against overflow. With area
    // height 10 and piece height 5, row 7 reads piece row 3.
    const int sy = piece.y + int(std::int64_t(y - area.y) * piece.height / area.height);
    if (sy < 0 || sy >= src.height()) continue;
    const base::Bgra* s = src.row(sy);
    base::Bgra* d = dst.row(y);
    for (int x = x0; x < x1; ++x) {
      const int sx = piece.x + int(std::int64_t(x - area.x) * piece.width / area.width);
      if (sx >= 0 && sx < src.width()) d[x] = s[sx];
    }
  }
}

base::Surface32 ResampleSmooth(base::Surface32 picture, int width, int height, TFilterType filter) {
  if (picture.empty() || width < 2 || height < 2) return picture;
  // A side shorter than 2 is first nearest-stretched to 2, so a 1 x 5 picture becomes 2 x 5.
  if (picture.width() < 2 || picture.height() < 2) {
    base::Surface32 doubled;
    StretchNearest(picture, doubled, std::max(picture.width(), 2), std::max(picture.height(), 2));
    picture = std::move(doubled);
  }
  if (picture.width() == width && picture.height() == height) return picture;
  base::Surface32 out;
  Stretch(picture, out, width, filter, height);
  // When Stretch does not give the requested size, the (possibly doubled) input is returned.
  return out.width() == width && out.height() == height ? out : picture;
}

}  // namespace paint
