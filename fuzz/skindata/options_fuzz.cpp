// The options loader on arbitrary text with a small master bitmap: every image value, every
// inheritance chain and every scale must load or end with base::Error, never misbehave.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/error.h"
#include "skin/data/skin_loader.h"

namespace {

void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// A 48 x 24 24-bit BMP with magenta corners and a grey band, the master of every run.
std::vector<std::uint8_t> MakeMaster() {
  constexpr int w = 48, h = 24, row = w * 3;
  std::vector<std::uint8_t> out{'B', 'M'};
  for (std::uint32_t v : {std::uint32_t(54 + row * h), 0u, 54u, 40u, std::uint32_t(w), std::uint32_t(h)}) PutLe(out, v, 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  for (std::uint32_t v : {0u, std::uint32_t(row * h), 2835u, 2835u, 0u, 0u}) PutLe(out, v, 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool corner = (x < 3 || x >= w - 3) && (y < 3 || y >= h - 3);
      const std::uint8_t grey = std::uint8_t(x * 5);
      out.insert(out.end(), corner ? std::initializer_list<std::uint8_t>{0xFF, 0, 0xFF}
                                   : std::initializer_list<std::uint8_t>{grey, std::uint8_t(y * 10), grey});
    }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> master = MakeMaster();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Every name of a ".BMP" image finds the master; other names find nothing.
  const skindata::ImageSource images = [](std::string_view name) -> skindata::ImageBytes {
    if (name.find(".BMP") != std::string_view::npos) return std::span<const std::uint8_t>(master);
    return std::nullopt;
  };
  skindata::LoadOptions options;
  options.ScalePercent = std::array{100, 125, 150, 200}[size % 4];
  try {
    const skindata::Skin skin = skindata::LoadSkinFromOptions(text, images, options);
    // Everything the painting code will trust: rectangles inside their pictures, valid indexes.
    for (const auto& m : skin.ma) {
      const base::Surface32& image = skin.ImageOf(m);
      if (m.R.left < 0 || m.R.top < 0 || m.R.right > image.width() || m.R.bottom > image.height() ||
          m.R.right < m.R.left || m.R.bottom < m.R.top || m.ImageCount < 1)
        __builtin_trap();
    }
    for (const auto& g : skin.gd) {
      if (g.States < 1) __builtin_trap();
      for (int index : {g.BorderIndex, g.ImgTL, g.ImgBR, g.Props[0].TextureIndex, g.Props[2].TextureIndex})
        if (index != -1 && !skin.IsValidImgIndex(index)) __builtin_trap();
    }
  } catch (const base::Error&) {
  }
  return 0;
}
