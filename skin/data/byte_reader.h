#pragma once
// A bounds-checked little-endian reader over outside bytes. Reads past the end fail softly:
// they return false / nullopt and leave the position where it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace skindata {

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  std::span<const std::uint8_t> rest() const { return bytes_.subspan(pos_); }

  std::optional<std::uint32_t> U32() {
    if (remaining() < 4) return std::nullopt;
    const std::uint8_t* p = bytes_.data() + pos_;
    pos_ += 4;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
  }
  std::optional<std::span<const std::uint8_t>> Bytes(std::size_t count) {
    if (remaining() < count) return std::nullopt;
    auto out = bytes_.subspan(pos_, count);
    pos_ += count;
    return out;
  }
  bool Skip(std::size_t count) {
    if (remaining() < count) return false;
    pos_ += count;
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace skindata
