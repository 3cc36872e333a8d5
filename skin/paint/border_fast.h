#pragma once
// The border of a control whose cache is painted in parts (the frame apart from the content):
// drawn from the section's border mask over the background the parent answered.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/data/skin.h"
#include "skin/paint/cache_info.h"

namespace paint {

struct FastBorderControl {
  int skin_index = -1;
  TColor background = 0;          // the colour of the control's state background
  bool plain_background = false;  // a plain colour is enough: no parent pixels needed
  POINT position{};               // the control's place in its parent
};

// Draws the border into `cache` over `rect` and returns the client rectangle left inside it.
// With a border mask (state clamped to the section's states): for a masked frame the four bands
// as wide as the widest border are first filled with the background colour (plain background)
// or copied from the parent's cache (at the control's position plus the parent's offset); then
// the mask is drawn with the parent's background behind its key pixels; the client rectangle is
// the rectangle less the mask's borders. With an extra width w > 0 the bands up to w are filled
// with the colour and the client rectangle is the rectangle less the larger of w and the
// mask's border on each side (never inverted). Without a
// mask only the extra width is filled. When `target` is another picture than the cache, the
// border bands are copied to it at the same place.
RECT PaintBorderFast(base::Surface32& cache, const RECT& rect, int extra_width, int state, const skindata::Skin& skin,
                     const FastBorderControl& control, const TacBGInfo& parent, base::Surface32* target = nullptr);

}  // namespace paint
