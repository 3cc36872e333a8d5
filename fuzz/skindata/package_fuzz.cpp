// The package reader and the convertor on arbitrary bytes: an error or members, nothing else.
#include <cstddef>
#include <cstdint>
#include <span>

#include "skin/data/package.h"
#include "skin/data/skin_convertor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    // Sizes are summed so that every member's name and data are read.
    const skindata::PackageContents contents = skindata::ReadPackageContents(bytes);
    std::size_t total = 0;
    for (const auto& m : contents.members) total += m.data.size() + m.name.size();
    const skindata::TacSkinConvertor convertor = skindata::TacSkinConvertor::Extract(bytes);
    if (convertor.Options) total += convertor.Options->size();
    for (const auto& f : convertor.Files) (void)convertor.FindFile(f.FileName);
    // Comparing the sum with size_t(-1) puts it into the result, so the reads feed the return
    // value.
    return total == std::size_t(-1);
  } catch (const skindata::PackageError&) {
    return 0;
  }
}
