#pragma once
// Small skins built in memory for the tests: a BMP writer and a package maker.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/surface.h"
#include "skin/data/package.h"

namespace skindata::testing_support {

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// A 24-bit bottom-up BMP of the surface (alpha dropped).
inline std::vector<std::uint8_t> EncodeBmp24(const base::Surface32& s) {
  const std::uint32_t row = (std::uint32_t(s.width()) * 3 + 3) & ~3u;
  const std::uint32_t size = 54 + row * std::uint32_t(s.height());
  std::vector<std::uint8_t> out{'B', 'M'};
  PutLe(out, size, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, std::uint32_t(s.width()), 4);
  PutLe(out, std::uint32_t(s.height()), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, row * std::uint32_t(s.height()), 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = s.height() - 1; y >= 0; --y) {
    const base::Bgra* p = s.row(y);
    for (int x = 0; x < s.width(); ++x) {
      out.push_back(p[x].b);
      out.push_back(p[x].g);
      out.push_back(p[x].r);
    }
    for (std::uint32_t pad = std::uint32_t(s.width()) * 3; pad < row; ++pad) out.push_back(0);
  }
  return out;
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

inline constexpr base::Bgra kMagenta{0xFF, 0x00, 0xFF, 0xFF};

// A master of `w` x `h` filled with a colour that encodes the position: r = x, g = y, b = 7.
inline base::Surface32 PositionMaster(int w, int h) {
  base::Surface32 s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, base::Bgra{7, std::uint8_t(y), std::uint8_t(x), 0xFF});
  return s;
}

inline std::vector<std::uint8_t> MakePackage(std::string_view options,
                                             const std::vector<PackageMember>& images = {}) {
  std::vector<PackageMember> members{{"OPTIONS.DAT", Bytes(options)}};
  members.insert(members.end(), images.begin(), images.end());
  return WritePackage(members);
}

}  // namespace skindata::testing_support
