/*
 * Paints a control from a nine-piece template in three stages: eight Copy calls lay the corners as
 * L shapes, four Side calls fill the borders between the corners, and the centre is stretched or
 * tiled last. The corner sizes M and painted widths P are first clamped to zero or more, so every
 * later size comes from non-negative margins. Copy and Side drop any piece that has no size. That
 * is how a border painted thinner than its corner leaves part of the destination untouched.
 */
#include "skin/paint/template_draw.h"

#include <algorithm>

#include "skin/paint/mask_draw.h"
#include "skin/paint/piece_ops.h"

namespace paint {
namespace {

// A zero size is normal here. For example, Mt - mt is 0 when the painted width equals the corner
// size, so the second arm of that L is not drawn.
void Copy(base::Surface32& dst, const base::Surface32& src, int dx, int dy, int sx, int sy, int w, int h) {
  if (w > 0 && h > 0) BlitPiece(dst, POINT{dx, dy}, src, Piece{sx, sy, w, h});
}

// A side strip: tiled by the middle's length or stretched from it.
void Side(base::Surface32& dst, const base::Surface32& src, int mode, const Piece& area, const Piece& middle) {
  // A side whose template middle has no size has nothing to take pixels from, so it stays
  // unpainted.
  if (area.width <= 0 || area.height <= 0 || middle.width <= 0 || middle.height <= 0) return;
  // Mode values other than 0 and 1 paint nothing for that side.
  if (mode == 0)
    TileArea(area, middle, [&](Piece s, POINT at) { BlitPiece(dst, at, src, s); });
  else if (mode == 1)
    StretchPieceNearest(dst, area, src, middle);
}

}  // namespace

void PaintControlByTemplate(base::Surface32& dst, const base::Surface32& t, const RECT& D, const RECT& S,
                            const RECT& M, const RECT& P, const RECT& modes, bool stretch_centre, bool draw_centre) {
  if (dst.empty() || t.empty()) return;
  // The m values are the painted thickness, min(M, P). For example, M.left 8 and P.left 3 give ml
  // 3 while Ml stays 8: the corner's top arm is 8 wide and its lower arm 3 wide.
  const int ml = std::max<int>(0, std::min(M.left, P.left)), mt = std::max<int>(0, std::min(M.top, P.top));
  const int mr = std::max<int>(0, std::min(M.right, P.right)), mb = std::max<int>(0, std::min(M.bottom, P.bottom));
  const int Ml = std::max<int>(0, M.left), Mt = std::max<int>(0, M.top), Mr = std::max<int>(0, M.right),
            Mb = std::max<int>(0, M.bottom);

  // Corners: top-left, bottom-left, top-right, bottom-right, each as an L.
  Copy(dst, t, D.left, D.top, S.left, S.top, Ml, mt);
  // The second arm of the L spans rows mt up to Mt and is only ml columns wide.
  Copy(dst, t, D.left, D.top + mt, S.left, S.top + mt, ml, Mt - mt);
  Copy(dst, t, D.left, D.bottom - mb, S.left, S.bottom - mb, Ml, mb);
  Copy(dst, t, D.left, D.bottom - Mb, S.left, S.bottom - Mb, ml, Mb - mb);
  Copy(dst, t, D.right - Mr, D.top, S.right - Mr, S.top, Mr, mt);
  Copy(dst, t, D.right - mr, D.top + mt, S.right - mr, S.top + mt, mr, Mt - mt);
  Copy(dst, t, D.right - Mr, D.bottom - mb, S.right - Mr, S.bottom - mb, Mr, mb);
  Copy(dst, t, D.right - mr, D.bottom - Mb, S.right - mr, S.bottom - Mb, mr, Mb - mb);

  // This is the template's middle, the part between the corners. For example, S 40 wide with Ml 8
  // and Mr 8 gives cx 24.
  const int cx = std::max<int>(0, S.right - S.left - Ml - Mr);
  const int cy = std::max<int>(0, S.bottom - S.top - Mt - Mb);
  // The inner sizes go negative when D is smaller than its corners. Side and the check before the
  // centre then skip those pieces.
  const int inner_h = D.bottom - Mb - (D.top + Mt), inner_w = D.right - Mr - (D.left + Ml);
  Side(dst, t, modes.left, Piece{D.left, D.top + Mt, ml, inner_h}, Piece{S.left, S.top + Mt, ml, cy});
  Side(dst, t, modes.top, Piece{D.left + Ml, D.top, inner_w, mt}, Piece{S.left + Ml, S.top, cx, mt});
  Side(dst, t, modes.right, Piece{D.right - mr, D.top + Mt, mr, inner_h}, Piece{S.right - mr, S.top + Mt, mr, cy});
  Side(dst, t, modes.bottom, Piece{D.left + Ml, D.bottom - mb, inner_w, mb}, Piece{S.left + Ml, S.bottom - mb, cx, mb});

  // The centre lies inside all four corner sizes M, not inside the painted widths.
  if (!draw_centre || inner_w <= 0 || inner_h <= 0) return;
  const Piece centre{D.left + Ml, D.top + Mt, inner_w, inner_h};
  const Piece middle{S.left + Ml, S.top + Mt, cx, cy};
  // Tiling needs a middle of positive size; the stretch branch does not test cx or cy here.
  if (stretch_centre)
    StretchPieceNearest(dst, centre, t, middle);
  else if (cx > 0 && cy > 0)
    TileArea(centre, middle, [&](Piece s, POINT at) { BlitPiece(dst, at, t, s); });
}

}  // namespace paint
