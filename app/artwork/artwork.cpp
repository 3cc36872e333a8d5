#include "app/artwork/artwork.h"

namespace artwork {
namespace {

// The generated initialisers: kBannerJpeg, kBackgroundJpeg, kTypeIconPngs[14] and
// kAppIconPngs[7] (in the order of kAppIconSizes), as spans over static arrays.
#include "app/artwork/artwork_data.inc"

static_assert(std::size(kTypeIconPngs) == kTypeIconCount);
static_assert(std::size(kAppIconPngs) == kAppIconSizes.size());

}  // namespace

std::span<const std::uint8_t> BannerJpeg() { return kBannerJpeg; }
std::span<const std::uint8_t> BackgroundJpeg() { return kBackgroundJpeg; }

std::span<const std::uint8_t> TypeIconPng(int index) {
  if (index < 0 || index >= kTypeIconCount) return {};
  return kTypeIconPngs[index];
}

std::span<const std::uint8_t> AppIconPng(int size) {
  for (std::size_t i = 0; i < kAppIconSizes.size(); ++i)
    if (kAppIconSizes[i] == size) return kAppIconPngs[i];
  return {};
}

}  // namespace artwork
