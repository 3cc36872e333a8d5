#pragma once
// Paints one skinned scroll bar into a picture of the bar's size: the track in two halves split
// at the thumb's centre ("SCROLLBAR1H"/"SCROLLBAR2H", "...V" for a vertical bar), the arrows
// ("SCROLLBTNLEFT" ... by side) with their GLYPHMASK glyph centred or a plain arrow in the
// state's font colour, and the thumb ("SCROLLSLIDERH"/"V") with its glyph. An inactive bar is
// faded toward what lies behind it. Owns no state: the caller says which part looks pressed
// or hot.
#include "platform/base/surface.h"
#include "skin/data/skin.h"
#include "skin/paint/cache_info.h"
#include "skin/scroll/scroll_geometry.h"

namespace skinscroll {

struct BarLook {
  bool vertical = true;
  int arrow = 0;        // arrow length along the axis
  ThumbPlace thumb;     // drawn when active and it fits the track
  bool active = true;   // the bar can scroll
  int pressed = kPortionNone;  // this portion is drawn in state 2 (the thumb too while dragged)
  int hot = kPortionNone;      // this portion is drawn in state 1
  bool shift_content = false;  // a pressed arrow's plain glyph moves by (1, 1)
};

// True when the skin has what a bar is painted from (its "SCROLLBAR1H" section).
bool SkinPaintsBars(const skindata::Skin& skin);

// Paints the bar over the whole of `bmp` (its size is the bar's). `behind` describes what lies
// behind the bar, its origin at the bar's top-left. Nothing without SkinPaintsBars or when the
// bar is 1 pixel thick or less.
void PaintBar(const skindata::Skin& skin, const BarLook& look, const paint::TCacheInfo& behind,
              base::Surface32& bmp);

// The colour of the square where two bars meet: SCROLLBAR1H's state-0 colour (the skin's main
// colour when that is the key colour); with an inactive bar blended with `control_colour`
// (weight 100 for the control's colour).
paint::TColor CornerColour(const skindata::Skin& skin, bool both_active, paint::TColor control_colour);

// The skin's size-grip image ("GLOBALINFO" "GRIPIMAGE") at the bottom-right of `bmp`; nothing
// when the skin has none.
void PaintGrip(const skindata::Skin& skin, base::Surface32& bmp);

}  // namespace skinscroll
