// The skin tool's package commands, run as a user would run them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/skindata/skin_fixture.h"

namespace skindata {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Each test gets its own folder holding an unpacked skin: an options file, a master bitmap and a
// member that is not really a picture. The tool runs as a separate process through the shell, as a
// user would start it.
class Skinkit : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("skinkit-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "skin");
    // The options file is written as "Options.dat" in mixed case. The pack test expects it first
    // in the package, under that same name.
    Write(dir_ / "skin" / "Options.dat",
          Bytes("[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nLO_SOURCE=0\nSH_SOURCE=0\n"
                "[BUTTON]\nSTATES=1\nBORDERSMASK=^0000^0000^0030^0010^0000^0000^0000^0000^3^0^0^0\n"));
    Write(dir_ / "skin" / "MASTER.BMP", EncodeBmp24(PositionMaster(40, 20)));
    // Members are packed whatever their contents are, so this fake picture is still the third
    // member.
    Write(dir_ / "skin" / "ZEBRA.JPG", Bytes("not really a picture"));
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static std::vector<std::uint8_t> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Both output streams go to out.txt, so the tool's messages stay out of the test log. The result
  // is the exit code, or -1 when the process did not exit normally.
  int Run(const std::string& args) const {
    const std::string command = std::string(SKINKIT_PATH) + " " + args + " > " + (dir_ / "out.txt").string() + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Single quotes make the shell read a path that holds spaces as one argument.
  std::string P(const char* name) const { return "'" + (dir_ / name).string() + "'"; }

  fs::path dir_;
};

TEST_F(Skinkit, UnpackThenPackGivesTheSameBytes) {
  ASSERT_EQ(Run("pack " + P("skin") + " " + P("a.tsz")), 0);
  const auto members = ReadPackage(Read(dir_ / "a.tsz"));
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].name, "Options.dat");  // the options file goes first
  ASSERT_EQ(Run("unpack " + P("a.tsz") + " " + P("unpacked")), 0);
  ASSERT_EQ(Run("pack " + P("unpacked") + " " + P("b.tsz")), 0);
  // Packing, unpacking and packing again must give byte-identical files, so member order and
  // stored names have to survive the round trip.
  EXPECT_EQ(Read(dir_ / "a.tsz"), Read(dir_ / "b.tsz"));
}

TEST_F(Skinkit, InfoFailsOnADamagedPackageOnly) {
  ASSERT_EQ(Run("pack " + P("skin") + " " + P("a.tsz")), 0);
  EXPECT_EQ(Run("info " + P("a.tsz")), 0);
  EXPECT_EQ(Run("info " + P("skin")), 0);
  EXPECT_EQ(Run("info --strict " + P("a.tsz")), 0);
  auto bytes = Read(dir_ / "a.tsz");
  // Cutting the last 3 bytes leaves a package that is still readable at its start but damaged;
  // info must report it with status 1.
  bytes.resize(bytes.size() - 3);
  Write(dir_ / "cut.tsz", bytes);
  EXPECT_EQ(Run("info " + P("cut.tsz")), 1);
  EXPECT_EQ(Run("preview " + P("a.tsz") + " " + P("sheet.png")), 0);
  const auto png = Read(dir_ / "sheet.png");
  ASSERT_GT(png.size(), 8u);
  // Byte 1 of any PNG file is 'P', part of the fixed signature.
  EXPECT_EQ(png[1], 'P');
}

// Exit status 1 means the input was refused (an unknown section, or a size of zero or one too
// large); status 2 means the command line itself is malformed.
TEST_F(Skinkit, PreviewPaintsOneSectionOrRefusesWhatItCannotPaint) {
  ASSERT_EQ(Run("pack " + P("skin") + " " + P("a.tsz")), 0);
  struct Case {
    std::string args;
    int status;
  } cases[] = {
      {"--section BUTTON --size 30x10 --state 0", 0},
      {"--section BUTTON --size 30x10 --state 7", 0},  // a state beyond the section's last shows the last
      {"--elements", 0},
      {"", 0},  // the painted sheet: sections the skin lacks are named, not drawn
      {"--section NOSUCH --size 30x10", 1},
      {"--section BUTTON --size 0x10", 1},
      {"--section BUTTON --size 5000x10", 1},
      {"--section BUTTON --size 30", 2},
      {"--section BUTTON --size -3x10", 2},
      {"--section BUTTON", 2},
      {"--section BUTTON --size 30x10 --elements", 2},
      {"--bogus", 2},
  };
  for (const Case& c : cases) {
    // The old picture is removed first, so the exists check proves that this run wrote it.
    std::filesystem::remove(dir_ / "one.png");
    EXPECT_EQ(Run("preview " + P("a.tsz") + " " + P("one.png") + " " + c.args), c.status) << c.args;
    if (c.status == 0) {
      EXPECT_TRUE(fs::exists(dir_ / "one.png")) << c.args;
    }
  }
  ASSERT_EQ(Run("preview " + P("a.tsz") + " " + P("one.png") + " --section BUTTON --size 30x10 --state 0"), 0);
  const auto png = Read(dir_ / "one.png");
  // With an 8-byte signature, then the IHDR length and type, the width sits big-endian in bytes 16
  // to 19 and the height in bytes 20 to 23. Sizes below 256 show up only in bytes 19 and 23.
  ASSERT_GT(png.size(), 24u);
  // IHDR: width and height as asked.
  EXPECT_EQ(png[19], 30);
  EXPECT_EQ(png[23], 10);
}

TEST_F(Skinkit, UnpackRefusesMemberNamesThatLeaveTheFolder) {
  // The member name climbs out of the target folder, so unpack must fail with 1 and write nothing
  // outside it.
  Write(dir_ / "evil.tsz", WritePackage(std::vector<PackageMember>{{"../escaped.txt", Bytes("x")}}));
  EXPECT_EQ(Run("unpack " + P("evil.tsz") + " " + P("out")), 1);
  EXPECT_FALSE(fs::exists(dir_ / "escaped.txt"));
}

}  // namespace
}  // namespace skindata
