#pragma once
// Building a whole skin from a package, a skin folder or options text plus images.
// Every entry point returns a complete Skin or throws base::Error; nothing half-built escapes.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/palette.h"
#include "skin/data/reporter.h"
#include "skin/data/skin.h"

namespace skindata {

struct LoadOptions {
  int ScalePercent = 100;  // 100, 125, 150 or 200
  int Brightness = 0;      // the manager's brightness change; PNGs are premultiplied when <= 0
  SystemColors Colors;
  MessageReporter Reporter;  // the version warning
};

// Image bytes by name. `name` is compared with the upper-cased member names of a package (or
// looked up as a file of a skin folder); nullopt when there is no such image. The bytes stay
// valid while the load runs.
using ImageBytes = std::optional<std::span<const std::uint8_t>>;
using ImageSource = std::function<ImageBytes(std::string_view name)>;

// Options text (already read from its file or member; nullopt = the skin has none) plus images.
Skin LoadSkinFromOptions(std::optional<std::string_view> options_text, const ImageSource& images,
                         const LoadOptions& options = {});

// A package in memory: an internal skin or the bytes of a ".tsz" file.
Skin LoadSkinFromPackage(std::span<const std::uint8_t> package, const LoadOptions& options = {});

// A skin folder: "Options.dat" and the image files beside it. The folder path ends with a
// separator or not; SkinPath of the result ends with "/".
Skin LoadSkinFromFolder(const std::string& folder, const LoadOptions& options = {});

}  // namespace skindata
