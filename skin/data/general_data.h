#pragma once
// The per-section look of a skin: one TsGeneralData per options section, three states each.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/win32_types.h"
#include "skin/paint/gradient.h"

namespace skindata {

using paint::TsGradArray;
using paint::TsGradPoint;

struct TsFontColor {
  std::int32_t Color = 0;
  std::int32_t Left = -1, Top = -1, Right = -1, Bottom = -1;  // -1: no contour on that side
};

struct TsGenState {
  std::int32_t GlowSize = 0;
  std::int32_t ImagePercent = 0;
  std::int32_t TextureIndex = -1;
  std::int32_t Transparency = 0;
  std::int32_t GradientPercent = 0;
  std::int32_t Color = 0xFFFFFF;
  std::int32_t GlowColor = 0xFFFFFF;
  TsFontColor FontColor;
  TsGradArray GradientArray;
};

// Index 0 normal, 1 hot (mouse over, focused, pressed), 2 the second hot state.
using TsProps = std::array<TsGenState, 3>;

struct TsGeneralData {
  std::string ParentClass;
  std::string ClassName;
  TsProps Props;
  bool UseState2 = false;
  bool GiveOwnFont = false;
  bool ReservedBoolean = false;
  std::int32_t States = 3;  // at least 1 after loading
  std::int32_t ScrollBorderOffset = 0;
  std::int32_t GlowCount = 0;
  std::int32_t GlowMargin = 0;
  std::int32_t GlowSize = 0, HotGlowSize = 0;
  std::int32_t BorderIndex = -1;
  std::int32_t ImgTL = -1, ImgTR = -1, ImgBL = -1, ImgBR = -1;
  std::int32_t HotGlowColor = 0, GlowColor = 0;
  std::int32_t OuterMode = 2;  // 1 or 2 after loading: a record number of the outer effects
  std::int32_t OuterMask = -1;
  std::int32_t OuterOpacity = 200;
  RECT OuterOffset{};

  // The look of state `state`, clamped to the states the section has.
  const TsGenState& State(int state) const {
    const int last = std::max(0, std::min(States, 3) - 1);
    return Props[std::size_t(std::clamp(state, 0, last))];
  }
};

}  // namespace skindata
