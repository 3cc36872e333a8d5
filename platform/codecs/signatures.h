#pragma once
// Recognising a picture by its first bytes, where the file name does not tell.
#include <cstdint>
#include <cstring>
#include <span>

namespace codecs {

// The 8-byte PNG signature: 89 50 4E 47 0D 0A 1A 0A.
inline bool HasPngSignature(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

}  // namespace codecs
