/*
 * Paints a control's border into its cache picture and returns the client rectangle left inside
 * it. The control's skin section picks a border mask. With a mask, the bands under a masked frame
 * are prepared from the background colour or the parent's cache, then the mask is drawn. An extra
 * width then adds a coloured ring inside the mask's borders, and the finished bands can be copied
 * to a second picture.
 */
#include "skin/paint/border_fast.h"

#include <algorithm>

#include "skin/paint/bitmap_ops.h"
#include "skin/paint/frame_lines.h"
#include "skin/paint/mask_draw.h"
#include "skin/paint/piece_ops.h"

namespace paint {
namespace {

// Each side moves in by its own amount. When the amounts overlap, the result collapses to zero
// width or height instead of inverting.
RECT Deflate(const RECT& r, int l, int t, int rt, int b) {
  RECT c{r.left + l, r.top + t, r.right - rt, r.bottom - b};
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

// The four bands of width `w` inside `rect`: top, left, bottom, right.
template <class Band>
void ForBands(const RECT& r, int w, Band band) {
  // Top and bottom span the full width. Left and right only fill between them, so while 2w fits in
  // the height no pixel belongs to two bands.
  band(RECT{r.left, r.top, r.right, std::min<LONG>(r.bottom, r.top + w)});
  band(RECT{r.left, r.top + w, std::min<LONG>(r.right, r.left + w), r.bottom - w});
  band(RECT{r.left, std::max<LONG>(r.top, r.bottom - w), r.right, r.bottom});
  band(RECT{std::max<LONG>(r.left, r.right - w), r.top + w, r.right, r.bottom - w});
}

}  // namespace

RECT PaintBorderFast(base::Surface32& cache, const RECT& rect, int extra_width, int state, const skindata::Skin& skin,
                     const FastBorderControl& control, const TacBGInfo& parent, base::Surface32* target) {
  RECT client = rect;
  if (cache.empty() || rect.IsEmpty()) return client;
  const skindata::TsGeneralData* section =
      skin.IsValidSkinIndex(control.skin_index) ? &skin.gd[std::size_t(control.skin_index)] : nullptr;
  const skindata::TsMaskData* mask =
      section != nullptr && skin.IsValidImgIndex(section->BorderIndex) ? &skin.ma[std::size_t(section->BorderIndex)]
                                                                       : nullptr;
  int l = 0, t = 0, r = 0, b = 0;
  if (mask != nullptr) {
    // When the section declares no states, the upper bound is 0, so state 0 is used.
    state = std::clamp(state, 0, std::max(0, section->States - 1));
    const base::Surface32& image = skin.ImageOf(*mask);
    const bool parent_cache = parent.BgType == TacBGType::btCache && parent.Bmp != nullptr;
    if (mask->MaskType >= 1) {
      const int widest = std::max({int(mask->WL), int(mask->WT), int(mask->WR), int(mask->WB), 0});
      // The band's place in the parent's cache is the control's position plus the parent's offset.
      // The cache info below gets the same shift from BGInfoToCI and Moved.
      const int px = control.position.x + parent.Offset.x, py = control.position.y + parent.Offset.y;
      ForBands(rect, widest, [&](const RECT& band) {
        if (band.IsEmpty()) return;
        if (control.plain_background || !parent_cache)
          FillRect32(cache, band, control.background, 255);
        else
          BlitPiece(cache, POINT{band.left, band.top}, *parent.Bmp,
                    Piece{band.left + px, band.top + py, band.right - band.left, band.bottom - band.top});
      });
    }
    const TCacheInfo ci = BGInfoToCI(parent).Moved(control.position.x, control.position.y);
    DrawSkinRect(cache, rect, ci, *mask, image, state, true);
    l = std::max<int>(0, mask->WL);
    t = std::max<int>(0, mask->WT);
    r = std::max<int>(0, mask->WR);
    b = std::max<int>(0, mask->WB);
    client = Deflate(rect, l, t, r, b);
  }
  if (extra_width > 0) {
    // Between the mask's borders (none without a mask) and the extra width: the colour.
    const RECT outer = Deflate(rect, l, t, r, b);
    const int w = extra_width;
    // Each side takes the larger of w and the mask border. For example, left border 2 and w 5 give
    // a 3-pixel coloured band starting 2 in, while border 6 and w 5 give a band of width 0.
    const RECT inner = Deflate(rect, std::max(w, l), std::max(w, t), std::max(w, r), std::max(w, b));
    if (!outer.IsEmpty())
      FillDCBorder32(cache, outer, inner.left - outer.left, inner.top - outer.top, outer.right - inner.right,
                     outer.bottom - inner.bottom, control.background);
    client = inner;
  }
  if (target != nullptr && target != &cache) {
    // One width for the copy, wide enough for every band painted above.
    const int border = std::max({l, t, r, b, extra_width, 0});
    BitBltBorder(*target, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, cache, rect.left,
                 rect.top, border);
  }
  return client;
}

}  // namespace paint
