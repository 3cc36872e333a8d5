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
#include "platform/base/error.h"
#include "skin/data/skin.h"
#include "skin/data/stored_skins.h"

namespace skindata {

class IniFile;

struct LoadOptions {
  int ScalePercent = 100;  // 100, 125, 150 or 200
  int Brightness = 0;      // the manager's brightness change; PNGs are premultiplied when <= 0
  SystemColors Colors;
  MessageReporter Reporter;  // the version warning
  // Called once the skin is built (masks, sections, indexes) while its options are still at
  // hand; what it throws ends the load like any other error.
  std::function<void(const IniFile& options)> OnOptionsRead;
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

// A package that yields no options file. Its text is shown in a plain message box.
class SkinFormatError : public base::Error {
 public:
  explicit SkinFormatError(std::string_view skin_name);
};

// The skin a resolved name points at (see ResolveSkinName):
// - a packed file: read, extracted (a damaged one shows "Loaded data is not a packed Tessera
//   file" through the reporter) and loaded; SkinPath is the file's folder; a file that cannot
//   be read or yields no options throws SkinFormatError;
// - a folder: LoadSkinFromFolder;
// - an internal skin: its package; an empty package loads with every value at its default;
// - nothing: throws base::Error.
Skin LoadSkinFromSource(const SkinSource& source, const TsStoredSkins& internal, const LoadOptions& options = {});

}  // namespace skindata
