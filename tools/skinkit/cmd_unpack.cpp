// skinkit unpack FILE.tsz FOLDER: a skin package into a folder, one file per member.
#include <cstdio>

#include "skin/data/package.h"
#include "tools/skinkit/command.h"
#include "tools/skinkit/package_folder.h"

namespace skinkit {
namespace {

// Expects exactly FILE.tsz and FOLDER. It returns 2 on bad usage and 1 when reading, parsing or
// writing fails.
int Unpack(std::span<const char* const> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "usage: skinkit unpack FILE.tsz FOLDER\n");
    return 2;
  }
  try {
    const auto contents = skindata::ReadPackageContents(ReadFileBytes(args[0]));
    WritePackageFolder(args[1], contents);
    std::printf("%s: %zu members%s\n", args[1], contents.members.size(), contents.preview ? " and a preview" : "");
    return 0;
  } catch (const skindata::PackageError& e) {
    std::fprintf(stderr, "skinkit unpack: %s: %s (%s)\n", args[0], e.what(), e.detail().c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skinkit unpack: %s\n", e.what());
    return 1;
  }
}

// Constructing this static object adds the command to the shared registry at start-up, before main
// looks commands up.
const SkinkitCommand kUnpack({"unpack", "FILE.tsz FOLDER",
                              "unpack a skin package into a folder (pack gives the same bytes back)", Unpack});

}  // namespace
}  // namespace skinkit
