// The live-preview record a skin editor hands over: any bytes, any length.
#include <cstddef>
#include <cstdint>

#include "skin/data/preview_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto record = skindata::ParseSkinData({data, size});
  if (record && (record->SkinName.size() > skindata::kPreviewNameSize || record->SkinDir.size() > skindata::kPreviewDirSize ||
                 record->Data.size() > skindata::kPreviewDataSize))
    __builtin_trap();
  skindata::COPYDATASTRUCT block{7, DWORD(size), data};
  (void)skindata::ParseCopyData(&block);
  return 0;
}
