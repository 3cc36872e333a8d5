/*
 * Paints a skinned scroll bar into its own picture. PaintBar draws the two track halves, then the
 * arrows, then the thumb, so later parts cover earlier ones. Each part goes through PaintItem or
 * DrawSkinGlyph with the `behind` cache info. An inactive bar is then blended with the picture
 * behind or faded toward its fill colour. BarLook supplies the orientation, arrow size, thumb, and
 * hot and pressed portions. PaintGrip and CornerColour serve the corner where the two bars meet.
 */
#include "skin/scroll/scroll_paint.h"

#include <algorithm>

#include "skin/paint/bitmap_ops.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/item_paint.h"
#include "skin/paint/mask_draw.h"

namespace skinscroll {
namespace {

using skindata::Skin;

// Parts are laid out along the bar: map an axis span to a rectangle of the bar's picture.
RECT Span(const BarLook& look, int from, int to, const base::Surface32& bmp) {
  // On a vertical bar, an axis span means rows across the bar's full width; otherwise it means
  // columns down its full height.
  return look.vertical ? RECT{0, from, bmp.width(), to} : RECT{from, 0, to, bmp.height()};
}

void PaintSection(const Skin& skin, int index, int state, const RECT& r, const paint::TCacheInfo& behind,
                  base::Surface32& bmp) {
  if (!skin.IsValidSkinIndex(index) || r.IsEmpty()) return;
  paint::PaintItem(skin, index, behind, state, r, POINT{r.left, r.top}, bmp);
}

void PaintGlyph(const Skin& skin, int glyph, int state, const RECT& r, const paint::TCacheInfo& behind,
                base::Surface32& bmp) {
  const skindata::TsMaskData& mask = skin.ma[std::size_t(glyph)];
  // The glyph is centred in the part. For example, a part 17 wide and a mask 9 wide put the glyph
  // at left + 4.
  const POINT at{r.left + (r.Width() - mask.Width) / 2, r.top + (r.Height() - mask.Height) / 2};
  // The frame is capped at the mask's image count. With ImageCount 3, state 2 gives frame 2; with
  // ImageCount 0 or 1, every state uses frame 0.
  const int frame = std::clamp(state, 0, std::max(0, int(mask.ImageCount) - 1));
  paint::DrawSkinGlyph(bmp, at, frame, 1, mask, skin.ImageOf(mask), behind);
}

void PaintArrow(const Skin& skin, const BarLook& look, skindata::TacSide side, int state, const RECT& r,
                const paint::TCacheInfo& behind, base::Surface32& bmp) {
  const skindata::TacConstElementData& e = skin.ConstData.ScrollBtns[std::size_t(side)];
  PaintSection(skin, e.SkinIndex, state, r, behind, bmp);
  // A glyph image takes precedence; otherwise an arrow is drawn in the section's font colour for
  // the state.
  if (skin.IsValidImgIndex(e.GlyphIndex)) {
    PaintGlyph(skin, e.GlyphIndex, state, r, behind, bmp);
    return;
  }
  if (!skin.IsValidSkinIndex(e.SkinIndex)) return;
  const paint::TColor colour = paint::TColor(skin.gd[std::size_t(e.SkinIndex)].State(std::min(state, 2)).FontColor.Color);
  RECT glyph = r;
  // A pressed part with shift_content moves 1 pixel right and down. Left and right arrows also sit
  // 1 pixel higher, so a pressed left arrow gets dx 1 and dy 0.
  const int dx = state == 2 && look.shift_content ? 1 : 0;
  const int dy = dx - (side == skindata::asLeft || side == skindata::asRight ? 1 : 0);
  glyph = RECT{glyph.left + dx, glyph.top + dy, glyph.right + dx, glyph.bottom + dy};
  paint::DrawColorArrow(bmp, colour, glyph, static_cast<paint::TacSide>(side));
}

int PartState(const BarLook& look, int portion) {
  // Pressed wins over hot when both name the same portion.
  if (look.pressed == portion) return 2;
  if (look.hot == portion) return 1;
  return 0;
}

// 60 % of the way toward `colour` for every pixel: the inactive look without a picture behind.
void FadeToward(base::Surface32& bmp, paint::TColor colour) {
  const std::uint8_t r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
  for (int y = 0; y < bmp.height(); ++y) {
    base::Bgra* row = bmp.row(y);
    for (int x = 0; x < bmp.width(); ++x) {
      // Example: channel 0 with colour 255 gives 153.
      row[x].r = std::uint8_t((row[x].r * 40 + r * 60) / 100);
      row[x].g = std::uint8_t((row[x].g * 40 + g * 60) / 100);
      row[x].b = std::uint8_t((row[x].b * 40 + b * 60) / 100);
    }
  }
}

// Mixed with the picture behind, the bar keeping weight 100 of 256.
void BlendWithBehind(base::Surface32& bmp, const paint::TCacheInfo& behind) {
  for (int y = 0; y < bmp.height(); ++y) {
    base::Bgra* row = bmp.row(y);
    for (int x = 0; x < bmp.width(); ++x) {
      const base::Bgra* p = behind.ParentPixel(x, y);
      if (!p) continue;
      // Example: bar 255 over a behind pixel of 0 gives 99.
      row[x].r = std::uint8_t((row[x].r * 100 + p->r * 156) >> 8);
      row[x].g = std::uint8_t((row[x].g * 100 + p->g * 156) >> 8);
      row[x].b = std::uint8_t((row[x].b * 100 + p->b * 156) >> 8);
    }
  }
}

}  // namespace

bool SkinPaintsBars(const Skin& skin) { return skin.IsValidSkinIndex(skin.ConstData.Scrolls[0].SkinIndex); }

void PaintBar(const Skin& skin, const BarLook& look, const paint::TCacheInfo& behind, base::Surface32& bmp) {
  if (!SkinPaintsBars(skin) || bmp.empty()) return;
  const int length = look.vertical ? bmp.height() : bmp.width();
  const int thickness = look.vertical ? bmp.width() : bmp.height();
  // A bar one pixel thick or less is left unpainted.
  if (thickness <= 1) return;
  const auto& c = skin.ConstData;
  const int first_track = c.Scrolls[look.vertical ? 1 : 0].SkinIndex;
  const int second_track = c.Scrolls[look.vertical ? 3 : 2].SkinIndex;
  const auto first_side = look.vertical ? skindata::asTop : skindata::asLeft;
  const auto second_side = look.vertical ? skindata::asBottom : skindata::asRight;
  const int a = std::max(0, look.arrow);
  if (2 * a < length) {
    const bool thumb = look.active && ThumbFits(look.thumb, length, a);
    // The split lies under the thumb's centre, so each track section reaches beneath the thumb.
    // Without a thumb the bar is split in the middle.
    const int split = thumb ? look.thumb.start + look.thumb.length / 2 : length / 2;
    // Track sections show only the pressed state (2) or the normal state, never hot.
    PaintSection(skin, first_track, look.pressed == kTrackBefore ? 2 : 0, Span(look, a, split, bmp), behind, bmp);
    PaintSection(skin, second_track, look.pressed == kTrackAfter ? 2 : 0, Span(look, split, length - a, bmp), behind,
                 bmp);
    PaintArrow(skin, look, first_side, PartState(look, kFirstArrow), Span(look, 0, a, bmp), behind, bmp);
    PaintArrow(skin, look, second_side, PartState(look, kSecondArrow), Span(look, length - a, length, bmp), behind,
               bmp);
    if (thumb) {
      const skindata::TacConstElementData& s = c.Sliders[look.vertical ? 1 : 0];
      const RECT r = Span(look, look.thumb.start, look.thumb.start + look.thumb.length, bmp);
      const int state = PartState(look, kThumb);
      PaintSection(skin, s.SkinIndex, state, r, behind, bmp);
      if (skin.IsValidImgIndex(s.GlyphIndex)) PaintGlyph(skin, s.GlyphIndex, state, r, behind, bmp);
    }
  } else {
    // Too short for a track: two half-length arrows over the two track halves.
    const int half = length / 2;
    PaintSection(skin, first_track, 0, Span(look, 0, half, bmp), behind, bmp);
    PaintSection(skin, second_track, 0, Span(look, half, length, bmp), behind, bmp);
    PaintArrow(skin, look, first_side, PartState(look, kFirstArrow), Span(look, 0, half, bmp), behind, bmp);
    PaintArrow(skin, look, second_side, PartState(look, kSecondArrow), Span(look, half, length, bmp), behind, bmp);
  }
  if (!look.active) {
    // A ready picture behind is blended in; without one, the bar fades toward the fill colour
    // unless that is the key colour, in which case it stays as painted.
    if (behind.Ready && behind.Bmp) BlendWithBehind(bmp, behind);
    else if (behind.FillColor != paint::clFuchsia) FadeToward(bmp, behind.FillColor);
  }
}

void PaintGrip(const Skin& skin, base::Surface32& bmp) {
  const int grip = skin.ConstData.GripRightBottom;
  if (!skin.IsValidImgIndex(grip) || bmp.empty()) return;
  const skindata::TsMaskData& mask = skin.ma[std::size_t(grip)];
  // The grip is aligned to the bitmap's bottom-right corner; a mask larger than the bitmap gives
  // negative coordinates.
  const POINT at{bmp.width() - mask.Width, bmp.height() - mask.Height};
  paint::DrawSkinGlyph(bmp, at, 0, 1, mask, skin.ImageOf(mask), paint::MakeCacheInfo(bmp));
}

paint::TColor CornerColour(const Skin& skin, bool both_active, paint::TColor control_colour) {
  const int index = skin.ConstData.Scrolls[0].SkinIndex;
  // Only the low 24 bits are kept, so the comparison with the key colour ignores the top byte.
  paint::TColor colour = paint::TColor(skin.palette[skindata::pcMainColor]) & 0xFFFFFF;
  if (skin.IsValidSkinIndex(index)) {
    const paint::TColor own = paint::TColor(skin.gd[std::size_t(index)].State(0).Color) & 0xFFFFFF;
    // The section's own state-0 colour is used unless it is the key colour.
    if (own != paint::clFuchsia) colour = own;
  }
  // When the two bars are not both active, the colour is mixed with the control's colour by
  // BlendColors at 100.
  if (!both_active) colour = paint::BlendColors(control_colour, colour, 100);
  return colour;
}

}  // namespace skinscroll
