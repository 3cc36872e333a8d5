// The JPEG reader on arbitrary bytes: libjpeg's fatal errors must come back as base::Error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/error.h"
#include "platform/codecs/jpeg_decoder.h"

namespace {

// The largest picture any start-of-frame marker in the bytes declares. A few hundred bytes of
// progressive JPEG may legitimately declare a hundred million pixels; decoding one stays within
// the decoder's limits but needs more memory than a fuzzing run allows, and teaches nothing new.
std::size_t LargestDeclaredPixels(std::span<const std::uint8_t> bytes) {
  std::size_t largest = 0;
  for (std::size_t i = 0; i + 9 <= bytes.size(); ++i) {
    const std::uint8_t marker = bytes[i + 1];
    const bool frame = bytes[i] == 0xFF && marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                       marker != 0xC8 && marker != 0xCC;
    if (!frame) continue;
    const std::size_t height = (std::size_t(bytes[i + 5]) << 8) | bytes[i + 6];
    const std::size_t width = (std::size_t(bytes[i + 7]) << 8) | bytes[i + 8];
    if (height * width > largest) largest = height * width;
  }
  return largest;
}

constexpr std::size_t kFuzzPixelLimit = std::size_t(4) << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  if (LargestDeclaredPixels(bytes) > kFuzzPixelLimit) return 0;
  try {
    const base::Surface32 picture = codecs::DecodeJpeg(bytes);
    if (picture.empty()) __builtin_trap();
  } catch (const base::Error&) {
  }
  return 0;
}
