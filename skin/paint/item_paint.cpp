#include "skin/paint/item_paint.h"

#include <algorithm>
#include <cmath>

#include "skin/paint/bitmap_ops.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/gradient.h"
#include "skin/paint/mask_draw.h"
#include "skin/paint/texture_fill.h"

namespace paint {
namespace {

using skindata::Skin;
using skindata::TsGenState;
using skindata::TsMaskData;

// This is the first gradient's mode bit for a path gradient. Such a gradient is kept out of the
// percentage mix and painted over the finished background.
constexpr int kPathGradient = 32;

// Truncated, then clamped to a byte: 150 gives 382 and then 255, and -10 gives -25 and then 0.
int Weight(int percent) { return std::clamp(percent * 255 / 100, 0, 255); }

const TsMaskData* MaskAt(const Skin& skin, int index) {
  return skin.IsValidImgIndex(index) ? &skin.ma[std::size_t(index)] : nullptr;
}

// The state is kept within 0..States-1. With 3 states, state 7 becomes 2; with States 0 or 1,
// every state becomes 0.
int ClampState(const skindata::TsGeneralData& g, int state) { return std::clamp(state, 0, std::max(0, g.States - 1)); }

// The colour's R, G, B over the rectangle, every pixel keeping its alpha.
void FillColourKeepAlpha(base::Surface32& bmp, const RECT& rect, TColor colour) {
  const Span2D s = ClipToSize(rect, bmp.width(), bmp.height());
  // With alpha 0, PixelOf gives only the colour bytes, which are then ORed under each pixel's own
  // alpha byte.
  const std::uint32_t rgb = PixelOf(colour, 0);
  for (int y = s.y0; y < s.y1; ++y) {
    std::uint32_t* d = Pixels32(bmp.row(y));
    for (int x = s.x0; x < s.x1; ++x) d[x] = (d[x] & 0xFF000000u) | rgb;
  }
}

struct Composition {
  TColor color = 0;
  int T = 0, I = 0, G = 0;
  const skindata::TsGradArray* gradient = nullptr;
  const TsMaskData* texture = nullptr;
  bool path_gradient = false;
  // The fast painters' plain colour: the parent's colour for a clear section over a parent
  // that is not ready, else the section's colour.
  bool fast = false;
};

// What a background painter was given besides the section and the state.
struct BackgroundArgs {
  int texture = -1;      // the composition's texture (the hot one in states above 0)
  bool own_texture = true;  // a texture below 0 is the state's own when the image percent is set
  TColor custom_color = clFuchsia;
  bool fast = false;
};

// The rectangle with the parent showing through: copied from a ready parent picture where it
// has pixels, else the parent's colour (when known).
void FillWithParent(base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci, POINT offset) {
  const Span2D s = ClipToSize(rect, bmp.width(), bmp.height());
  if (s.empty()) return;
  // clFuchsia is the key for a colour that is not known. Pixels with no parent picture under them
  // are then left as they were.
  const bool colour_known = ci.FillColor != clFuchsia;
  const std::uint32_t fill = PixelOf(ci.FillColor, 255);
  const bool ready = ci.Ready && ci.Bmp != nullptr;
  const base::Surface32* parent = ci.Bmp;
  const RECT& m = ci.FillRect;
  for (int y = s.y0; y < s.y1; ++y) {
    std::uint32_t* d = Pixels32(bmp.row(y));
    // cx and cy give the control pixel under bmp pixel (x, y): rect.top maps to offset.y, and
    // rect.left maps to offset.x.
    const int cy = y - rect.top + offset.y;
    for (int x = s.x0; x < s.x1; ++x) {
      const int cx = x - rect.left + offset.x;
      const base::Bgra* p = ci.ParentPixel(cx, cy);
      if (!ready && p != nullptr) {
        // Not finished: only the parent's border margins are in its picture.
        const int px = cx + ci.X, py = cy + ci.Y;
        // With a 100-wide parent and FillRect left 4 and right 4, px 0..3 and 96..99 are taken
        // from the picture, while px 50 falls back to the colour.
        const bool in_margin = px < m.left || py < m.top || px >= parent->width() - m.right ||
                               py >= parent->height() - m.bottom;
        if (!in_margin) p = nullptr;
      }
      if (p != nullptr)
        d[x] = *Pixels32(p);
      else if (colour_known)
        d[x] = fill;
    }
  }
}

void PaintOpaque(const Skin& skin, base::Surface32& bmp, const RECT& rect, const TCacheInfo& ci,
                 const Composition& c) {
  const Span2D s = ClipToSize(rect, bmp.width(), bmp.height());
  if (s.empty()) return;
  const RECT r{s.x0, s.y0, s.x1, s.y1};
  // An empty gradient array counts as no gradient, so G then mixes the plain colour instead.
  const bool has_gradient = c.gradient != nullptr && !c.gradient->empty();
  const int I = c.texture != nullptr ? c.I : 0;
  const int G = c.G;
  // This is the one-pass case: image and gradient share the whole 100 %, the texture tiles, and
  // the first gradient's mode bits 0-1 are below 2. With I 70 and G 30, the texture gets weight
  // 178.
  if (I + G == 100 && G > 0 && G < 100 && c.texture->DrawMode == skindata::fmTiled && has_gradient &&
      ((*c.gradient)[0].Mode & 3) < 2) {
    PaintGradTxt(bmp, r, *c.gradient, 255, std::uint8_t(Weight(I)), c.texture->R, skin.ImageOf(*c.texture));
    return;
  }
  if (I > 0) {
    const base::Surface32& image = skin.ImageOf(*c.texture);
    if (c.texture->MaskType > 0) {
      // Through its mask over whatever the rectangle holds; a masked texture leaves no area.
      TileMasked(bmp, r, ci, *c.texture, image, c.texture->DrawMode);
    } else {
      RECT left = r;
      TileBitmap(bmp, left, image, *c.texture, c.texture->DrawMode);
      // kNoAreaLeft means the tiler covered everything itself. Any other remainder that is not
      // empty is filled with the colour.
      if (left != kNoAreaLeft && !left.IsEmpty()) FillRect32(bmp, left, c.color, 255);
    }
  }
  if (G > 0) {
    if (I > 0) {
      // Over a texture, the gradient or colour is built in its own layer and summed onto the
      // rectangle, with the texture keeping I's weight: I 50 keeps 127 of 255.
      base::Surface32 layer(r.right - r.left, r.bottom - r.top);
      if (has_gradient)
        PaintGrad(layer, RECT{0, 0, layer.width(), layer.height()}, *c.gradient);
      else
        FillRect32(layer, RECT{0, 0, layer.width(), layer.height()}, c.color, 255);
      SumBmpRect(bmp, layer, std::uint8_t(Weight(I)), InclusiveRect{0, 0, layer.width() - 1, layer.height() - 1},
                 POINT{r.left, r.top});
    } else if (has_gradient) {
      PaintGrad(bmp, r, *c.gradient);
    } else {
      FillRect32(bmp, r, c.color, 255);
    }
  }
  // The content drawn so far keeps (I + G)'s weight and the colour makes up the rest: I 20 plus G
  // 30 keeps 127.
  if (I + G > 0 && I + G < 100) {
    BlendColorRect(bmp, InclusiveRect{r.left, r.top, r.right - 1, r.bottom - 1}, std::uint8_t(Weight(I + G)),
                   c.color);
  } else if (I + G == 0) {
    TColor colour = c.color;
    if (c.fast) {
      if (!ci.Ready && c.T == 100) colour = ci.FillColor;
    } else if (!ci.Ready && c.T > 0 && c.T < 100 && ci.FillColor != clFuchsia) {
      // A parent colour that is not known must not tint the section.
      colour = BlendColors(ci.FillColor, c.color, std::uint8_t(Weight(c.T)));
    }
    FillRect32(bmp, r, colour, 255);
  }
}

void PaintBackground(const Skin& skin, const TsGenState& st, const TCacheInfo& ci, const RECT& rect, POINT offset,
                     base::Surface32& bmp, const BackgroundArgs& args) {
  const TColor custom_color = args.custom_color;
  Composition c;
  c.fast = args.fast;
  int tex = args.texture;
  if (custom_color == clFuchsia) {
    c.color = TColor(st.Color) & 0xFFFFFF;
    c.T = std::clamp(st.Transparency, 0, 100);
    // A fully clear state never reads image, gradient or texture, so T 100 shows only the parent.
    if (c.T < 100) {
      c.I = std::clamp(st.ImagePercent, 0, 100);
      c.G = std::clamp(st.GradientPercent, 0, 100);
      c.gradient = &st.GradientArray;
      // G is forced to 0 so the path gradient does not also mix in as a linear one; it is painted
      // at the end instead.
      if (!st.GradientArray.empty() && (st.GradientArray[0].Mode & kPathGradient)) {
        c.path_gradient = true;
        c.G = 0;
      }
      // An explicit texture index wins. A negative one falls back to the state's texture only when
      // image percent is set and own_texture allows it.
      if (tex < 0 && c.I > 0 && args.own_texture) tex = st.TextureIndex;
    }
  } else {
    c.color = custom_color & 0xFFFFFF;
  }
  c.texture = c.I > 0 ? MaskAt(skin, tex) : nullptr;

  // With no ready picture and no known colour there is nothing to mix with, so the section is
  // painted opaque whatever T says.
  const bool parent_known = ci.Ready || ci.FillColor != clFuchsia;
  if (!parent_known || c.T == 0) {
    PaintOpaque(skin, bmp, rect, ci, c);
  } else if (c.T == 100) {
    FillWithParent(bmp, rect, ci, offset);
  } else if (ci.Ready || c.I + c.G > 0) {
    base::Surface32 layer(rect.right - rect.left, rect.bottom - rect.top);
    PaintOpaque(skin, layer, RECT{0, 0, layer.width(), layer.height()}, ci.Moved(rect.left, rect.top), c);
    FillWithParent(bmp, rect, ci, offset);
    SumBmpRect(bmp, layer, std::uint8_t(Weight(c.T)), InclusiveRect{0, 0, layer.width() - 1, layer.height() - 1},
               POINT{rect.left, rect.top});
  } else {
    // Only two flat colours remain, so one blended colour fills the rectangle in a single pass.
    FillRect32(bmp, rect, BlendColors(ci.FillColor, c.color, std::uint8_t(Weight(c.T))), 255);
  }

  // The path gradient goes over whatever the branches above produced.
  if (c.path_gradient) PaintGrad(bmp, rect, st.GradientArray);

  // A masked texture in whole-tile mode goes over the result, whatever the composition made of
  // it (a composition that used it has tiled it once already).
  if (const TsMaskData* m = MaskAt(skin, tex); m != nullptr && m->MaskType > 0 && m->DrawMode == skindata::fmDisTiled)
    TileMasked(bmp, rect, ci.Moved(offset.x, offset.y), *m, skin.ImageOf(*m), skindata::fmDisTiled);
}

}  // namespace

void PaintItemBG(const Skin& skin, int skin_index, const TCacheInfo& ci, int state, const RECT& rect, POINT offset,
                 base::Surface32& bmp, int texture_index, int hot_texture_index, TColor custom_color) {
  if (!skin.IsValidSkinIndex(skin_index) || bmp.empty() || rect.IsEmpty()) return;
  const skindata::TsGeneralData& g = skin.gd[std::size_t(skin_index)];
  // The state is clamped before the texture is chosen, so a state that is too high still counts as
  // hot when the section has more than one state.
  state = ClampState(g, state);
  BackgroundArgs args;
  // The hot texture is used for every state above 0, not only for state 1.
  args.texture = state > 0 ? hot_texture_index : texture_index;
  args.custom_color = custom_color;
  PaintBackground(skin, g.State(state), ci, rect, offset, bmp, args);
}

namespace {

// The look of a fast painter's state: Props[min(state, 2)], whatever the section's state count.
const TsGenState& FastState(const skindata::TsGeneralData& g, int state) { return g.Props[std::size_t(std::clamp(state, 0, 2))]; }

}  // namespace

void PaintItemBGFast(const Skin& skin, int skin_index, int texture_index, base::Surface32& bmp, POINT offset,
                     const RECT& rect, int state, const TCacheInfo& ci) {
  if (!skin.IsValidSkinIndex(skin_index) || bmp.empty() || rect.IsEmpty()) return;
  BackgroundArgs args;
  args.texture = texture_index;
  // With own_texture false, a -1 index cannot fall back to the state's texture, so the fast
  // painters get no texture unless one is given.
  args.own_texture = false;
  args.fast = true;
  PaintBackground(skin, FastState(skin.gd[std::size_t(skin_index)], state), ci, rect, offset, bmp, args);
}

namespace {

// Corner images and the border mask `border_index`; returns whether a border was drawn.
bool PaintDecorations(const Skin& skin, const skindata::TsGeneralData& g, int border_index, const TCacheInfo& ci,
                      int state, const RECT& rect, POINT offset, base::Surface32& bmp, bool update_corners) {
  // Corner images use the picture itself as their background, so they mix over the background just
  // painted. The border is drawn after them and can paint over them.
  const TCacheInfo self = MakeCacheInfo(bmp);
  const auto corner = [&](int index, bool right, bool bottom) {
    const TsMaskData* m = MaskAt(skin, index);
    if (m == nullptr) return;
    const POINT at{right ? rect.right - m->Width : rect.left, bottom ? rect.bottom - m->Height : rect.top};
    DrawSkinGlyph(bmp, at, state, 1, *m, skin.ImageOf(*m), self);
  };
  corner(g.ImgTL, false, false);
  corner(g.ImgTR, true, false);
  corner(g.ImgBL, false, true);
  corner(g.ImgBR, true, true);
  const TsMaskData* border = MaskAt(skin, border_index);
  // A border with kDrawNoState0 is skipped in state 0. The false result tells the control form of
  // PaintItem that no border was drawn.
  if (border == nullptr || (state == 0 && (border->DrawMode & kDrawNoState0))) return false;
  DrawSkinRect(bmp, rect, ci.Moved(offset.x, offset.y), *border, skin.ImageOf(*border), state, update_corners);
  return true;
}

bool Paintable(const Skin& skin, int skin_index, const RECT& rect, const base::Surface32& bmp) {
  // The rectangle must lie wholly inside the picture; PaintItem32 relies on this when it copies
  // the rectangle's rows.
  return skin.IsValidSkinIndex(skin_index) && !bmp.empty() && !rect.IsEmpty() && rect.left >= 0 && rect.top >= 0 &&
         rect.right <= bmp.width() && rect.bottom <= bmp.height();
}

}  // namespace

void PaintItem(const Skin& skin, int skin_index, const TCacheInfo& ci, int state, const RECT& rect, POINT offset,
               base::Surface32& bmp, int texture_index, int hot_texture_index) {
  if (!Paintable(skin, skin_index, rect, bmp)) return;
  const skindata::TsGeneralData& g = skin.gd[std::size_t(skin_index)];
  state = ClampState(g, state);
  PaintItemBG(skin, skin_index, ci, state, rect, offset, bmp, texture_index, hot_texture_index, clFuchsia);
  PaintDecorations(skin, g, g.BorderIndex, ci, state, rect, offset, bmp, true);
}

void PaintItemFast(const Skin& skin, int skin_index, int border_index, int texture_index, base::Surface32& bmp,
                   POINT offset, const RECT& rect, int state, const TCacheInfo& ci) {
  if (!Paintable(skin, skin_index, rect, bmp)) return;
  // The fast path clamps only from below, because FastState already caps the look at Props[2].
  state = std::max(state, 0);
  PaintItemBGFast(skin, skin_index, texture_index, bmp, offset, rect, state, ci);
  PaintDecorations(skin, skin.gd[std::size_t(skin_index)], border_index, ci, state, rect, offset, bmp, true);
}

void PaintItem(const Skin& skin, int skin_index, const TCacheInfo& ci, int state, const RECT& rect, POINT offset,
               base::Surface32& bmp, const ItemLook& look, bool update_corners) {
  if (!Paintable(skin, skin_index, rect, bmp)) return;
  const skindata::TsGeneralData& g = skin.gd[std::size_t(skin_index)];
  state = ClampState(g, state);
  PaintItemBG(skin, skin_index, ci, state, rect, offset, bmp, look.TextureIndex, look.HotTextureIndex,
              look.CustomColor);
  const bool bordered = PaintDecorations(skin, g, g.BorderIndex, ci, state, rect, offset, bmp, update_corners);
  // A borderless section with any transparency skips the colour changes. Otherwise they cover the
  // whole bmp, not only rect.
  if (!bordered && g.State(state).Transparency != 0) return;
  if (look.ColorTone != clNone)
    ChangeBitmapPixels(bmp, ChangeColorTone, int(SwapRedBlue(look.ColorTone) & 0xFFFFFF), clFuchsia);
  if (look.HueOffset != 0) ChangeBitmapPixels(bmp, ChangeColorHUE, look.HueOffset, clFuchsia);
  if (look.Saturation != 0) ChangeBitmapPixels(bmp, ChangeColorSaturation, look.Saturation, clFuchsia);
}

void PaintItemBG32(const Skin& skin, int skin_index, int state, const RECT& rect, POINT, base::Surface32& bmp,
                   TColor custom_color) {
  if (!Paintable(skin, skin_index, rect, bmp)) return;
  const skindata::TsGeneralData& g = skin.gd[std::size_t(skin_index)];
  const TsGenState& st = g.State(ClampState(g, state));
  Composition c;
  if (custom_color == clFuchsia) {
    c.color = TColor(st.Color) & 0xFFFFFF;
    c.T = std::clamp(st.Transparency, 0, 100);
    c.I = std::clamp(st.ImagePercent, 0, 100);
    c.G = std::clamp(st.GradientPercent, 0, 100);
    c.gradient = &st.GradientArray;
    c.texture = c.I > 0 ? MaskAt(skin, st.TextureIndex) : nullptr;
  } else {
    c.color = custom_color & 0xFFFFFF;
  }
  // whole means rect covers the picture exactly, so clearing it leaves a fully transparent
  // picture.
  const bool whole = rect.left == 0 && rect.top == 0 && rect.right == bmp.width() && rect.bottom == bmp.height();
  if (c.T == 100) {
    if (whole) {
      bmp.Fill(base::Bgra{0, 0, 0, 0});
      return;
    }
    // Part of a picture: a clear section paints its colour and leaves the alpha as it was.
    c.I = c.G = 0;
    c.texture = nullptr;
  }
  const bool has_gradient = c.gradient != nullptr && !c.gradient->empty();
  const int I = c.texture != nullptr ? c.I : 0;
  if (I + c.G == 100 && c.G > 0 && c.G < 100 && c.texture->DrawMode == skindata::fmTiled && has_gradient &&
      ((*c.gradient)[0].Mode & 3) < 2) {
    // Opaque while the section is at most half transparent.
    const std::uint8_t alpha = std::nearbyint(1.0 - c.T / 100.0) == 1.0 ? 255 : 0;
    PaintGradTxt(bmp, rect, *c.gradient, alpha, std::uint8_t(Weight(I)), c.texture->R, skin.ImageOf(*c.texture));
    return;
  }
  if (I + c.G > 0) {
    // An image or gradient mix goes through PaintOpaque with EmptyCI, which gives no parent, so T
    // does not thin it here.
    PaintOpaque(skin, bmp, rect, EmptyCI, c);
    return;
  }
  // The top-left pixel of rect decides whether the area is empty: it counts as empty when all four
  // of its bytes are zero.
  const base::Bgra corner = bmp.At(rect.left, rect.top);
  // T 30 gives alpha 178.
  const int alpha = (100 - c.T) * 255 / 100;
  if (*Pixels32(&corner) == 0)
    FillRect32(bmp, rect, c.color, std::uint8_t(alpha));
  else if (c.T == 0)
    FillRect32(bmp, rect, c.color, 255);
  else if (c.T == 100)
    FillColourKeepAlpha(bmp, rect, c.color);
  else
    BlendRect32(bmp, rect, c.color, std::uint8_t(100 - c.T), std::uint8_t(std::max(int(corner.a), alpha)));
}

void PaintItem32(const Skin& skin, int skin_index, int state, const RECT& rect, POINT offset, base::Surface32& bmp,
                 bool composition, TColor custom_color) {
  if (!Paintable(skin, skin_index, rect, bmp)) return;
  const skindata::TsGeneralData& g = skin.gd[std::size_t(skin_index)];
  state = ClampState(g, state);
  // The rectangle's pixels are saved before the background covers them. The border is drawn
  // against this copy, shifted by -rect so that picture coordinates index it.
  base::Surface32 saved(rect.right - rect.left, rect.bottom - rect.top);
  for (int y = 0; y < saved.height(); ++y)
    std::copy_n(bmp.row(rect.top + y) + rect.left, saved.width(), saved.row(y));
  PaintItemBG32(skin, skin_index, state, rect, offset, bmp, custom_color);
  if (const TsMaskData* border = MaskAt(skin, g.BorderIndex))
    DrawSkinRect32(bmp, rect, MakeCacheInfo(saved, -rect.left, -rect.top), *border, skin.ImageOf(*border), state);
  if (rect.left == 0 && rect.top == 0 && rect.right == bmp.width() && rect.bottom == bmp.height())
    UpdateAlpha(bmp, composition);
}

}  // namespace paint
