// The package reader against packages the writer makes and against damaged ones.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "skin/data/package.h"
#include "skin/data/zlib_stream.h"

namespace skindata {
namespace {

// Copies the text's bytes and adds no terminator.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Writes v low byte first, the same order the cases below use to patch counts at offsets 4 to 7.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Gives a 37-byte options text, a 300000-byte patterned member and an empty member, so zero-length
// data must round-trip too.
std::vector<PackageMember> SampleMembers() {
  std::vector<std::uint8_t> big(300000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = std::uint8_t((i * 7919) >> 5);
  return {{"options.DAT", Bytes("[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\n")},
          {"MASTER.BMP", big},
          {"EMPTY.BMP", {}}};
}

TEST(Package, ReadsBackEveryMemberInOrder) {
  const auto members = SampleMembers();
  const auto package = WritePackage(members);
  // Every written package starts with the signature "TSzf".
  ASSERT_EQ(0, std::memcmp(package.data(), "TSzf", 4));
  const auto read = ReadPackage(package);
  ASSERT_EQ(read.size(), members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    EXPECT_EQ(read[i].name, members[i].name);
    EXPECT_EQ(read[i].data, members[i].data) << members[i].name;
  }
}

// 4 signature bytes + 4 count bytes = 8. Then come 4 for the name length, 11 for "OPTIONS.DAT" and
// 4 for the size, so the stream starts at 27. 0x78 0xDA is the zlib header that marks the highest
// compression level.
TEST(Package, StreamsUseTheBestCompressionHeader) {
  const std::vector<PackageMember> one{{"OPTIONS.DAT", Bytes("[A]\n")}};
  const auto package = WritePackage(one);
  // "TSzf", N, L, name, S, then the stream.
  const std::size_t stream = 8 + 4 + 11 + 4;
  EXPECT_EQ(package[stream], 0x78);
  EXPECT_EQ(package[stream + 1], 0xDA);
}

TEST(Package, SingleMemberPackage) {
  const std::vector<PackageMember> one{{"OPTIONS.DAT", Bytes("[A]\nB=1\n")}};
  const auto read = ReadPackage(WritePackage(one));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].data, one[0].data);
}

TEST(Package, PreviewTrailerIsTakenAfterTheLastMember) {
  const auto png = Bytes("\x89PNG-not-really");
  // "previewimg" inside a member must not be mistaken for the trailer.
  const std::vector<PackageMember> members{{"OPTIONS.DAT", Bytes("previewimg\x05\0\0\0xyz")}};
  const auto contents = ReadPackageContents(WritePackage(members, png));
  ASSERT_TRUE(contents.preview.has_value());
  EXPECT_EQ(*contents.preview, png);
  EXPECT_EQ(contents.members.size(), 1u);
  EXPECT_EQ(contents.ignored_trailing_bytes, 0u);
}

// An appended "previewimg" (10 bytes), a size of 1000 (4 bytes) and one byte add 15 bytes. The
// size reaches past the end, so no preview is taken.
TEST(Package, PreviewSizeBeyondTheEndIsIgnored) {
  auto package = WritePackage(SampleMembers());
  const auto marker = Bytes("previewimg");
  package.insert(package.end(), marker.begin(), marker.end());
  PutU32(package, 1000);
  package.push_back(1);
  const auto contents = ReadPackageContents(package);
  EXPECT_FALSE(contents.preview.has_value());
  // The three members are still read.
  EXPECT_EQ(contents.members.size(), 3u);
  EXPECT_EQ(contents.ignored_trailing_bytes, 15u);
}

// Each damaged package must give the user's text and no members.
struct Damage {
  const char* what;
  // Builds the damaged bytes anew for each case.
  std::vector<std::uint8_t> (*make)();
  const char* detail;  // the reason, as the detail of the error names it
};

// A well-formed package that the cases then damage.
std::vector<std::uint8_t> Good() { return WritePackage(SampleMembers()); }

const Damage kDamages[] = {
    {"empty", [] { return std::vector<std::uint8_t>{}; }, "the signature \"TSzf\" is missing"},
    {"wrong signature", [] { auto p = Good(); p[3] = 'F'; return p; }, "the signature \"TSzf\" is missing"},
    {"signature only", [] { return Bytes("TSzf"); }, "the member count is missing"},
    {"count with no members", [] { auto p = Bytes("TSzf"); PutU32(p, 1); return p; }, "member count 1 does not fit the package"},
    {"huge count", [] { auto p = Good(); p[4] = p[5] = p[6] = p[7] = 0xFF; return p; }, "member count 4294967295 does not fit the package"},
    // One member more than the bytes after the count could hold even at 16 bytes each.
    {"count beyond what the bytes can hold",
     [] {
       auto p = Good();
       const std::uint32_t n = std::uint32_t((p.size() - 8) / 16 + 1);
       // Stores n low byte first over the count at offsets 4 to 7.
       for (int i = 0; i < 4; ++i) p[std::size_t(4 + i)] = std::uint8_t(n >> (8 * i));
       return p;
     },
     "does not fit the package"},
    {"count one too many", [] { auto p = Good(); p[4] = 4; return p; }, "member 4: the name length is missing"},
    {"name length past the end", [] { auto p = Good(); p[8] = 0xF0; p[9] = 0xFF; return p; }, "member 1: name length 65520 is absurd"},
    {"size larger than the stream", [] { auto p = Good(); p[8 + 4 + 11] += 1; return p; }, "member 1: member inflates to fewer bytes"},
    {"size smaller than the stream", [] { auto p = Good(); p[8 + 4 + 11] -= 1; return p; }, "member 1: member inflates to more"},
    {"absurd size", [] { auto p = Good(); p[8 + 4 + 11 + 3] = 0x7F; return p; }, "member 1: size 2130706469 is absurd"},
    {"cut in the middle", [] { auto p = Good(); p.resize(p.size() / 2); return p; }, "member 2: zlib stream cut short"},
    {"cut before the last trailer byte", [] { auto p = Good(); p.pop_back(); return p; }, "member 3: zlib stream cut short"},
    {"damaged stream", [] { auto p = Good(); p[8 + 4 + 11 + 4 + 5] ^= 0x55; return p; }, "member 1: damaged zlib stream"},
};

class DamagedPackage : public testing::TestWithParam<Damage> {};

// Each case must throw PackageError with the fixed user text. Its detail must contain the expected
// reason.
TEST_P(DamagedPackage, GivesTheErrorTextAndNothingElse) {
  const auto bytes = GetParam().make();
  try {
    ReadPackage(bytes);
    FAIL() << "read a damaged package";
  } catch (const PackageError& e) {
    EXPECT_STREQ(e.what(), "Loaded data is not a packed Tessera file");
    EXPECT_FALSE(e.detail().empty());
    EXPECT_NE(e.detail().find(GetParam().detail), std::string::npos) << e.detail();
  }
}

// Parameter names may hold only letters, digits and '_', so each other character in the case name
// becomes '_'.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedPackage, testing::ValuesIn(kDamages),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The 3-byte input claims 200 MiB (200 << 20). Inflating must fail and keep its buffer within 256
// KiB.
TEST(ZlibStream, LyingSizeDoesNotAllocateTheLie) {
  const auto stream = DeflateStream(Bytes("abc"));
  const auto result = InflateStream(stream, 200u << 20);
  EXPECT_FALSE(result.ok);
  EXPECT_LE(result.data.capacity(), std::size_t(256) << 10);
}

}  // namespace
}  // namespace skindata
