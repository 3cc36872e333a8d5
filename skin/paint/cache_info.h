#pragma once
// What a control paints on top of. A child asks its parent for the background behind it and
// gets a TacBGInfo; the pixel routines read the TCacheInfo made from that answer.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/paint/pixel.h"

namespace paint {

struct TCacheInfo {
  // The parent's finished background (not owned); may be the very picture being painted.
  const base::Surface32* Bmp = nullptr;
  // Control pixel (x, y) lies over Bmp pixel (x + X, y + Y).
  int X = 0;
  int Y = 0;
  // The background colour when there is no finished picture; clFuchsia when it is not known.
  TColor FillColor = clFuchsia;
  // When not ready: the margins (left, top, right, bottom widths) of the parent's border that
  // Bmp does hold; inside them the parent is plain FillColor.
  RECT FillRect{};
  bool Ready = false;

  // Control pixel (x, y) of a ready cache, or nullptr when it falls outside the parent picture.
  const base::Bgra* ParentPixel(int x, int y) const {
    if (Bmp == nullptr) return nullptr;
    const int px = x + X, py = y + Y;
    return Bmp->Contains(px, py) ? Bmp->row(py) + px : nullptr;
  }
  TCacheInfo Moved(int dx, int dy) const {
    TCacheInfo c = *this;
    c.X += dx;
    c.Y += dy;
    return c;
  }
};

// The not-ready constant passed to pieces that never show the parent.
inline constexpr TCacheInfo EmptyCI{nullptr, -99, -99, clFuchsia, {}, false};

// A ready cache info on `bmp` with the control's origin at (x, y).
inline TCacheInfo MakeCacheInfo(const base::Surface32& bmp, int x = 0, int y = 0) {
  return TCacheInfo{&bmp, x, y, clFuchsia, {}, true};
}

enum class TacBGType { btUnknown, btFill, btCache, btNotReady };

// A parent's answer to the question what lies behind a child.
struct TacBGInfo {
  const base::Surface32* Bmp = nullptr;  // the parent's cache, with btCache
  // The parent's colour, with btFill. clFuchsia until somebody answers, so that an
  // unanswered record never hands on an undefined colour.
  TColor Color = clFuchsia;
  POINT Offset{};                 // the child's origin inside the parent's cache
  RECT R{};                       // with PleaseDraw: the area to paint, in the child's coordinates
  RECT FillRect{};                // margins of the parent's border that Bmp holds
  TacBGType BgType = TacBGType::btUnknown;
  bool PleaseDraw = false;        // paint the background into DrawDC instead of describing it
  base::Surface32* DrawDC = nullptr;
};

// btCache: a ready cache info on Bmp at Offset; anything else: not ready, with the colour and
// the border margins.
inline TCacheInfo BGInfoToCI(const TacBGInfo& info) {
  if (info.BgType == TacBGType::btCache && info.Bmp != nullptr)
    return MakeCacheInfo(*info.Bmp, info.Offset.x, info.Offset.y);
  TCacheInfo ci;
  ci.Bmp = info.Bmp;
  ci.X = info.Offset.x;
  ci.Y = info.Offset.y;
  ci.Ready = false;
  ci.FillColor = info.Color;
  ci.FillRect = info.FillRect;
  return ci;
}

}  // namespace paint
