#pragma once
// Gradient strings of the options file turned into points, once per skin load.
#include <cstdint>
#include <string_view>
#include <vector>

namespace skindata {

struct TsGradPoint {
  std::uint16_t Index = 0;
  std::int32_t Mode = 0;     // bits 0-1 of point 0: 0 vertical, 1 horizontal, 2 four-corner
  std::uint32_t Color = 0;   // byte 0 red, 1 green, 2 blue, 3 alpha
  std::uint8_t Percent = 0;  // position along the gradient, 0..100
  friend bool operator==(const TsGradPoint&, const TsGradPoint&) = default;
};
using TsGradArray = std::vector<TsGradPoint>;

// Parses a gradient string; four characters or fewer (such as "N/A") give no points.
TsGradArray PrepareGradArray(std::string_view text);

}  // namespace skindata
