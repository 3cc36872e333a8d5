#pragma once
// The colours a skinned control had of its own (its layout's), kept while the skin gives it the
// section's colours and given back when the skin goes, so that the plain control looks as laid
// out again rather than in the system's window colours.
#include "skin/controls/common/common_data.h"

namespace skincontrols {

// Remembers Color and Font.Color in SavedColor / SavedFontColor unless already remembered.
void SaveOwnColours(TsCommonData& data);
// Gives the remembered colours back (not the custom ones, which the skin never changed) and
// forgets them.
void RestoreOwnColours(TsCommonData& data);

}  // namespace skincontrols
