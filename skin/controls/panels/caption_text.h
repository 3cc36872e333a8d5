#pragma once
// The caption of a skinned panel, written into its cache in the section's font colours.
#include <string>

#include "platform/framework/panel.h"
#include "skin/data/skin.h"

namespace skincontrols {

struct PanelCaption {
  std::string Text;
  RECT Rect{};  // the client area inside the bevels and BorderWidth, in cache coordinates
  TAlignment Alignment = taCenter;
  TVerticalAlignment Vertical = taVerticalCenter;
  int BorderWidth = 0;
  bool Enabled = true;
};

// DT_LEFT, DT_RIGHT or DT_CENTER for an alignment (left-to-right reading).
UINT HorizontalFlags(TAlignment alignment);

// Centred vertically: measured with word breaks in the rectangle, moved down to the middle
// (plus BorderWidth) and written with word breaks. At the top or the bottom: one line there.
// The section's normal-state font colours (the disabled mix when not enabled), `font` selected
// for the call only. Nothing for an empty text, a null DC or an invalid section.
void WritePanelCaption(HDC dc, HFONT font, const PanelCaption& caption, const skindata::Skin& skin, int skin_index);

}  // namespace skincontrols
