#pragma once
// The system colours, brushes and pens that follow the skin when the default manager's
// ChangeSysColors option is on: pure mappings from a palette, so the hook that serves them is
// a thin wrapper. nullopt means "the system's own answer".
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/gdi/sys_colour_override.h"
#include "skin/data/palette.h"

namespace skindata {

struct SkinColourSource {
  const Palette* palette = nullptr;     // nullptr: no default manager / no skin in force
  std::int32_t inactive_border = 0;     // the system inactive-border colour read at start
};

// Colour of a system-colour index: window 5 -> pcEditBG, frame 6 -> pcBorder, window text 8 ->
// pcEditText, inactive border 11, highlight 13 / 14 -> focused selection colours, shadows 16
// and 21 -> BlendColors(pcMainColor, black, 205), 3D light 22 -> BlendColors(pcMainColor,
// white, 205). Other indexes (the button face too) and a missing source: nullopt, so the real
// colour is answered (never black for every colour).
std::optional<std::int32_t> SkinSysColor(int index, const SkinColourSource& source);
// Colour of a solid system brush: 5, 8, 13, 14 as above; others nullopt.
std::optional<std::int32_t> SkinSysBrushColor(int index, const SkinColourSource& source);
// Pen colour values 5, 6, 11, 13, 14, 15, 16, 21, 22, $C0C0C0 and $F0F0F0 are replaced (see
// the .cpp table); every other value passes unchanged.
std::int32_t SkinPenColor(std::int32_t value, const SkinColourSource& source);

// The platform override serving the three mappings from whatever `source` answers at each
// call, so a later skin, option change or default manager takes effect without reinstalling.
gdi::SysColourOverride SystemColourOverride(std::function<SkinColourSource()> source);

}  // namespace skindata
