/*
 * Paints skin sections the way a control needs them. PaintSkinControl asks the parent first
 * through GetBGInfo, turns the answer into cache info, and then draws the background, the border
 * and the corner images in that order, so the corner images land over the border. PaintSection
 * reuses PaintItem over a background that is either copied or coloured. UpdateColor applies an
 * ItemLook's colour changes to one colour instead of a whole picture.
 */
#include "skin/paint/item_control.h"

#include "skin/paint/colour_ops.h"
#include "skin/paint/mask_draw.h"
#include "skin/paint/piece_ops.h"

namespace paint {

bool PaintSkinControl(const skindata::Skin& skin, int skin_index, BackgroundParent* parent, POINT client_origin,
                      int state, const RECT& rect, POINT offset, base::Surface32& bmp, const ItemLook& look,
                      bool update_corners) {
  TacBGInfo info;
  GetBGInfo(info, parent, false);
  // This is checked before the section index, so a parent that is not ready always asks for a
  // repaint, even when the section is invalid.
  if (info.BgType == TacBGType::btNotReady) return false;
  // An invalid section counts as done: nothing is painted and no repaint is asked for.
  if (!skin.IsValidSkinIndex(skin_index)) return true;
  const TCacheInfo ci = BGInfoToCI(info).Moved(client_origin.x, client_origin.y);
  PaintItemBG(skin, skin_index, ci, state, rect, offset, bmp, look.TextureIndex, look.HotTextureIndex,
              look.CustomColor);
  const skindata::TsGeneralData& g = skin.gd[std::size_t(skin_index)];
  const TCacheInfo moved = ci.Moved(offset.x, offset.y);
  if (skin.IsValidImgIndex(g.BorderIndex)) {
    const skindata::TsMaskData& border = skin.ma[std::size_t(g.BorderIndex)];
    // The border reads the background moved by offset, as the background did, so its key pixels
    // show the parent at the same place.
    DrawSkinRect(bmp, rect, moved, border, skin.ImageOf(border), state, update_corners);
  }
  // Corner images take the picture itself as their background, so they mix with the background and
  // border already painted.
  const TCacheInfo self = MakeCacheInfo(bmp);
  const auto corner = [&](int index, bool right, bool bottom) {
    if (!skin.IsValidImgIndex(index)) return;
    const skindata::TsMaskData& m = skin.ma[std::size_t(index)];
    // Right and bottom images are aligned by their own size: a 6-wide image with rect.right 100
    // starts at x 94.
    const POINT at{right ? rect.right - m.Width : rect.left, bottom ? rect.bottom - m.Height : rect.top};
    DrawSkinGlyph(bmp, at, state, 1, m, skin.ImageOf(m), self);
  };
  corner(g.ImgTL, false, false);
  corner(g.ImgTR, true, false);
  corner(g.ImgBL, false, true);
  corner(g.ImgBR, true, true);
  return true;
}

void PaintSection(base::Surface32& bmp, const skindata::Skin& skin, int skin_index, int fallback_index,
                  const base::Surface32* source, POINT source_origin, TColor colour, int state) {
  if (bmp.empty()) return;
  TCacheInfo ci = EmptyCI;
  if (source != nullptr) {
    // The copy gives the picture its real background. The cache info then points at the picture
    // itself, so transparent parts of the section show that copy.
    BlitPiece(bmp, POINT{0, 0}, *source, Piece{source_origin.x, source_origin.y, bmp.width(), bmp.height()});
    ci = MakeCacheInfo(bmp);
  } else {
    // With no source, only the fill colour describes what lies behind.
    ci.FillColor = colour;
  }
  const int index = skin_index >= 0 ? skin_index : fallback_index;
  PaintItem(skin, index, ci, state, RECT{0, 0, bmp.width(), bmp.height()}, POINT{0, 0}, bmp);
}

TColor UpdateColor(TColor colour, const ItemLook& look) {
  // The colour ops work on pixels with red and blue in the other order, so the colour is swapped
  // in and back out, and the tone is swapped the same way.
  std::uint32_t pixel = SwapRedBlue(colour & 0xFFFFFF);
  if (look.ColorTone != clNone) pixel = ChangeTone(pixel, SwapRedBlue(look.ColorTone & 0xFFFFFF));
  if (look.HueOffset != 0) pixel = ChangeHue(look.HueOffset, pixel);
  // The percent is scaled to 256 steps: a Saturation of 50 gives 128.
  if (look.Saturation != 0) pixel = ChangeSaturation(look.Saturation * 256 / 100, pixel);
  return SwapRedBlue(pixel) & 0xFFFFFF;
}

}  // namespace paint
