/*
 * Answers a child control's question about what lies behind it, and uses such answers to repaint
 * the control's picture. GetBGInfo fills a TacBGInfo from a BackgroundParent. UpdateCorners reads
 * that answer to restore the rounded corners of a cache. BmpDisabledKind works from cache info to
 * build the disabled look. GetBGInfo resets every field first, so a parent that writes nothing
 * still leaves a defined answer. UpdateCorners gives up on btNotReady and btUnknown answers.
 * BmpDisabledKind greys before it blends, so parent pixels mixed in are never desaturated.
 */
#include "skin/paint/item_background.h"

#include <algorithm>

#include "skin/paint/bitmap_ops.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/mask_draw.h"

namespace paint {

void GetBGInfo(TacBGInfo& info, BackgroundParent* parent, bool please_draw) {
  // Everything is reset before the parent is asked, so a parent that fills nothing leaves
  // btUnknown and the key colour clFuchsia, which later code reads as a colour that is not known.
  info.BgType = TacBGType::btUnknown;
  info.PleaseDraw = please_draw;
  info.FillRect = RECT{};
  info.Bmp = nullptr;
  info.Color = clFuchsia;
  if (parent == nullptr) {
    info.BgType = TacBGType::btFill;
    info.Color = kNoParentColor;
  } else {
    parent->AnswerBackground(info);
    // Any answer, btNotReady included, is returned as given, and a please-draw request is not
    // painted here in that case.
    if (info.BgType != TacBGType::btUnknown) return;
    if (please_draw && info.DrawDC != nullptr) {
      // The clip is R in parent coordinates and the origin undoes the shift: with R {0,0,10,10}
      // and Offset (5,3), the clip is {5,3,15,13} and parent pixel (5,3) lands on target pixel
      // (0,0).
      const RECT clip{info.R.left + info.Offset.x, info.R.top + info.Offset.y, info.R.right + info.Offset.x,
                      info.R.bottom + info.Offset.y};
      // A successful self-paint returns with BgType still btUnknown, and no fill follows.
      if (parent->PaintBackground(*info.DrawDC, POINT{-info.Offset.x, -info.Offset.y}, clip)) return;
    }
    info.BgType = TacBGType::btFill;
    // The top byte is masked off so the colour is a plain 0x00BBGGRR value.
    info.Color = parent->FallbackColor() & 0xFFFFFF;
  }
  // Only the two fill branches reach this point, and their colour is painted opaque over R.
  if (please_draw && info.DrawDC != nullptr) FillRect32(*info.DrawDC, info.R, info.Color, 255);
}

void UpdateCorners(base::Surface32& cache, const skindata::TsMaskData& given, const base::Surface32& image, int state,
                   unsigned corners, const TacBGInfo& parent, POINT control_pos) {
  // A CornerType of 0 or less means square corners, and an empty cache or mask picture has nothing
  // to read or write.
  if (given.CornerType <= 0 || cache.empty() || image.empty()) return;
  if (parent.BgType == TacBGType::btNotReady || parent.BgType == TacBGType::btUnknown) return;
  skindata::TsMaskData mask = given;
  // A mask with no frames is read as one picture, three frames across and two rows down: a 90×40
  // image gives 30×20 frames.
  if (mask.ImageCount <= 0) {
    if (!mask.Bmp) return;
    mask.MaskType = 1;
    mask.ImageCount = 3;
    mask.R = RECT{0, 0, image.width(), image.height()};
    mask.Width = image.width() / 3;
    mask.Height = image.height() / 2;
  }
  // o is where this state's frame starts in the image, and w holds the four border widths used for
  // this cache size.
  const POINT o = FrameOrigin(mask, state);
  const RECT w = FrameBorders(mask, cache.width(), cache.height());
  const bool from_cache = parent.BgType == TacBGType::btCache && parent.Bmp != nullptr;
  // These offsets turn a cache pixel into a parent cache pixel: cache (2,3) with Offset (10,0) and
  // the control at (4,5) reads parent (16,8).
  const int ox = parent.Offset.x + control_pos.x, oy = parent.Offset.y + control_pos.y;
  const std::uint32_t colour = PixelOf(parent.Color & 0xFFFFFF, 255);
  const auto refill = [&](int sx, int sy, int dx, int dy, int width, int height) {
    for (int j = 0; j < height; ++j) {
      const int my = sy + j, cy = dy + j;
      if (my < 0 || my >= image.height() || cy < 0 || cy >= cache.height()) continue;
      for (int i = 0; i < width; ++i) {
        const int mx = sx + i, cx = dx + i;
        if (mx < 0 || mx >= image.width() || cx < 0 || cx >= cache.width()) continue;
        // Only pixels that are fuchsia in the mask frame are replaced, with alpha ignored; the
        // rest of the corner keeps the control's own paint.
        if ((*Pixels32(image.row(my) + mx) & 0x00FFFFFFu) != 0x00FF00FFu) continue;
        const int px = cx + ox, py = cy + oy;
        std::uint32_t* d = Pixels32(cache.row(cy)) + cx;
        *d = from_cache && parent.Bmp->Contains(px, py) ? *Pixels32(parent.Bmp->row(py) + px) : colour;
      }
    }
  };
  const int W = cache.width(), H = cache.height();
  // Each corner copies a w-sized block from the matching corner of the frame to the matching
  // corner of the cache. The bottom and right blocks start at Height - w.bottom and Width -
  // w.right inside the frame.
  if (corners & scLeftTop) refill(o.x, o.y, 0, 0, w.left, w.top);
  if (corners & scLeftBottom) refill(o.x, o.y + mask.Height - w.bottom, 0, H - w.bottom, w.left, w.bottom);
  if (corners & scRightBottom)
    refill(o.x + mask.Width - w.right, o.y + mask.Height - w.bottom, W - w.right, H - w.bottom, w.right, w.bottom);
  if (corners & scRightTop) refill(o.x + mask.Width - w.right, o.y, W - w.right, 0, w.right, w.top);
}

void BmpDisabledKind(base::Surface32& bmp, unsigned kinds, const TCacheInfo& ci, POINT offset, TColor control_color,
                     const DisabledLook& look) {
  if (bmp.empty()) return;
  if (kinds & dkGrayed) {
    // Exactly -100 takes the plain grey-scale path. Any other value is scaled from percent to
    // 0..255 steps with truncation: -90 gives -229.
    if (look.Saturation == -100)
      GrayScale(bmp);
    else
      ChangeBitmapPixels(bmp, ChangeColorSaturation, look.Saturation * 255 / 100, clFuchsia);
  }
  if (kinds & dkBlended) {
    // Blend is clamped so that settings out of range still give a valid byte weight.
    const std::uint8_t keep = std::uint8_t(std::clamp(look.Blend, 0, 255));
    if (ci.Ready && ci.Bmp != nullptr) {
      // The parent area starts at the cache info's X and Y moved by offset and has bmp's size.
      // InclusiveRect takes last pixels, hence the -1.
      const int sx = ci.X + offset.x, sy = ci.Y + offset.y;
      BlendTransRectangle(bmp, 0, 0, *ci.Bmp, InclusiveRect{sx, sy, sx + bmp.width() - 1, sy + bmp.height() - 1},
                          keep, clNone);
    } else {
      // clFuchsia marks a parent colour that is not known, so the control's own colour is used
      // instead.
      const TColor colour = ci.FillColor == clFuchsia ? control_color : ci.FillColor;
      BlendColorRect(bmp, InclusiveRect{0, 0, bmp.width() - 1, bmp.height() - 1}, keep, colour);
    }
  }
}

}  // namespace paint
