#pragma once
// A bounds-checked cursor over bytes that come from outside the program (picture files).
// Every read that would pass the end throws base::Error with the message the format uses
// for a damaged file, so readers never touch memory past their input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/base/error.h"

namespace codecs {

class ByteReader {
 public:
  ByteReader(std::span<const std::uint8_t> bytes, const char* damaged_message)
      : bytes_(bytes), damaged_message_(damaged_message) {}

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }
  bool AtEnd() const { return pos_ == bytes_.size(); }

  std::span<const std::uint8_t> Take(std::size_t count) {
    Need(count);
    auto part = bytes_.subspan(pos_, count);
    pos_ += count;
    return part;
  }
  void Skip(std::size_t count) { Take(count); }
  void SeekTo(std::size_t offset) {
    if (offset > bytes_.size()) Fail();
    pos_ = offset;
  }

  std::uint8_t U8() { return Take(1)[0]; }
  std::uint16_t U16be() {
    auto p = Take(2);
    return std::uint16_t((p[0] << 8) | p[1]);
  }
  std::uint32_t U32be() {
    auto p = Take(4);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
  }
  std::uint16_t U16le() {
    auto p = Take(2);
    return std::uint16_t(p[0] | (p[1] << 8));
  }
  std::uint32_t U32le() {
    auto p = Take(4);
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
  }
  std::int32_t I32le() { return static_cast<std::int32_t>(U32le()); }

  [[noreturn]] void Fail() const { throw base::Error(damaged_message_); }

 private:
  void Need(std::size_t count) const {
    if (count > remaining()) Fail();
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  const char* damaged_message_;
};

}  // namespace codecs
