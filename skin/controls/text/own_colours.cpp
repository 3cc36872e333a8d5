/*
 * Colours are saved only while nothing is saved yet, clNone marking "nothing saved". They are
 * restored only where not custom, then both reset to clNone so the next skin saves afresh.
 */
#include "skin/controls/text/own_colours.h"

namespace skincontrols {

void SaveOwnColours(TsCommonData& d) {
  if (!d.FOwnerControl) return;
  if (d.SavedColor == clNone) d.SavedColor = d.FOwnerControl->Color();
  if (d.SavedFontColor == clNone) d.SavedFontColor = d.FOwnerControl->Font().Color();
}

void RestoreOwnColours(TsCommonData& d) {
  if (!d.FOwnerControl) return;
  if (d.SavedColor != clNone && !d.FCustomColor) d.FOwnerControl->SetColor(d.SavedColor);
  if (d.SavedFontColor != clNone && !d.FCustomFont) d.FOwnerControl->Font().SetColor(d.SavedFontColor);
  d.SavedColor = d.SavedFontColor = clNone;
}

}  // namespace skincontrols
