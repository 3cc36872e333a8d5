#pragma once
// Composes the sample catalogue of an invented region: districts, educational organisations with
// realistic names, addresses, telephones, opening dates, museum types and exhibition sections,
// and the photo rows with the pictures to paint for them. Deterministic for a given seed.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/catalogue/catalogue_model.h"
#include "tools/catalogue/photo_painter.h"

namespace catalogue_tool {

struct SampleOptions {
  int organisations = 200;
  int districts = 20;
  std::uint64_t seed = 1;
};

// Past this many organisations the photo rows share a small pool of pictures, so that a large
// sample is written quickly.
inline constexpr int kPhotoPoolThreshold = 1000;
inline constexpr int kPhotoPoolSize = 24;

struct PictureJob {
  std::string file;  // name inside res/foto
  Scene scene = Scene::kSchool;
  std::uint64_t seed = 0;
};

struct Sample {
  Catalogue catalogue;
  std::vector<PictureJob> pictures;    // every file the photo rows name, except the missing ones
  std::vector<std::string> missing;    // files named by photo rows on purpose but not painted
};

Sample MakeSample(const SampleOptions& options);

}  // namespace catalogue_tool
