/*
 * Draws skin frames and glyphs from a skin image onto 32-bit pictures. States sit side by side in
 * the image, one frame width apart from mask.R.left; a mask, when MaskType is 1 or more, lies
 * mask_offset rows below the picture, and its red byte weighs destination against picture. Pixels
 * equal to the key word are not painted: they are left alone, or take the parent's pixel from the
 * cache info, the cache's fill colour or zero alpha, depending on the mode. DrawSkinRect and
 * DrawSkinRect32Ex size the borders with FrameBorders, then WalkNinePiece hands each corner to a
 * copy routine and each side and centre to tiling or stretching. DrawSkinGlyph blends a single
 * frame, and FillTransPixels32 copies from another picture wherever a frame corner holds the key
 * word.
 */
#include "skin/paint/mask_draw.h"

#include <algorithm>

#include "skin/paint/bitmap_ops.h"
#include "skin/paint/piece_ops.h"
#include "skin/paint/stretch.h"

namespace paint {
namespace {

// Matched against whole 32-bit pixels in CopyByMask and CopyByMask32, so a key pixel there must
// have a zero alpha byte; FillTransPixels32 strips alpha before it compares.
constexpr std::uint32_t kKeyWord = 0x00FF00FFu;

// A row seen as packed words with blue in the low byte and alpha in the high byte, as MixByMask's
// shifts read them.
std::uint32_t* Row(base::Surface32& s, int y) { return Pixels32(s.row(y)); }
const std::uint32_t* Row(const base::Surface32& s, int y) { return Pixels32(s.row(y)); }

// ((d - p) * m + p * 256) >> 8 per colour byte, written without negative terms; alpha from `a`.
inline std::uint32_t MixByMask(std::uint32_t d, std::uint32_t p, unsigned m, std::uint32_t a) {
  // m is the destination's weight and 256 - m the picture's: m 0 gives p, and d 200, p 100, m 128
  // gives (25600 + 12800) >> 8 = 150.
  const unsigned pm = 256u - m;
  const unsigned b = ((d & 0xFF) * m + (p & 0xFF) * pm) >> 8;
  const unsigned g = (((d >> 8) & 0xFF) * m + ((p >> 8) & 0xFF) * pm) >> 8;
  const unsigned r = (((d >> 16) & 0xFF) * m + ((p >> 16) & 0xFF) * pm) >> 8;
  return b | (g << 8) | (r << 16) | (a << 24);
}

}  // namespace

POINT FrameOrigin(const TsMaskData& mask, int state) {
  // The state is clamped to the frames that exist, and a count of 0 acts as 1; with R.left 10,
  // Width 20 and 3 frames, state 5 uses frame 2 at x 50.
  const int last = std::max(0, int(mask.ImageCount) - 1);
  const int s = std::clamp(state, 0, last);
  return POINT{LONG(mask.R.left + s * mask.Width), LONG(mask.R.top)};
}

void CopyTransRect(base::Surface32& dst, const base::Surface32& src, int x, bool update_trans, const TCacheInfo& ci,
                   TColor key, InclusiveRect r, int y) {
  // A source edge left of or above 0 is cut and the destination moves by the same amount, so
  // r.left -3 adds 3 to x.
  if (r.left < 0) { x -= r.left; r.left = 0; }
  if (r.top < 0) { y -= r.top; r.top = 0; }
  r.right = std::min(r.right, src.width() - 1);
  r.bottom = std::min(r.bottom, src.height() - 1);
  const PieceSpan span = ClipPiece(dst, POINT{x, y}, src, Piece{r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1});
  if (span.empty()) return;
  // Source pixels are compared with the key colour as a word with zero alpha.
  const std::uint32_t key_word = PixelOf(key, 0);
  // Three modes for key pixels: take the parent's pixel (parent ready, not the destination
  // itself), leave the pixel alone (the cache bitmap is the destination, or the cache is ready
  // without update), or fill (cache not ready).
  const bool onto_parent = update_trans && ci.Ready && ci.Bmp != nullptr;
  const bool onto_itself = onto_parent && ci.Bmp == &dst;
  const std::uint32_t fill = PixelOf(ci.FillColor, 0) & 0x00FFFFFFu;
  // The fill keeps the alpha of the destination's top-left pixel.
  const std::uint32_t fill_alpha = dst.empty() ? 0 : Row(dst, 0)[0] & 0xFF000000u;
  for (int j = span.j0; j < span.j1; ++j) {
    const int dy = y + j;
    const std::uint32_t* s = Row(src, r.top + j) + r.left;
    std::uint32_t* d = Row(dst, dy) + x;
    for (int i = span.i0; i < span.i1; ++i) {
      const std::uint32_t p = s[i];
      if (p != key_word) {
        // When painting into the cache's own bitmap, copied pixels are forced opaque.
        d[i] = onto_itself ? (p | 0xFF000000u) : p;
      } else if (onto_parent && !onto_itself) {
        // Where the cache gives no parent pixel, the destination pixel stays as it was.
        if (const base::Bgra* parent = ci.ParentPixel(x + i, dy)) d[i] = *Pixels32(parent);
      } else if (!ci.Ready) {
        d[i] = fill | fill_alpha;
      }
    }
  }
}

void CopyByMask(base::Surface32& dst, POINT at, const base::Surface32& image, Piece src, int mask_offset,
                const TCacheInfo& ci, bool update_trans) {
  // The span covers only pixels where destination, picture and mask rows are all inside their
  // surfaces.
  const PieceSpan span = ClipPiece(dst, at, image, src, mask_offset);
  if (span.empty()) return;
  const bool ready_bmp = ci.Ready && ci.Bmp != nullptr;
  const std::uint32_t fill = PixelOf(ci.FillColor, 0) & 0x00FFFFFFu;
  for (int j = span.j0; j < span.j1; ++j) {
    const int dy = at.y + j;
    const std::uint32_t* p = Row(image, src.y + j) + src.x;
    const std::uint32_t* m = Row(image, src.y + mask_offset + j) + src.x;
    std::uint32_t* d = Row(dst, dy) + at.x;
    for (int i = span.i0; i < span.i1; ++i) {
      // The mask weight is the red byte of the mask pixel: 0 shows the picture, 255 keeps nearly
      // all of the destination.
      const unsigned mv = (m[i] >> 16) & 0xFF;
      const bool key = p[i] == kKeyWord;
      // With a ready parent and an update requested, key pixels become the parent's pixel made
      // opaque, or the destination made opaque where there is none.
      if (ready_bmp && update_trans) {
        if (key) {
          if (const base::Bgra* parent = ci.ParentPixel(at.x + i, dy))
            d[i] = *Pixels32(parent) | 0xFF000000u;
          else
            d[i] |= 0xFF000000u;
        } else {
          d[i] = MixByMask(d[i], p[i], mv, 255);
        }
      } else if (ci.Ready) {
        // Ready cache without update: key pixels are mixed like any other pixel, and the result is
        // opaque.
        d[i] = MixByMask(d[i], p[i], mv, 255);
      } else if (key) {
        // Cache not ready: key pixels take the fill colour and keep their alpha, and only when an
        // update is requested.
        if (update_trans) d[i] = fill | (d[i] & 0xFF000000u);
      } else {
        // Other pixels keep the destination's alpha.
        d[i] = MixByMask(d[i], p[i], mv, d[i] >> 24);
      }
    }
  }
}

void StretchBltMask(base::Surface32& dst, int dx, int dy, int dw, int dh, const base::Surface32& image, Piece src,
                    int mask_offset, bool smooth) {
  // The destination origin must not be negative and the picture must be at least 2 by 2.
  if (dx < 0 || dy < 0 || dw <= 0 || dh <= 0 || dst.width() < 2 || dst.height() < 2) return;
  src = ClipSource(image, src, mask_offset);
  if (src.width <= 0 || src.height <= 0) return;
  // Without a mask the piece is stretched nearest-neighbour and copied as it is.
  if (mask_offset == 0) {
    StretchPieceNearest(dst, Piece{dx, dy, dw, dh}, image, src);
    return;
  }
  // The written area is cut at the picture's right and bottom edges.
  const int x1 = std::min(dx + dw, dst.width()), y1 = std::min(dy + dh, dst.height());
  // A single source pixel covers the area uniformly: weight 255 leaves it unchanged, 0 copies the
  // pixel opaque, and anything else mixes.
  if (src.width == 1 && src.height == 1 && smooth) {
    const std::uint32_t p = Row(image, src.y)[src.x];
    const unsigned m = (Row(image, src.y + mask_offset)[src.x] >> 16) & 0xFF;
    if (m == 255) return;
    for (int y = dy; y < y1; ++y) {
      std::uint32_t* d = Row(dst, y);
      for (int x = dx; x < x1; ++x) d[x] = m == 0 ? (p | 0xFF000000u) : MixByMask(d[x], p, m, 255);
    }
    return;
  }
  base::Surface32 picture = CopyPiece(image, src);
  base::Surface32 mask = CopyPiece(image, Piece{src.x, src.y + mask_offset, src.width, src.height});
  // True when exactly one axis shrinks: a 10-by-10 source drawn at 5 by 20 gives true, at 5 by 5
  // gives false.
  const bool one_axis_shrink = (dw < src.width) != (dh < src.height);
  // Smooth resampling needs both target sizes above 1; otherwise both planes are stretched
  // nearest-neighbour.
  if ((one_axis_shrink || smooth) && dw > 1 && dh > 1) {
    picture = ResampleSmooth(std::move(picture), dw, dh, TFilterType::ftMitchell);
    mask = ResampleSmooth(std::move(mask), dw, dh, TFilterType::ftMitchell);
  } else {
    base::Surface32 p2, m2;
    StretchNearest(picture, p2, dw, dh);
    StretchNearest(mask, m2, dw, dh);
    picture = std::move(p2);
    mask = std::move(m2);
  }
  // Nothing is drawn if either resampled plane has a size other than the target.
  if (picture.width() != dw || picture.height() != dh || mask.width() != dw || mask.height() != dh) return;
  for (int y = dy; y < y1; ++y) {
    std::uint32_t* d = Row(dst, y);
    // The row pointers are shifted back by dx so that they can be indexed with destination x.
    const std::uint32_t* p = Row(picture, y - dy) - dx;
    const std::uint32_t* m = Row(mask, y - dy) - dx;
    for (int x = dx; x < x1; ++x) d[x] = MixByMask(d[x], p[x], (m[x] >> 16) & 0xFF, 255);
  }
}

RECT FrameBorders(const TsMaskData& mask, int width, int height) {
  // Negative widths count as 0; when both exceed the size, the excess is split, the first side
  // losing the floor half: 10 and 10 in 15 lose 2 and 3, giving 8 and 7.
  const auto shrink = [](int a, int b, int size, int& out_a, int& out_b) {
    a = std::max(a, 0);
    b = std::max(b, 0);
    if (size < a + b) {
      const int e = a + b - size;
      a = std::max(0, a - e / 2);
      b = std::max(0, b - (e - e / 2));
    }
    out_a = a;
    out_b = b;
  };
  int l, r, t, b;
  shrink(mask.WL, mask.WR, width, l, r);
  shrink(mask.WT, mask.WB, height, t, b);
  // The result holds border widths, not coordinates.
  return RECT{l, t, r, b};
}

namespace {

// The nine pieces of a frame in their order, source from the state's frame, destination inside
// `rect`: corner(source, x, y) for the corners, fill(source, area, smooth) for sides and centre.
// False when the frame leaves no centre (nothing is drawn then).
template <class Corner, class Fill>
bool WalkNinePiece(const RECT& rect, const TsMaskData& mask, int state, const RECT& widths, bool centre,
                   Corner corner, Fill fill) {
  const int W = rect.right - rect.left, H = rect.bottom - rect.top;
  const int l = widths.left, t = widths.top, r = widths.right, b = widths.bottom;
  // Source centre size; borders wider than the frame leave it negative and nothing is drawn.
  const int cw = mask.Width - l - r, ch = mask.Height - t - b;
  if (cw < 0 || ch < 0) return false;
  const POINT o = FrameOrigin(mask, state);
  const int x0 = o.x, y0 = o.y;
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  // Order: top-left corner, left side, top side, bottom-left corner, bottom side, bottom-right
  // corner, top-right corner, right side, then the centre; destination sides are the rectangle
  // less the borders and may be empty, which the fill callbacks skip.
  corner(Piece{x0, y0, l, t}, L, T);
  fill(Piece{x0, y0 + t, l, ch}, Piece{L, T + t, l, H - t - b}, false);
  fill(Piece{x0 + l, y0, cw, t}, Piece{L + l, T, W - l - r, t}, false);
  corner(Piece{x0, y0 + mask.Height - b, l, b}, L, B - b);
  fill(Piece{x0 + l, y0 + mask.Height - b, cw, b}, Piece{L + l, B - b, W - l - r, b}, false);
  corner(Piece{x0 + l + cw, y0 + mask.Height - b, r, b}, R - r, B - b);
  corner(Piece{x0 + l + cw, y0, r, t}, R - r, T);
  fill(Piece{x0 + l + cw, y0 + t, r, ch}, Piece{R - r, T + t, r, H - t - b}, false);
  // Only the centre asks for smooth stretching.
  if (centre) fill(Piece{x0 + l, y0 + t, cw, ch}, Piece{L + l, T + t, W - l - r, H - t - b}, true);
  return true;
}

// Width and height become inclusive right and bottom edges: {5,5,3,2} becomes {5,5,7,6}.
InclusiveRect Inclusive(const Piece& p) { return InclusiveRect{p.x, p.y, p.x + p.width - 1, p.y + p.height - 1}; }

// A side or centre of a key-colour frame when stretching: a plain stretched copy, key colour
// included, cut to the picture wherever it lies (also left of or above its origin).
void StretchKeyPiece(base::Surface32& bmp, const Piece& area, const base::Surface32& image, Piece src) {
  // The source is cut to the image with no mask rows; the area is left for StretchPieceNearest to
  // handle.
  src = ClipSource(image, src, 0);
  if (src.width > 0 && src.height > 0) StretchPieceNearest(bmp, area, image, src);
}

}  // namespace

void DrawSkinRect(base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci, const TsMaskData& mask,
                  const base::Surface32& image, int state, bool update_corners) {
  // Frames flagged kDrawNoState0 draw nothing for state 0.
  if (state == 0 && (mask.DrawMode & kDrawNoState0)) return;
  const int W = rect.right - rect.left, H = rect.bottom - rect.top;
  if (W < 2 || H < 2 || image.empty() || bmp.empty()) return;
  const bool stretch = (mask.DrawMode & kDrawStretch) != 0;
  const bool masked = mask.MaskType >= 1;
  // The mask starts one frame height below the picture.
  const int mask_offset = mask.Height;
  // Corners take pixels from the parent only when the caller asks and the frame has a corner type
  // above 0.
  const bool corner_update = update_corners && mask.CornerType > 0;

  // Corners are always copied at their own size, never stretched or tiled.
  const auto corner = [&](Piece src, int dx, int dy) {
    if (src.width <= 0 || src.height <= 0) return;
    if (masked)
      CopyByMask(bmp, POINT{dx, dy}, image, src, mask_offset, ci, corner_update);
    else
      CopyTransRect(bmp, image, dx, corner_update, ci, clFuchsia, Inclusive(src), dy);
  };
  // A side or the centre: one tile copied as it is (key colour included) or through its mask.
  const auto tile = [&](Piece src, POINT at) {
    if (masked)
      CopyByMask(bmp, at, image, src, mask_offset, EmptyCI, false);
    else
      BlitPiece(bmp, at, image, src);
  };
  const auto fill = [&](Piece src, Piece area, bool smooth) {
    if (area.width <= 0 || area.height <= 0) return;
    // Without stretching, TileFrameArea repeats the source piece across the area through `tile`.
    if (!stretch)
      TileFrameArea(area, src, tile);
    else if (masked)
      StretchBltMask(bmp, area.x, area.y, area.width, area.height, image, src, mask_offset, smooth);
    else
      StretchKeyPiece(bmp, area, image, src);
  };
  // When the borders leave no centre, nothing at all is drawn.
  WalkNinePiece(rect, mask, state, FrameBorders(mask, W, H), (mask.DrawMode & kDrawCentre) != 0, corner, fill);
}

void CopyByMask32(base::Surface32& dst, POINT at, const base::Surface32& image, Piece src, int mask_offset,
                  const TCacheInfo& ci, int opacity) {
  const PieceSpan span = ClipPiece(dst, at, image, src, mask_offset);
  if (span.empty()) return;
  // Key pixels become the parent's pixel, alpha included, when the cache is ready; otherwise only
  // their alpha drops to 0.
  const bool from_parent = ci.Ready && ci.Bmp != nullptr;
  for (int j = span.j0; j < span.j1; ++j) {
    const int dy = at.y + j;
    const base::Bgra* p = image.row(src.y + j) + src.x;
    const base::Bgra* m = image.row(src.y + mask_offset + j) + src.x;
    base::Bgra* d = dst.row(dy) + at.x;
    for (int i = span.i0; i < span.i1; ++i) {
      if (*Pixels32(&p[i]) == kKeyWord) {
        if (!from_parent) {
          d[i].a = 0;
        } else if (const base::Bgra* parent = ci.ParentPixel(at.x + i, dy)) {
          d[i] = *parent;
        }
        continue;
      }
      const int mv = m[i].r;
      // At full opacity the destination keeps mv / 256 and the picture adds (255 - mv) / 256.
      if (opacity >= 255) {
        d[i].b = std::uint8_t((d[i].b * mv + p[i].b * (255 - mv)) >> 8);
        d[i].g = std::uint8_t((d[i].g * mv + p[i].g * (255 - mv)) >> 8);
        d[i].r = std::uint8_t((d[i].r * mv + p[i].r * (255 - mv)) >> 8);
      } else {
        // Otherwise the picture's share is scaled by opacity: opacity 128 with mv 0 gives k = 127.
        const int k = (opacity * (255 - mv)) >> 8;
        d[i].b = std::uint8_t((d[i].b * (255 - k) + p[i].b * k) >> 8);
        d[i].g = std::uint8_t((d[i].g * (255 - k) + p[i].g * k) >> 8);
        d[i].r = std::uint8_t((d[i].r * (255 - k) + p[i].r * k) >> 8);
      }
      // A transparent destination takes 255 - mv as alpha, an opaque one stays opaque, and any
      // other keeps the larger of the two: alpha 100 with mv 50 becomes 205.
      if (d[i].a == 0)
        d[i].a = std::uint8_t(255 - mv);
      else if (d[i].a != 255)
        d[i].a = std::uint8_t(std::max(int(d[i].a), 255 - mv));
    }
  }
}

void StretchBltMask32(base::Surface32& dst, int dx, int dy, int dw, int dh, const base::Surface32& image, Piece src,
                      int mask_offset, bool smooth) {
  if (dx < 0 || dy < 0 || dw <= 0 || dh <= 0 || dst.width() < 2 || dst.height() < 2) return;
  src = ClipSource(image, src, mask_offset);
  if (src.width <= 0 || src.height <= 0) return;
  if (mask_offset == 0) {
    StretchPieceNearest(dst, Piece{dx, dy, dw, dh}, image, src);
    return;
  }
  base::Surface32 picture = CopyPiece(image, src);
  base::Surface32 mask = CopyPiece(image, Piece{src.x, src.y + mask_offset, src.width, src.height});
  const bool one_axis_shrink = (dw < src.width) != (dh < src.height);
  // Unlike StretchBltMask, the mask plane is resampled with a Hermite filter, and a single-pixel
  // source always goes the nearest-neighbour way.
  if ((one_axis_shrink || smooth) && dw > 1 && dh > 1 && !(src.width == 1 && src.height == 1)) {
    picture = ResampleSmooth(std::move(picture), dw, dh, TFilterType::ftMitchell);
    mask = ResampleSmooth(std::move(mask), dw, dh, TFilterType::ftHermite);
  } else {
    base::Surface32 p2, m2;
    StretchNearest(picture, p2, dw, dh);
    StretchNearest(mask, m2, dw, dh);
    picture = std::move(p2);
    mask = std::move(m2);
  }
  if (picture.width() != dw || picture.height() != dh || mask.width() != dw || mask.height() != dh) return;
  const int x1 = std::min(dx + dw, dst.width()), y1 = std::min(dy + dh, dst.height());
  for (int y = dy; y < y1; ++y) {
    base::Bgra* d = dst.row(y);
    const base::Bgra* p = picture.row(y - dy) - dx;
    const base::Bgra* m = mask.row(y - dy) - dx;
    for (int x = dx; x < x1; ++x) {
      const int mv = m[x].r;
      if (mv == 255) continue;
      if (mv == 0) {
        d[x] = base::Bgra{p[x].b, p[x].g, p[x].r, 255};
        continue;
      }
      // The destination keeps at most its own alpha as weight, so transparent pixels (alpha 0)
      // take the picture almost fully.
      const int w = std::min(mv, int(d[x].a));
      d[x].b = std::uint8_t((d[x].b * w + p[x].b * (255 - w)) >> 8);
      d[x].g = std::uint8_t((d[x].g * w + p[x].g * (255 - w)) >> 8);
      d[x].r = std::uint8_t((d[x].r * w + p[x].r * (255 - w)) >> 8);
      d[x].a = std::uint8_t(std::max(int(d[x].a), 255 - mv));
    }
  }
}

void DrawSkinRect32Ex(base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci, const TsMaskData& mask,
                      const base::Surface32& image, int state, const RECT& limits, int opacity) {
  if (state == 0 && (mask.DrawMode & kDrawNoState0)) return;
  const int W = rect.right - rect.left, H = rect.bottom - rect.top;
  if (W < 2 || H < 2 || image.empty() || bmp.empty()) return;
  const bool stretch = (mask.DrawMode & kDrawStretch) != 0;
  const bool masked = mask.MaskType >= 1;
  const int mask_offset = mask.Height;
  // Each border is further capped by the matching limit; DrawSkinRect32 passes limits that never
  // cap.
  RECT widths = FrameBorders(mask, W, H);
  widths.left = std::min(widths.left, limits.left);
  widths.top = std::min(widths.top, limits.top);
  widths.right = std::min(widths.right, limits.right);
  widths.bottom = std::min(widths.bottom, limits.bottom);
  // A negative limit draws nothing.
  if (widths.left < 0 || widths.top < 0 || widths.right < 0 || widths.bottom < 0) return;

  const auto corner = [&](Piece src, int dx, int dy) {
    if (src.width <= 0 || src.height <= 0) return;
    if (masked)
      CopyByMask32(bmp, POINT{dx, dy}, image, src, mask_offset, ci, opacity);
    else
      CopyTransRect(bmp, image, dx, true, ci, clFuchsia, Inclusive(src), dy);
  };
  const auto tile = [&](Piece src, POINT at) {
    if (masked)
      CopyByMask32(bmp, at, image, src, mask_offset, EmptyCI, opacity);
    else
      BlitPiece(bmp, at, image, src);
  };
  const auto fill = [&](Piece src, Piece area, bool smooth) {
    if (area.width <= 0 || area.height <= 0) return;
    if (!stretch)
      TileFrameArea(area, src, tile);
    else if (masked)
      StretchBltMask32(bmp, area.x, area.y, area.width, area.height, image, src, mask_offset, smooth);
    else
      StretchKeyPiece(bmp, area, image, src);
  };
  WalkNinePiece(rect, mask, state, widths, (mask.DrawMode & kDrawCentre) != 0, corner, fill);
}

void DrawSkinRect32(base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci, const TsMaskData& mask,
                    const base::Surface32& image, int state) {
  constexpr LONG kNoLimit = 0x7FFFFFFF;
  // Full opacity; the caps are larger than any border.
  DrawSkinRect32Ex(bmp, rect, ci, mask, image, state, RECT{kNoLimit, kNoLimit, kNoLimit, kNoLimit}, 255);
}

void BlendGlyphByMask(base::Surface32& dst, POINT at, const base::Surface32& image, Piece src, int mask_offset,
                      int mask_type, int opacity_mode) {
  // Without a mask the piece is copied with the key colour left out by CopyTransRectA.
  if (mask_type == 0) {
    src = ClipSource(image, src, 0);
    if (src.width <= 0 || src.height <= 0) return;
    CopyTransRectA(dst, image, at.x, at.y, clFuchsia,
                   InclusiveRect{src.x, src.y, src.x + src.width - 1, src.y + src.height - 1});
    return;
  }
  const PieceSpan span = ClipPiece(dst, at, image, src, mask_offset);
  if (span.empty()) return;
  for (int j = span.j0; j < span.j1; ++j) {
    const base::Bgra* p = image.row(src.y + j) + src.x;
    const base::Bgra* m = image.row(src.y + mask_offset + j) + src.x;
    base::Bgra* d = dst.row(at.y + j) + at.x;
    for (int i = span.i0; i < span.i1; ++i) {
      // Key pixels and pixels whose mask red is 255 or more are skipped.
      if (*Pixels32(&p[i]) == kKeyWord || m[i].r >= 255) continue;
      // Each channel is weighed by its own mask channel; outside opacity mode 1 the destination
      // gains 100 more, capped at 255, so mask 0 mixes as 100 destination to 156 picture.
      const auto weight = [&](unsigned mc) { return opacity_mode == 1 ? mc : std::min(mc + 100u, 255u); };
      const auto mix = [](unsigned dv, unsigned pv, unsigned w) {
        return std::uint8_t((dv * w + pv * (256u - w)) >> 8);
      };
      d[i].b = mix(d[i].b, p[i].b, weight(m[i].b));
      d[i].g = mix(d[i].g, p[i].g, weight(m[i].g));
      d[i].r = mix(d[i].r, p[i].r, weight(m[i].r));
      const int a = d[i].a;
      // Alpha moves toward 255 by (255 - a)(255 - mask red) >> 8: alpha 0 under mask 0 becomes
      // 254, and 255 stays 255.
      d[i].a = std::uint8_t(a + (((a - 255) * (int(m[i].r) - 255)) >> 8));
    }
  }
}

void DrawSkinGlyph(base::Surface32& bmp, POINT at, int state, int opacity_mode, const TsMaskData& mask,
                   const base::Surface32& image, const TCacheInfo& ci) {
  if (image.empty() || bmp.empty()) return;
  const POINT o = FrameOrigin(mask, state);
  Piece src{o.x, o.y, mask.Width, mask.Height};
  // A negative position cuts the same number of columns or rows off the source's start.
  if (at.x < 0) { src.x -= at.x; src.width += at.x; at.x = 0; }
  if (at.y < 0) { src.y -= at.y; src.height += at.y; at.y = 0; }
  if (src.width <= 0 || src.height <= 0) return;
  // Masked frames split the strip's height into MaskType + 1 equal bands: a height of 40 with
  // MaskType 1 puts the mask 20 rows down.
  const int mask_offset = mask.MaskType >= 1 ? (mask.R.bottom - mask.R.top) / (mask.MaskType + 1) : 0;
  if (mask.Bmp) {
    // With mask.Bmp set, the image must reach the strip's right and bottom edges, or nothing is
    // drawn.
    if (image.width() < mask.R.right || image.height() < mask.R.bottom) return;
    BlendGlyphByMask(bmp, at, image, src, mask_offset, mask.MaskType, opacity_mode);
  } else if (mask.MaskType == 0) {
    const InclusiveRect r{src.x, src.y, src.x + src.width - 1, src.y + src.height - 1};
    // Opacity mode 1 copies with key transparency through the cache info; other modes blend the
    // frame with BlendTransRectangle.
    if (opacity_mode == 1)
      CopyTransRect(bmp, image, at.x, true, ci, clFuchsia, r, at.y);
    else
      BlendTransRectangle(bmp, at.x, at.y, image, r, 127, clFuchsia);
  } else {
    BlendGlyphByMask(bmp, at, image, src, mask_offset, mask.MaskType, opacity_mode);
  }
}

void FillTransPixels32(base::Surface32& dst, const base::Surface32& src, const RECT& rect, POINT src_origin,
                       const TsMaskData& mask, const base::Surface32& image, int corner_code) {
  int cx = mask.R.left, cy = mask.R.top;
  // Corner codes 14 and 17 read the right-hand corner of the first frame and 16 and 17 the bottom
  // one; other codes use the top-left corner.
  if (corner_code == 14 || corner_code == 17) cx += mask.Width - mask.WR;
  if (corner_code == 16 || corner_code == 17) cy += mask.Height - mask.WB;
  // The area is cut to what remains of the source after its origin.
  const int w = std::min<int>(rect.right - rect.left, src.width() - src_origin.x);
  const int h = std::min<int>(rect.bottom - rect.top, src.height() - src_origin.y);
  for (int j = 0; j < h; ++j) {
    const int dy = rect.top + j, sy = src_origin.y + j, my = cy + j;
    // Rows and columns outside the destination or the image are skipped one by one.
    if (dy < 0 || dy >= dst.height() || sy < 0 || my < 0 || my >= image.height()) continue;
    for (int i = 0; i < w; ++i) {
      const int dx = rect.left + i, sx = src_origin.x + i, mx = cx + i;
      if (dx < 0 || dx >= dst.width() || sx < 0 || mx < 0 || mx >= image.width()) continue;
      // Alpha is masked off before the compare, so key pixels match at any alpha.
      if ((Row(image, my)[mx] & 0x00FFFFFFu) == kKeyWord) Row(dst, dy)[dx] = Row(src, sy)[sx];
    }
  }
}

}  // namespace paint
