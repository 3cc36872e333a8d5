#pragma once
// Drawing the image elements of a skin (border masks, glyphs) into 32-bit pictures.
//
// An element is a rectangle R of its picture (its own image, else the skin's master bitmap)
// holding ImageCount frames side by side. With MaskType 0 the key colour clFuchsia marks
// transparent pixels; with MaskType 1 a grey mask of the same layout lies Height rows below
// the pictures, its red byte m saying how much of what is under the picture remains
// (0 opaque picture, 255 invisible). Key pixels may show the parent through a TCacheInfo.
//
// Source rectangles are clipped to the element's picture and destination pieces to the
// destination: odd skin geometry never reads or writes outside a picture.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/data/mask_data.h"
#include "skin/paint/cache_info.h"
#include "skin/paint/pixel.h"
#include "skin/paint/rects.h"

namespace paint {

using skindata::TsMaskData;

// DrawMode bits of a border mask.
inline constexpr int kDrawStretch = 1;       // stretch sides and centre, else tile them
inline constexpr int kDrawNoState0 = 2;      // draw nothing in state 0
inline constexpr int kDrawCentre = 4;        // draw the centre piece

// A piece of a picture: origin and size (half-open).
struct Piece {
  int x = 0, y = 0, width = 0, height = 0;
};

// The frame of `state` (clamped to 0 .. ImageCount - 1): its picture's top-left corner.
POINT FrameOrigin(const TsMaskData& mask, int state);

// Key-colour copy of the inclusive source rectangle to (x, y). Key = the whole source pixel
// equals the pixel of `key` with alpha 0.
//  - update_trans, ready, with a bitmap: onto the cache bitmap itself non-key pixels get alpha
//    255 and key pixels stay; onto another picture key pixels take the parent pixel at
//    (x + X, y + Y) where that lies inside the parent, non-key pixels are copied as they are;
//  - ready: non-key pixels copied, key pixels stay;
//  - otherwise: key pixels take FillColor with the alpha of destination pixel (0, 0), non-key
//    pixels copied.
void CopyTransRect(base::Surface32& dst, const base::Surface32& src, int x, bool update_trans, const TCacheInfo& ci,
                   TColor key, InclusiveRect src_rect, int y);

// Masked copy of a piece: picture p at `src` of `image`, mask m `mask_offset` rows below it.
// Per channel ((d - p) * m + p * 256) >> 8.
//  - ready with a bitmap and update_trans: alpha 255; key p takes the parent pixel (when inside);
//  - ready without update_trans: every pixel mixes, alpha 255;
//  - not ready with update_trans: key p writes FillColor's colour, others mix, alpha kept;
//  - not ready without: key p leaves the destination, others mix, alpha kept.
void CopyByMask(base::Surface32& dst, POINT at, const base::Surface32& image, Piece src, int mask_offset,
                const TCacheInfo& ci, bool update_trans);

// A piece stretched to (dx, dy, dw, dh). Mask offset 0: nearest-neighbour copy. Otherwise
// picture and mask are scaled (Mitchell when the piece shrinks along one axis only or when
// `smooth`, nearest otherwise) and mixed ((d - p) * m + p * 256) >> 8 with alpha 255.
// Nothing for a negative destination origin or size, or a destination smaller than 2 x 2.
void StretchBltMask(base::Surface32& dst, int dx, int dy, int dw, int dh, const base::Surface32& image, Piece src,
                    int mask_offset, bool smooth);

// A border mask as a nine-piece frame over `rect`: corners at their size, sides and centre
// tiled or stretched (DrawMode bit 0), the centre only with DrawMode bit 2, nothing in state 0
// with DrawMode bit 1. Border widths shrink (left loses the excess div 2, right the rest) when
// the rectangle is narrower than both; nothing is drawn below 2 x 2 or without a centre.
// A tiled side whose source has no length (Width = WL + WR) is one piece of the side's length
// read from where its source starts. Key-colour sides and centre stretch as plain copies,
// wherever the rectangle lies; masked ones go through StretchBltMask.
// `update_corners` lets key-coloured corner pixels of a mask with CornerType > 0 show the parent.
void DrawSkinRect(base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci, const TsMaskData& mask,
                  const base::Surface32& image, int state, bool update_corners);

// Masked copy that builds alpha (pictures for layered windows), m the mask's red byte:
// a key-coloured p takes the parent pixel (all four bytes) with a ready cache info that has a
// picture, else the destination's alpha becomes 0; other pixels get R, G, B =
// (d * m + p * (255 - m)) >> 8, or with opacity below 255, k = opacity * (255 - m) >> 8 and
// (d * (255 - k) + p * k) >> 8. Alpha 0 becomes 255 - m, 255 stays, others max(alpha, 255 - m).
void CopyByMask32(base::Surface32& dst, POINT at, const base::Surface32& image, Piece src, int mask_offset,
                  const TCacheInfo& ci, int opacity = 255);

// Stretched piece that builds alpha: picture by Mitchell, mask by Hermite where smoothing is
// called for. Mask 0: the picture, alpha 255; 255: nothing; otherwise w = min(m, alpha):
// (d * w + p * (255 - w)) >> 8, alpha max(alpha, 255 - m).
void StretchBltMask32(base::Surface32& dst, int dx, int dy, int dw, int dh, const base::Surface32& image, Piece src,
                      int mask_offset, bool smooth);

// The nine-piece frame for pictures with alpha: masked pieces through CopyByMask32 and
// StretchBltMask32; key-colour corners always show the parent (CopyTransRect with update).
void DrawSkinRect32(base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci, const TsMaskData& mask,
                    const base::Surface32& image, int state);
// The same with each border width limited to `limits` and the picture weighted by `opacity`.
void DrawSkinRect32Ex(base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci, const TsMaskData& mask,
                      const base::Surface32& image, int state, const RECT& limits, int opacity);

// The border widths DrawSkinRect uses for a rectangle of that size: {left, top, right, bottom}.
RECT FrameBorders(const TsMaskData& mask, int width, int height);

// One frame of a glyph at `at`, at its own size; a negative coordinate cuts that side.
// Opacity mode 1 draws key-colour glyphs opaque, other modes at half strength (weight 127).
void DrawSkinGlyph(base::Surface32& bmp, POINT at, int state, int opacity_mode, const TsMaskData& mask,
                   const base::Surface32& image, const TCacheInfo& ci);

// Glyph copy through its grey mask (MaskType >= 1): non-key picture pixels with a mask value
// below 255 mix ((d - p) * w + p * 256) >> 8, w = mask channel (opacity mode 1) or
// min(mask channel + 100, 255); alpha a becomes a + ((a - 255) * (m - 255) >> 8).
// MaskType 0: non-key pixels copied as they are.
void BlendGlyphByMask(base::Surface32& dst, POINT at, const base::Surface32& image, Piece src, int mask_offset,
                      int mask_type, int opacity_mode);

// Mask form of FillTransPixels32: where the element's frame-0 pixel of the chosen corner is
// the key colour (alpha ignored), the destination pixel takes the source pixel at the same
// offset from `src_origin`. Corner codes: 14 top-right, 16 bottom-left, 17 bottom-right,
// anything else top-left.
void FillTransPixels32(base::Surface32& dst, const base::Surface32& src, const RECT& rect, POINT src_origin,
                       const TsMaskData& mask, const base::Surface32& image, int corner_code);

}  // namespace paint
