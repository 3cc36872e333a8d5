#pragma once
// 32-bit pixel words over base::Bgra rows. A pixel in memory is B, G, R, A; read as one
// little-endian 32-bit word it is 0xAARRGGBB. Hot loops work on the words of rows; a library
// that uses them is built with -fno-strict-aliasing so the word view of Bgra storage is sound.
#include <cstdint>

#include "platform/base/surface.h"

namespace base {

constexpr std::uint32_t PackBgra(std::uint8_t b, std::uint8_t g, std::uint8_t r, std::uint8_t a) {
  return std::uint32_t(b) | (std::uint32_t(g) << 8) | (std::uint32_t(r) << 16) | (std::uint32_t(a) << 24);
}

inline std::uint32_t* Pixels32(Bgra* p) { return reinterpret_cast<std::uint32_t*>(p); }
inline const std::uint32_t* Pixels32(const Bgra* p) { return reinterpret_cast<const std::uint32_t*>(p); }
inline std::uint32_t* Pixels32(Surface32& s) { return Pixels32(s.data()); }
inline const std::uint32_t* Pixels32(const Surface32& s) { return Pixels32(s.data()); }

}  // namespace base
