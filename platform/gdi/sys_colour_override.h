#pragma once
// A process-wide override of the system colours: GetSysColor, GetSysColorBrush and the colour
// of new pens can be made to follow something other than the fixed table (the skin in force).
// Each function may be empty; an empty optional answer means the table's own answer. Brushes of
// overridden colours are made once per colour and kept for the life of the process, so callers
// never own (or leak) them, exactly as with the table's brushes.
#include <functional>
#include <optional>

#include "platform/gdi/gdi.h"

namespace gdi {

struct SysColourOverride {
  std::function<std::optional<COLORREF>(int index)> colour;
  std::function<std::optional<COLORREF>(int index)> brush;
  // Called with the colour value given to CreatePen; answers the colour the pen gets.
  std::function<COLORREF(COLORREF value)> pen;
};

// Replaces the override; an empty SysColourOverride removes it.
void SetSysColourOverride(SysColourOverride override);
// The fixed table, whatever the override says (0 for an unknown index).
COLORREF FixedSysColor(int index);
// The colour CreatePen gives a pen asked for `value`.
COLORREF PenColour(COLORREF value);

}  // namespace gdi
