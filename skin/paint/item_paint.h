#pragma once
// Painting one skin section in one state into a rectangle of a 32-bit picture: the background
// (colour, gradient and texture mixed by their percentages, made partly transparent against
// what lies behind), the four corner images, the border mask, and the control's tone, hue and
// saturation last.
//
// A state is clamped to the section's States - 1 and read from Props[min(state, 2)].
// Percent weights are percent * 255 / 100, truncated (40 gives 102, 30 gives 76).
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/data/skin.h"
#include "skin/paint/cache_info.h"
#include "skin/paint/pixel.h"

namespace paint {

// The look a control adds to its section.
struct ItemLook {
  TColor CustomColor = clFuchsia;  // clFuchsia: the section's colour and transparency
  int TextureIndex = -1;           // -1: the section's own textures
  int HotTextureIndex = -1;
  TColor ColorTone = clNone;       // clNone: no tone
  int HueOffset = 0;               // degrees
  int Saturation = 0;              // ChangeSaturation amount
};

// The background of a section over `rect` of `bmp`. `offset` is where the rectangle's top-left
// lies in the control, so that control pixel (offset + (i, j)) sits over the parent pixel
// (X, Y) + offset + (i, j) of the cache info.
//  - Transparency T = 0: the opaque composition;
//  - T = 100: the parent shows (its cache pixels, its border margins and colour, or its colour);
//  - 0 < T < 100 over a ready parent or with a gradient or texture: the composition mixed with
//    the parent by SumBmpRect, weight T * 255 / 100 for the parent;
//  - otherwise BlendColors(parent colour, section colour, T * 255 / 100);
//  - with no parent information at all (not ready, colour unknown): the opaque composition.
// The composition's texture is the hot one in states above 0; a texture below 0 is the
// state's own when the image percent is set. When that texture is masked (MaskType > 0) and
// whole-tile (fmDisTiled) it is tiled once more over the finished background.
// Opaque composition: gradient + tiled texture adding up to 100 % in one pass (PaintGradTxt);
// else the texture in its fill mode (area left filled with the colour; a masked texture mixes
// through its mask with what the rectangle holds, no colour under it), the gradient mixed
// over it with weight I * 255 / 100 for the texture, the colour mixed in when I + G < 100
// (content keeps (I + G) * 255 / 100), a plain colour when I + G = 0.
// Nothing happens for an invalid section index.
void PaintItemBG(const skindata::Skin& skin, int skin_index, const TCacheInfo& ci, int state, const RECT& rect,
                 POINT offset, base::Surface32& bmp, int texture_index = -1, int hot_texture_index = -1,
                 TColor custom_color = clFuchsia);

// Background, the corner images (IMGTOPLEFT ... at the rectangle's corners, over the picture
// itself) and the border mask (update corners on). Nothing for an empty rectangle, one that
// leaves the picture or starts at a negative coordinate, or an invalid section index.
void PaintItem(const skindata::Skin& skin, int skin_index, const TCacheInfo& ci, int state, const RECT& rect,
               POINT offset, base::Surface32& bmp, int texture_index = -1, int hot_texture_index = -1);

// The fast painters: texture and border mask are the given indexes (-1: none), never the
// section's, for every state; the section's look is Props[min(state, 2)] whatever its state
// count. The composition differs in one place: a plain colour (no gradient, no texture) is the
// parent's FillColor when the section is clear (T = 100) and the parent not ready (so an
// unknown parent leaves the key colour), else the section's colour.
void PaintItemBGFast(const skindata::Skin& skin, int skin_index, int texture_index, base::Surface32& bmp,
                     POINT offset, const RECT& rect, int state, const TCacheInfo& ci);
// PaintItemBGFast, the corner images and the border mask `border_index`, under PaintItem's
// conditions.
void PaintItemFast(const skindata::Skin& skin, int skin_index, int border_index, int texture_index,
                   base::Surface32& bmp, POINT offset, const RECT& rect, int state, const TCacheInfo& ci);

// The control form: its colour and textures, DrawSkinRect's update-corners flag from the
// argument, and then, when a border was drawn or the state's transparency is 0, every non-key
// pixel of the whole picture toned (ColorTone), hue-rotated (HueOffset) and saturated
// (Saturation), in that order.
void PaintItem(const skindata::Skin& skin, int skin_index, const TCacheInfo& ci, int state, const RECT& rect,
               POINT offset, base::Surface32& bmp, const ItemLook& look, bool update_corners);

// Backgrounds that build alpha (pictures for layered windows). A clear section (transparency
// 100) empties a whole-picture rectangle; gradient and tiled texture in one pass are opaque
// while the transparency is below 50 and fully transparent from 50 on; a plain colour gets
// alpha (100 - T) * 255 / 100 over an empty picture (its top-left pixel 0), 255 when opaque,
// keeps every pixel's alpha when clear (on part of a picture), and is otherwise mixed by
// BlendRect32 (percent 100 - T) keeping the larger alpha.
void PaintItemBG32(const skindata::Skin& skin, int skin_index, int state, const RECT& rect, POINT offset,
                   base::Surface32& bmp, TColor custom_color = clFuchsia);

// PaintItemBG32, then the border by DrawSkinRect32 over what the rectangle held before (its key
// pixels show that); a whole-picture rectangle is premultiplied at the end (UpdateAlpha with
// `composition`). The rectangle must lie inside the picture.
void PaintItem32(const skindata::Skin& skin, int skin_index, int state, const RECT& rect, POINT offset,
                 base::Surface32& bmp, bool composition, TColor custom_color = clFuchsia);

}  // namespace paint
