#pragma once
// A skin package as a folder: one file per member. The member order and the preview trailer
// are kept in two dot files so that unpack followed by pack gives the package back byte for
// byte.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "skin/data/package.h"

namespace skinkit {

inline constexpr const char* kOrderFile = ".package-order";
inline constexpr const char* kPreviewFile = ".preview.png";

struct FolderPackage {
  std::vector<skindata::PackageMember> members;
  std::vector<std::uint8_t> preview;
};

// Members in the order file's order when there is one, else the options file first and the
// other files by name. Throws std::runtime_error on an unreadable folder.
FolderPackage ReadPackageFolder(const std::string& folder);
// Writes the members, the order file and the preview. Throws std::runtime_error.
void WritePackageFolder(const std::string& folder, const skindata::PackageContents& contents);

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);  // throws std::runtime_error
bool WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace skinkit
