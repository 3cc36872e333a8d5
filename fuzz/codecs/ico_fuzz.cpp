// The icon reader on arbitrary bytes: the directory, every image it names (bitmaps with their
// masks, and PNG images through the engine's decoder), and the choice among them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/error.h"
#include "platform/codecs/ico_decoder.h"
#include "skin/paint/picture_decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const codecs::PngDecoder png = [](std::span<const std::uint8_t> image) { return paint::DecodePng(image); };
  try {
    for (const codecs::IconEntry& entry : codecs::ReadIconDirectory(bytes)) {
      try {
        const base::Surface32 picture = codecs::DecodeIconImage(bytes, entry, png);
        if (picture.empty()) __builtin_trap();
      } catch (const base::Error&) {
      }
    }
    const base::Surface32 chosen = codecs::DecodeIco(bytes, 32, 32, png);
    if (chosen.empty()) __builtin_trap();
  } catch (const base::Error&) {
  }
  return 0;
}
