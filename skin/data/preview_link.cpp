/*
 * Unpacks the fixed-size preview record into its three strings after checking the record's length
 * and its little-endian magic.
 */
#include "skin/data/preview_link.h"

#include <algorithm>

namespace skindata {
namespace {

std::string Field(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
  // The record size was checked, so each subspan lies inside `bytes`; the fields start at offsets
  // 4, 132 and 644.
  const auto field = bytes.subspan(offset, size);
  const auto end = std::find(field.begin(), field.end(), std::uint8_t(0));
  return std::string(field.begin(), end);
}

}  // namespace

std::optional<TacSkinData> ParseSkinData(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kPreviewRecordSize) return std::nullopt;
  // Bytes 00 A4 00 00 make 0xA400.
  const std::int32_t magic = std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                          std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
  if (magic != kPreviewMagic) return std::nullopt;
  TacSkinData data;
  data.SkinName = Field(bytes, 4, kPreviewNameSize);
  data.SkinDir = Field(bytes, 4 + kPreviewNameSize, kPreviewDirSize);
  data.Data = Field(bytes, 4 + kPreviewNameSize + kPreviewDirSize, kPreviewDataSize);
  return data;
}

std::optional<TacSkinData> ParseCopyData(const COPYDATASTRUCT* data) {
  if (!data || !data->lpData) return std::nullopt;
  // cbData is taken as the length, so a block shorter than the record is refused by ParseSkinData.
  return ParseSkinData({static_cast<const std::uint8_t*>(data->lpData), data->cbData});
}

}  // namespace skindata
