#pragma once
// Glow windows: a light around a control, in a borderless, never-activating, click-through
// layered window placed directly behind the control's top-level window. The glows live in one
// list; an index of it is what a control keeps (its GlowID, -1 for none).
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/base/surface.h"
#include "platform/user/types.h"
#include "skin/data/mask_data.h"
#include "skin/data/skin.h"
#include "skin/paint/pixel.h"

namespace effects {

class FadeTarget;

// The control's colour adjustments, applied to the glow's picture in this order.
struct GlowLook {
  paint::TColor ColorTone = paint::clNone;  // clNone: no tone
  int HueOffset = 0;          // degrees
  int Saturation = 0;
};

// Shows the glow of `mask` (its frame 0 drawn nine-piece over black, from `image`, the mask's
// own picture or the master bitmap) around `control_screen_rect` grown on each side by the
// mask's WL, WT, WR, WB less twice `margin`, at opacity `alpha`. The picture's light becomes its
// coverage: alpha = the brightest channel, which keeps it premultiplied. Returns the index, or
// -1 when layered windows are not available, the mouse is captured, the mask has no size or the
// rectangle is empty. `control` is the control's window (the glow goes behind its top-level
// window, topmost when that one is); `data` the control, for the fade-out (may be null): a
// control hides its glow before it goes.
int ShowGlow(const RECT& control_screen_rect, const skindata::TsMaskData& mask, const base::Surface32& image,
             FadeTarget* data, HWND control, std::uint8_t alpha, int margin, const GlowLook& look = {});
// The glow of a skin section: the section's element named `glow_name` followed by "0" (found
// along PARENTCLASS), or without a name the first valid one of `mask_indexes`; -1 without one.
int ShowGlow(const RECT& control_screen_rect, const skindata::Skin& skin, int skin_index, std::string_view glow_name,
             std::span<const int> mask_indexes, FadeTarget* data, HWND control, std::uint8_t alpha, int margin,
             const GlowLook& look = {});
// With `animate`, animation allowed and no cross-fade running, fades the glow out through the
// control's timer (UpdateGlowing_CB, state 0), leaving `index` as it is. Otherwise the window goes,
// the entry is freed and `index` set to -1; a glow-only fade of the control is stopped. Nothing
// for an index not in the list.
void HideGlow(int& index, bool animate);
// Re-shows the glow at opacity `alpha` (constant alpha over its per-pixel one).
void SetGlowAlpha(int index, std::uint8_t alpha);
// Every glow freed and its control's GlowID reset. Without `free_windows` the windows are only
// forgotten (the session that owned them is already gone).
void ClearGlows(bool free_windows = true);

// For tests: the glow's window (nullptr when the index is not in use) and the number in use.
HWND GlowWindow(int index);
int GlowCount();

}  // namespace effects
