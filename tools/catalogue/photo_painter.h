#pragma once
// Paints the sample catalogue's photographs: original scenes drawn with cairo (a school building,
// an exhibition hall, a display case, a memorial stand, a landscape), varied by a seed.
#include <cstdint>
#include <vector>

namespace catalogue_tool {

enum class Scene { kSchool, kHall, kDisplayCase, kStand, kLandscape };
inline constexpr int kSceneCount = 5;

struct Picture {
  int width = 0;
  int height = 0;
  int stride = 0;                    // bytes per row
  std::vector<std::uint8_t> pixels;  // rows of 4-byte pixels, bytes blue, green, red, unused
};

Picture PaintScene(Scene scene, std::uint64_t seed, int width = 640, int height = 480);

}  // namespace catalogue_tool
