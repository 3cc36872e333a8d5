#pragma once
// One unpacked package in memory: the options file and the image members.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "skin/data/reporter.h"
#include "skin/data/skin_loader.h"

namespace skindata {

struct TacImageItem {
  std::string FileName;  // the member name as stored, converted to UTF-8
  bool IsBitmap = false;  // the upper-cased extension is ".BMP"
  std::vector<std::uint8_t> FileStream;
};

class TacSkinConvertor {
 public:
  std::optional<std::vector<std::uint8_t>> Options;  // absent when the package has none
  std::vector<TacImageItem> Files;                   // image members in package order
  // Problems of the package that still let it load (a second options member, trailing bytes).
  std::vector<std::string> problems;

  // Image members actually present (the count the package header implies may differ when the
  // package has no options member or two).
  int ImageCount() const { return int(Files.size()); }

  // Throws PackageError on a damaged package.
  static TacSkinConvertor Extract(std::span<const std::uint8_t> package);

  // Image bytes by name: the first member whose upper-cased name equals `name`.
  ImageBytes FindFile(std::string_view name) const;
  ImageSource MemberSource() const;

  void Clear() {
    Files.clear();
    Options.reset();
    problems.clear();
  }
};

// Reads `package` into `convertor` (cleared first). On a damaged package shows the error box
// "Loaded data is not a packed Tessera file" through the reporter and returns false with
// nothing extracted.
bool ExtractPackedData(std::span<const std::uint8_t> package, TacSkinConvertor& convertor,
                       const MessageReporter& reporter);

}  // namespace skindata
