#pragma once
// Skinned text: a section's font colours with up to four one-pixel contours, on a device
// context or into a picture with alpha; and the small text helpers of the controls.
#include <string>
#include <string_view>

#include "platform/base/surface.h"
#include "platform/gdi/gdi.h"
#include "skin/data/skin.h"
#include "skin/paint/pixel.h"

namespace paint {

// The weight (out of 256) a disabled text keeps of its font colour against the section colour.
inline constexpr int kDisabledTextBlend = 100;

// Text of a section on a device context, background mode transparent. Enabled: the contours
// FontColor.Left at (-1, 0), Top at (0, -1), Right at (+1, 0), Bottom at (0, +1), each only
// when it is not -1, then the text in FontColor.Color of the state (1 when hot, else 0) with
// DT_NOCLIP added. Disabled: once, in BlendColors(FontColor.Color, Color, kDisabledTextBlend)
// of state 0. Nothing for empty text or an invalid section.
void WriteTextEx(HDC dc, std::string_view text, bool enabled, const RECT& rect, UINT flags,
                 const skindata::Skin& skin, int skin_index, bool hot);

// Text of a section into a picture with alpha: rendered black on white with `font` into a
// picture of the rectangle's size, then the four contours (alpha mode) and the text in the
// state's colour (alpha mode when enabled) through WriteColor.
void WriteText32(base::Surface32& bmp, std::string_view text, bool enabled, const RECT& rect, UINT flags,
                 const skindata::Skin& skin, int skin_index, bool hot, HFONT font);

// The grey mask of a text's glow, kept by the caller between paints. It is made again whenever
// anything it was made from changes (text, size, font, sides, flags, glow size): a mask kept
// by size alone would show an old text's glow behind a new text of the same size.
struct GlowMaskCache {
  std::string text;
  int width = 0, height = 0, glow_size = -1;
  unsigned sides = 0;
  UINT flags = 0;
  HFONT font = nullptr;
  base::Surface32 mask;  // grey: 255 no glow, lower values glow more
};

// Glow behind a text: the area is the text rectangle moved by (1, 1) and grown by glow size + 4
// on every side. The mask is the text in black on white, drawn in place and at the sides chosen
// by the side bits (1: (-1, 0), 2: (0, -1), 4: (+1, 0), 8: (0, +1)), blurred with the glow size
// as radius; it then tints the picture by TintByGlowMask. Parts outside the picture are cut.
void acDrawGlowForText(base::Surface32& bmp, std::string_view text, const RECT& rect, GlowMaskCache& cache,
                       TColor colour, int glow_size, unsigned sides, UINT flags, HFONT font);

// Solid fills on a device context (state saved and restored): the rectangle, or its four
// border bands (top, left, bottom, right) of the given widths.
void FillDC(HDC dc, const RECT& rect, TColor colour);
void FillDCBorder(HDC dc, const RECT& rect, int left, int top, int right, int bottom, TColor colour);

// DrawText of at most the first 5460 code points.
int acDrawText(HDC dc, std::string_view text, RECT& rect, UINT flags);

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
// DT_EXPANDTABS | DT_VCENTER with the alignment's DT_LEFT, DT_RIGHT or DT_CENTER (left to right).
UINT GetStringFlags(TAlignment alignment);

// The extent of the text on `dc`, or on a screen-like context with `font` selected when dc is
// null.
SIZE acGetTextExtent(HDC dc, std::string_view text, HFONT font);

}  // namespace paint
