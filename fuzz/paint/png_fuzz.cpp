// The PNG decoder on arbitrary bytes: it either returns a picture of the size its header
// gives or throws base::Error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/error.h"
#include "skin/paint/picture_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const base::Surface32 picture = paint::DecodePng(std::span<const std::uint8_t>(data, size));
    if (picture.empty()) __builtin_trap();
    volatile std::uint8_t sink = picture.At(picture.width() - 1, picture.height() - 1).a;
    (void)sink;
  } catch (const base::Error&) {
  }
  return 0;
}
