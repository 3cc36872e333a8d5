#pragma once
// Drawers of the glyphs: arrows, grips and caption buttons, one state image each, its top-left
// corner at the origin.
#include <cairo.h>

#include <string_view>

#include "tools/skinart/art_look.h"

namespace skinart {

enum class Direction { kLeft, kUp, kRight, kDown };
enum class CaptionSymbol { kClose, kMaximise, kMinimise, kRestore, kHelp };

// `colours` names the palette entries: NAME, NAME_h (hot) and NAME_d (pressed).
void DrawArrowGlyph(const Look& k, cairo_t* cr, int state, Direction dir, int w, int h, std::string_view colours);
// Three short grip lines across a thumb; `vertical_thumb` lays them horizontally.
void DrawSliderGrip(const Look& k, cairo_t* cr, int state, bool vertical_thumb, int w, int h);
void DrawSizeGrip(const Look& k, cairo_t* cr, int w, int h);
void DrawCaptionButton(const Look& k, cairo_t* cr, int state, CaptionSymbol symbol, int w, int h);

}  // namespace skinart
