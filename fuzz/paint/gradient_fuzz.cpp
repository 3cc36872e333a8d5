// Gradient texts on arbitrary bytes: parsed, then painted alone and with a texture into a
// small picture, so that every point count, percent and mode reaches the painters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/base/error.h"
#include "skin/paint/gradient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  // The first bytes choose the rectangle and the texture tile; the rest is the text.
  const int x = data[0] % 24 - 4, y = data[1] % 24 - 4, w = data[2] % 40, h = data[3] % 40;
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  paint::TsGradArray points;
  try {
    paint::PrepareGradArray(text, points);
  } catch (const base::Error&) {
    return 0;
  }
  base::Surface32 bmp(17, 13);
  paint::PaintGrad(bmp, {x, y, x + w, y + h}, points);
  base::Surface32 texture(5, 3);
  paint::PaintGradTxt(bmp, {x, y, x + w, y + h}, points, 200, 100, {data[0] % 7 - 1, data[1] % 5 - 1, data[2] % 8, data[3] % 6}, texture);
  return 0;
}
