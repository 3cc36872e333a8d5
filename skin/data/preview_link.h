#pragma once
// The live-preview hand-over of a skin editor: a WM_COPYDATA record of 30,645 bytes,
// little-endian: Magic int32 = $A400, SkinName char[128], SkinDir char[512], Data char[30001]
// (the options text), each 8-bit and meant to be zero-terminated.
//
// The record comes from another program, so nothing in it is trusted: a record shorter than
// the full size or with another magic is refused, and each string ends at its first zero byte
// or at the end of its field, whichever comes first.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/base/win32_types.h"

namespace skindata {

// The data block of a WM_COPYDATA message (LParam points at it).
struct COPYDATASTRUCT {
  std::uintptr_t dwData = 0;
  DWORD cbData = 0;
  const void* lpData = nullptr;
};

inline constexpr std::int32_t kPreviewMagic = 0xA400;
inline constexpr std::size_t kPreviewNameSize = 128, kPreviewDirSize = 512, kPreviewDataSize = 30001;
inline constexpr std::size_t kPreviewRecordSize = 4 + kPreviewNameSize + kPreviewDirSize + kPreviewDataSize;
static_assert(kPreviewRecordSize == 30645);

struct TacSkinData {
  std::string SkinName;
  std::string SkinDir;
  std::string Data;
};

// nullopt for a short record or a wrong magic. Bytes past the record are ignored.
std::optional<TacSkinData> ParseSkinData(std::span<const std::uint8_t> bytes);
// The same from a WM_COPYDATA block (null pointers refused).
std::optional<TacSkinData> ParseCopyData(const COPYDATASTRUCT* data);

}  // namespace skindata
