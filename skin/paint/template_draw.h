#pragma once
// Drawing by template: a nine-piece copy of a plain picture (no mask, no key colour), used for
// shadow rings and whole-frame images. Corners keep their size; only the painted width of each
// border is covered, so a corner is copied as an L shape.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace paint {

// dst_rect D, src_rect S in the template, corner sizes M (left, top, right, bottom), painted
// widths P, side modes (0 tile, 1 stretch, other values nothing) per side. With
// m = min(M, P) per side: each corner covers m rows across M columns and the rest of its M rows
// across m columns; the sides are strips m wide (high) between the corners, taken from the
// template's middle (cx = width of S - M.left - M.right, cy likewise; a side whose middle is 0
// is not painted); the centre (only with `draw_centre`) is the template's middle stretched or
// tiled over D less M. Copies are plain, alpha included; stretching is nearest-neighbour.
void PaintControlByTemplate(base::Surface32& dst, const base::Surface32& templ, const RECT& dst_rect,
                            const RECT& src_rect, const RECT& corners, const RECT& widths, const RECT& side_modes,
                            bool stretch_centre, bool draw_centre);

}  // namespace paint
