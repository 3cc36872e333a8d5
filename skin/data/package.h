#pragma once
// The skin package ("TSzf"): a small archive of the skin's options file and images.
//
//   "TSzf", N (u32 LE), then N members: L (u32), name (L bytes), S (u32), one zlib stream
//   inflating to exactly S bytes; optionally followed by "previewimg", P (u32), P bytes of PNG.
//
// The reader trusts nothing in the bytes: every count and length is checked against what is
// left, each zlib stream must end exactly at its stated size, and a damaged package yields an
// error and no members at all.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/error.h"

namespace skindata {

// The one text the user sees for any damaged or foreign package.
inline constexpr std::string_view kNotAPackageText = "Loaded data is not a packed Tessera file";

struct PackageMember {
  std::string name;  // as stored: 8-bit characters, no directory part
  std::vector<std::uint8_t> data;
};

// A package error: what() is the user's text, detail() says what exactly was wrong (for tools).
class PackageError : public base::Error {
 public:
  explicit PackageError(std::string detail)
      : base::Error(std::string(kNotAPackageText)), detail_(std::move(detail)) {}
  const std::string& detail() const { return detail_; }

 private:
  std::string detail_;
};

struct PackageContents {
  std::vector<PackageMember> members;
  std::optional<std::vector<std::uint8_t>> preview;  // the PNG of the trailer, when present
  std::size_t ignored_trailing_bytes = 0;            // bytes after the members that are no trailer
};

// Members deflated at the best compression level, in the given order.
std::vector<std::uint8_t> WritePackage(std::span<const PackageMember> members);
std::vector<std::uint8_t> WritePackage(std::span<const PackageMember> members,
                                       std::span<const std::uint8_t> preview_png);

// Throws PackageError on a damaged package.
std::vector<PackageMember> ReadPackage(std::span<const std::uint8_t> bytes);
PackageContents ReadPackageContents(std::span<const std::uint8_t> bytes);

// Limits of what the reader accepts.
inline constexpr std::uint32_t kMaxPackageMembers = 4096;
inline constexpr std::uint32_t kMaxMemberNameLength = 1024;
inline constexpr std::uint32_t kMaxMemberSize = 256u << 20;  // 256 MiB inflated

}  // namespace skindata
