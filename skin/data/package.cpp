/*
 * Writes and reads the TSzf archive. The writer emits the signature, the member count, then for
 * each member its name length, name, inflated size and deflated stream, then an optional preview
 * trailer; every integer goes through PutU32 as little-endian. The reader walks the same layout
 * with a ByteReader and throws PackageError at the first bad field, so a caller gets all members
 * or none. ReadPackage keeps only the members.
 */
#include "skin/data/package.h"

#include <algorithm>
#include <cstring>

#include "skin/data/byte_reader.h"
#include "skin/data/zlib_stream.h"

namespace skindata {
namespace {

constexpr std::uint8_t kSignature[4] = {'T', 'S', 'z', 'f'};
constexpr std::string_view kPreviewMarker = "previewimg";
// The least a member can take: L, S and a zlib stream of an empty input (2 + 2 + 4 bytes).
constexpr std::size_t kSmallestMember = 4 + 4 + 8;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Low byte first: 0x01020304 is written as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

void Append(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  // A view over the text's own characters, valid only while the text lives.
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::vector<std::uint8_t> WritePackage(std::span<const PackageMember> members) {
  return WritePackage(members, {});
}

std::vector<std::uint8_t> WritePackage(std::span<const PackageMember> members,
                                       std::span<const std::uint8_t> preview_png) {
  std::vector<std::uint8_t> out(std::begin(kSignature), std::end(kSignature));
  PutU32(out, std::uint32_t(members.size()));
  for (const PackageMember& m : members) {
    PutU32(out, std::uint32_t(m.name.size()));
    Append(out, AsBytes(m.name));
    // The stored size is the uncompressed size; the reader demands that the stream inflate to
    // exactly this many bytes.
    PutU32(out, std::uint32_t(m.data.size()));
    Append(out, DeflateStream(m.data));
  }
  // An empty preview writes no trailer, so the package ends with the last member.
  if (!preview_png.empty()) {
    Append(out, AsBytes(kPreviewMarker));
    PutU32(out, std::uint32_t(preview_png.size()));
    Append(out, preview_png);
  }
  return out;
}

PackageContents ReadPackageContents(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  const auto signature = reader.Bytes(4);
  if (!signature || !std::equal(signature->begin(), signature->end(), kSignature))
    throw PackageError("the signature \"TSzf\" is missing");
  const auto count = reader.U32();
  if (!count) throw PackageError("the member count is missing");
  // Checked before the reserve below: with 100 bytes left after the count, at most 6 members fit
  // (100 / 16), so 7 is refused.
  if (*count > kMaxPackageMembers || *count > reader.remaining() / kSmallestMember)
    throw PackageError("member count " + std::to_string(*count) + " does not fit the package");

  PackageContents contents;
  contents.members.reserve(*count);
  for (std::uint32_t i = 0; i < *count; ++i) {
    // Members are numbered from 1 in the error detail.
    const std::string which = "member " + std::to_string(i + 1);
    const auto name_length = reader.U32();
    if (!name_length) throw PackageError(which + ": the name length is missing");
    if (*name_length > kMaxMemberNameLength)
      throw PackageError(which + ": name length " + std::to_string(*name_length) + " is absurd");
    const auto name = reader.Bytes(*name_length);
    if (!name) throw PackageError(which + ": the name runs past the end");
    const auto size = reader.U32();
    if (!size) throw PackageError(which + ": the size is missing");
    if (*size > kMaxMemberSize)
      throw PackageError(which + ": size " + std::to_string(*size) + " is absurd");
    // InflateStream is given every remaining byte; `consumed` says where this stream ended, which
    // is where the next member begins.
    InflateResult inflated = InflateStream(reader.rest(), *size);
    if (!inflated.ok) throw PackageError(which + ": " + inflated.error);
    reader.Skip(inflated.consumed);
    contents.members.push_back(
        {std::string(reinterpret_cast<const char*>(name->data()), name->size()),
         std::move(inflated.data)});
  }

  // The preview trailer, if any, sits right after the last member.
  if (reader.remaining() > 0) {
    // Remembered so that a rejected trailer counts every byte from here as ignored, including a
    // marker and size already read.
    const std::size_t trailer_start = reader.position();
    const auto marker = reader.Bytes(kPreviewMarker.size());
    // With fewer than 10 bytes left the marker read fails, the size is not read, and the else
    // branch applies.
    const auto size = marker ? reader.U32() : std::nullopt;
    if (marker && size && std::equal(marker->begin(), marker->end(), AsBytes(kPreviewMarker).begin()) &&
        *size <= reader.remaining()) {
      // This read cannot fail, since the size was checked against the remaining bytes.
      const auto png = reader.Bytes(*size);
      contents.preview.emplace(png->begin(), png->end());
      // Bytes after the PNG are only counted.
      contents.ignored_trailing_bytes = reader.remaining();
    } else {
      contents.ignored_trailing_bytes = bytes.size() - trailer_start;
    }
  }
  return contents;
}

std::vector<PackageMember> ReadPackage(std::span<const std::uint8_t> bytes) {
  // The preview and the ignored-byte count are dropped.
  return std::move(ReadPackageContents(bytes).members);
}

}  // namespace skindata
