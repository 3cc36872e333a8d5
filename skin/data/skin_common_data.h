#pragma once
// Skin-wide values of the GLOBALINFO section and the two outer-effect records.
#include <array>
#include <cstdint>
#include <string>

namespace skindata {

struct TsSkinData {
  bool Active = false;
  bool UseAeroBluring = false;
  std::string Author;
  std::string SkinPath;  // folder the image files come from; empty for an internal skin
  std::string Description;
  std::int32_t Shadow1Offset = 0;
  std::int32_t Shadow1Blur = -1;
  std::int32_t Shadow1Transparency = 0;
  std::int32_t ExBorderWidth = 4;
  std::int32_t ExTitleHeight = 30;
  std::int32_t ExMaxHeight = 30;
  std::int32_t ExContentOffs = 4;
  std::int32_t ExCenterOffs = 0;
  std::int32_t ExDrawMode = 0;
  std::int32_t ExShadowOffs = 0;
  std::int32_t ExShadowOffsR = 0, ExShadowOffsT = 0, ExShadowOffsB = 0;
  std::int32_t BISpacing = 0;
  std::int32_t BIVAlign = 0;
  std::int32_t BIRightMargin = 0;
  std::int32_t BILeftMargin = 0;
  std::int32_t BITopMargin = 0;
  std::int32_t BIKeepHUE = 0;
  std::int32_t ComboBoxMargin = 2;
  std::int32_t SliderMargin = 1;
  std::int32_t BrightMin = -50;
  std::int32_t BrightMax = 50;
  std::int32_t TabsCovering = 0;
  std::int32_t RibbonCovering = 0;
  std::int32_t FXColor = 0;
  std::int32_t Shadow1Color = 0;
  std::int32_t SysInactiveBorderColor = 0;
  double Version = 0;
};

// Outer effects: entry 0 the light ("LO_" keys), entry 1 the shadow ("SH_" keys).
struct TacOutEffData {
  std::int32_t ColorL = 0, ColorT = 0, ColorR = 0, ColorB = 0;
  std::int32_t OffsetL = 0, OffsetT = 0, OffsetR = 0, OffsetB = 0;
  std::int32_t WidthL = -1, WidthT = -1, WidthR = -1, WidthB = -1;
  std::int32_t Mask = -1;
  std::int32_t Source = 2;  // 0 none, 1 the "^" value of LO_MASK/SH_MASK, 2 built from "BLUR5"
  std::int32_t Opacity = 200;
};
using TacOutEffects = std::array<TacOutEffData, 2>;

// Version above which a skin needs newer components: loading it shows a warning.
inline constexpr double kNewestSupportedVersion = 12.99;

}  // namespace skindata
