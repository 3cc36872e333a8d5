// skinkit pack FOLDER OUT.tsz: a skin folder into a skin package.
#include <cstdio>
#include <exception>

#include "skin/data/package.h"
#include "tools/skinkit/command.h"
#include "tools/skinkit/package_folder.h"

namespace skinkit {
namespace {

// Reads the folder in member order (see ReadPackageFolder), packs the members and the optional
// preview into package bytes, and writes them to OUT.tsz. Exits 2 on a wrong argument count, 1 on
// any read, pack or write failure, and otherwise 0 after a one-line summary.
int Pack(std::span<const char* const> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: skinkit pack FOLDER OUT.tsz\n");
    return 2;
  }
  try {
    const FolderPackage folder = ReadPackageFolder(args[0]);
    const auto bytes = skindata::WritePackage(folder.members, folder.preview);
    if (!WriteFileBytes(args[1], bytes)) {
      std::fprintf(stderr, "skinkit pack: cannot write %s\n", args[1]);
      return 1;
    }
    std::printf("%s: %zu members, %zu bytes\n", args[1], folder.members.size(), bytes.size());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skinkit pack: %s\n", e.what());
    return 1;
  }
}

const SkinkitCommand kPack({"pack", "FOLDER OUT.tsz",
                            "pack a skin folder (Options.dat first, then the images) into a skin package", Pack});

}  // namespace
}  // namespace skinkit
