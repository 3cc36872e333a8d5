// The JPEG reader on arbitrary bytes: libjpeg's fatal errors must come back as base::Error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/error.h"
#include "skin/paint/picture_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const base::Surface32 picture = paint::DecodeJpeg(std::span<const std::uint8_t>(data, size));
    if (picture.empty()) __builtin_trap();
  } catch (const base::Error&) {
  }
  return 0;
}
