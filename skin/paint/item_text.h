#pragma once
// Skinned text: a section's font colours with up to four one-pixel contours, on a device
// context or into a picture with alpha; and the small text helpers of the controls.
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

// DrawText of at most the first 5460 code points.
int acDrawText(HDC dc, std::string_view text, RECT& rect, UINT flags);

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
// DT_EXPANDTABS | DT_VCENTER with the alignment's DT_LEFT, DT_RIGHT or DT_CENTER (left to right).
UINT GetStringFlags(TAlignment alignment);

// The extent of the text on `dc`, or on a screen-like context with `font` selected when dc is
// null.
SIZE acGetTextExtent(HDC dc, std::string_view text, HFONT font);

}  // namespace paint
