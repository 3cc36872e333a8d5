#pragma once
// Bounded little-endian reads of the legacy reader: every read checks its bounds and a failed
// check throws base::Error "the file is damaged: ...", so no offset from the file can lead
// outside it.
#include <cstdint>
#include <span>
#include <string>

#include "platform/base/error.h"

namespace data::jet {

inline constexpr std::uint8_t kDataPage = 0x01;
inline constexpr std::uint8_t kDefinitionPage = 0x02;
inline constexpr std::uint8_t kUsageBitmapPage = 0x05;

[[noreturn]] inline void Damaged(const std::string& what) { throw base::Error("the file is damaged: " + what); }

inline std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  if (at > b.size() || b.size() - at < 2) Damaged("a field runs past its page or row");
  return std::uint16_t(b[at] | (b[at + 1] << 8));
}

inline std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  if (at > b.size() || b.size() - at < 4) Damaged("a field runs past its page or row");
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}

inline std::span<const std::uint8_t> Slice(std::span<const std::uint8_t> b, std::size_t at, std::size_t length) {
  if (at > b.size() || length > b.size() - at) Damaged("a field runs past its page or row");
  return b.subspan(at, length);
}

// A row pointer: the slot in its low byte, the page in the three bytes above.
struct RowPointer {
  std::uint32_t page;
  std::uint32_t slot;
};
inline RowPointer ReadPointer(std::span<const std::uint8_t> b, std::size_t at) {
  const std::uint32_t raw = U32(b, at);
  return RowPointer{raw >> 8, raw & 0xFF};
}

}  // namespace data::jet
