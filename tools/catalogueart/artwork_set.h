#pragma once
// The whole set of the program's pictures, drawn and encoded: what `catalogue-art build` writes
// and what the program carries inside. Drawing is deterministic: the same build draws the same
// bytes every time.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/artwork/artwork.h"
#include "platform/base/surface.h"

namespace catalogueart {

using Bytes = std::vector<std::uint8_t>;

struct ArtworkSet {
  Bytes banner_jpeg;
  Bytes background_jpeg;
  std::array<Bytes, artwork::kTypeIconCount> type_icon_png;
  std::array<Bytes, artwork::kAppIconSizes.size()> app_icon_png;  // in the order of kAppIconSizes
};

ArtworkSet BuildArtwork();

// JPEG bytes of an opaque picture, at the quality the set uses.
Bytes EncodeOpaqueJpeg(const base::Surface32& picture);

// C++ initialisers of the set for app/artwork/artwork.cpp: kBannerJpeg, kBackgroundJpeg,
// kTypeIconPngs[] and kAppIconPngs[] as spans over static byte arrays.
std::string EmbeddedSource(const ArtworkSet& set);

// A review sheet: the banner, the background scaled down, the 14 type icons with their index
// and name, and the application icon in every size, on a neutral ground.
base::Surface32 DrawSheet(const ArtworkSet& set);

}  // namespace catalogueart
