#pragma once
// The skin scale: 100, 125, 150 or 200 percent, with the key suffixes of scaled variants.
#include <array>
#include <string_view>

namespace skindata {

inline constexpr std::array<int, 4> aScalePercents = {100, 125, 150, 200};
inline constexpr std::array<std::string_view, 4> aSfxs = {"", "*125", "*150", "*200"};

// Suffix of a scale percentage; an unknown percentage counts as 100.
inline std::string_view ScaleSuffix(int percent) {
  for (std::size_t i = 0; i < aScalePercents.size(); ++i)
    if (aScalePercents[i] == percent) return aSfxs[i];
  return "";
}
inline int NormalScale(int percent) {
  for (int p : aScalePercents)
    if (p == percent) return p;
  return 100;
}
inline int ScaleInt(int value, int percent) { return value * percent / 100; }

}  // namespace skindata
