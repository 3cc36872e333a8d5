#pragma once
// The skin-wide colours every control falls back on.
#include <array>
#include <cstdint>

namespace skindata {

enum TacPaletteColors : int {
  pcMainColor, pcLabelText, pcWebText, pcWebTextHot, pcEditText, pcEditBG, pcSelectionBG,
  pcSelectionText, pcSelectionBG_Focused, pcSelectionText_Focused, pcEditBG_Inverted,
  pcEditText_Inverted, pcEditBG_OddRow, pcEditBG_EvenRow, pcEditText_Ok, pcEditText_Warning,
  pcEditText_Alert, pcEditText_Caution, pcEditText_Bypassed, pcEditBG_Ok, pcEditBG_Warning,
  pcEditBG_Alert, pcEditBG_Caution, pcEditBG_Bypassed, pcEditText_Highlight1,
  pcEditText_Highlight2, pcEditText_Highlight3, pcBorder, pcGrid, pcHintBG, pcHintText,
  kPaletteSize
};

using Palette = std::array<std::int32_t, kPaletteSize>;

// System colours the palette falls back on, as 0x00BBGGRR. The platform's settings fill
// them in; the values here are the platform layer's fixed table.
struct SystemColors {
  std::int32_t BtnFace = 0xF0F0F0;
  std::int32_t WindowText = 0x000000;
  std::int32_t Window = 0xFFFFFF;
  std::int32_t Highlight = 0xD77800;
  std::int32_t HighlightText = 0xFFFFFF;
  std::int32_t InfoBk = 0xE1FFFF;
  std::int32_t InfoText = 0x000000;
  std::int32_t InactiveBorder = 0xFCF7F4;
  std::int32_t SizingFrame = 4;  // SM_CXFRAME, the default of "FORMOFFSET"
};

}  // namespace skindata
