// An alpha image list item from arbitrary bytes: the first byte picks the file name (an icon's
// or not) and the size it is then asked for; the item is refused with base::Error, or it is
// served and drawn at its own size and at another one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/base/error.h"
#include "skin/controls/images/alpha_image_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t pick = data[0];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  skincontrols::TsAlphaImageList list(nullptr);
  list.SetSize(16, 16);
  list.UseCache = (pick & 1) != 0;
  try {
    const int index = list.AddImage(bytes, "item", (pick & 2) ? "item.ico" : "item.png");
    const int side = 1 + (pick >> 3);
    base::Surface32 other(side, side);
    if (!list.GetBitmap32(index, other)) __builtin_trap();
    base::Surface32 dst(20, 20);
    const SIZE drawn = skincontrols::DrawAlphaImgList(list, dst, -3, 7, (pick >> 2) & 3, pick >> 4, paint::clNone,
                                                      pick & 0x40 ? 50 : 0, (pick & 0x80) != 0, index);
    if (drawn.cx != 16 / std::max(1, (pick >> 2) & 3)) __builtin_trap();
  } catch (const base::Error&) {
  }
  return 0;
}
