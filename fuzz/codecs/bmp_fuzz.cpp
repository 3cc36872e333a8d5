// The BMP reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/error.h"
#include "platform/codecs/bmp_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const base::Surface32 picture = codecs::DecodeBmp(std::span<const std::uint8_t>(data, size));
    // A decode that returns without throwing must hold pixels; an empty picture is trapped so the
    // fuzzer reports it as a crash.
    if (picture.empty()) __builtin_trap();
  } catch (const base::Error&) {
  }
  return 0;
}
