// Whole skins from packages and folders, and what a failed load leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "skin/data/active_skin.h"
#include "skin/data/skin_convertor.h"
#include "skin/data/skin_loader.h"
#include "tests/skindata/skin_fixture.h"

namespace skindata {
namespace {

using namespace testing_support;

// One button section with three states, a hot colour and a frame mask, over a 64 x 32 position
// master. The loads below are checked against these values.
constexpr std::string_view kOptions =
    "[GLOBALINFO]\nMASTERBITMAP=MASTER.BMP\nVERSION=11\nLO_SOURCE=0\nSH_SOURCE=0\n"
    "[BUTTON]\nSTATES=3\nCOLOR=100\nHOTCOLOR=200\nBORDERSMASK=^0000^0000^0030^0020^0000^0000^0000^0000^3^0^0^0\n";

// Each call builds a fresh package, so a test can damage its own copy.
std::vector<std::uint8_t> GoodPackage() {
  return MakePackage(kOptions, {{"MASTER.BMP", EncodeBmp24(PositionMaster(64, 32))}});
}

TEST(Loader, PackageToWholeSkin) {
  const Skin skin = LoadSkinFromPackage(GoodPackage());
  EXPECT_TRUE(skin.problems.empty()) << skin.problems.front();
  EXPECT_EQ(skin.MasterBitmap->width(), 64);
  const TsGeneralData* button = skin.FindSection("BUTTON");
  ASSERT_NE(button, nullptr);
  // Props[1] is the hot state, so it takes HOTCOLOR=200, not COLOR=100.
  EXPECT_EQ(button->Props[1].Color, 200);
  ASSERT_GE(button->BorderIndex, 0);
  // The frame's 30-pixel-wide rectangle holds three images, so the element width is 30 / 3 = 10.
  EXPECT_EQ(skin.ma[std::size_t(button->BorderIndex)].Width, 10);
  // A skin loaded from memory has no folder, so its path stays empty.
  EXPECT_TRUE(skin.CommonSkinData.SkinPath.empty());
}

TEST(Convertor, OptionsMemberInAnyCaseAndImagesInOrder) {
  const auto package = WritePackage(std::vector<PackageMember>{
      {"a.bmp", Bytes("1")}, {"options.DAT", Bytes("[X]\n")}, {"B.JPG", Bytes("2")}});
  // The options member is found whatever its case. The images keep the package's order and are
  // flagged as bitmaps or not by their extension.
  const TacSkinConvertor c = TacSkinConvertor::Extract(package);
  ASSERT_TRUE(c.Options);
  EXPECT_EQ(*c.Options, Bytes("[X]\n"));
  ASSERT_EQ(c.ImageCount(), 2);
  EXPECT_TRUE(c.Files[0].IsBitmap);
  EXPECT_FALSE(c.Files[1].IsBitmap);
  ASSERT_TRUE(c.FindFile("A.BMP"));
  EXPECT_EQ(std::vector<std::uint8_t>(c.FindFile("A.BMP")->begin(), c.FindFile("A.BMP")->end()), Bytes("1"));
  // Lookups are exact against the stored upper-case names, so the name as written in the package
  // misses.
  EXPECT_FALSE(c.FindFile("a.bmp"));
}

TEST(Convertor, TwoOptionsMembersOrNone) {
  const auto two = WritePackage(std::vector<PackageMember>{{"OPTIONS.DAT", Bytes("first")},
                                                           {"Options.dat", Bytes("second")}});
  const TacSkinConvertor c = TacSkinConvertor::Extract(two);
  // Of two options members the later one wins, and the clash is recorded as one problem.
  EXPECT_EQ(*c.Options, Bytes("second"));
  EXPECT_EQ(c.ImageCount(), 0);
  EXPECT_EQ(c.problems.size(), 1u);
  const auto none = WritePackage(std::vector<PackageMember>{{"MASTER.BMP", Bytes("x")}});
  EXPECT_FALSE(TacSkinConvertor::Extract(none).Options);
  // Without an options member, extraction only leaves Options unset, but a whole load throws.
  EXPECT_THROW(LoadSkinFromPackage(none), base::Error);
}

TEST(Convertor, DamagedPackageShowsTheErrorBoxAndExtractsNothing) {
  TacSkinConvertor c = TacSkinConvertor::Extract(GoodPackage());
  ASSERT_TRUE(c.Options);
  std::vector<std::string> shown;
  auto damaged = GoodPackage();
  // Changing the first byte is enough for the package to be refused.
  damaged[0] = 'X';
  EXPECT_FALSE(ExtractPackedData(damaged, c, [&](MessageKind kind, const std::string& text) {
    EXPECT_EQ(kind, MessageKind::kError);
    shown.push_back(text);
  }));
  // Extracting into a convertor that already held data clears it first.
  EXPECT_FALSE(c.Options);  // nothing stale is left behind
  EXPECT_TRUE(c.Files.empty());
  EXPECT_EQ(shown, std::vector<std::string>{"Loaded data is not a packed Tessera file"});
}

TEST(ActiveSkin, AFailedLoadKeepsTheSkinInForce) {
  ActiveSkin active;
  // Replace takes a loader and a reporter. This load must succeed, so no reporter is given.
  ASSERT_TRUE(active.Replace([] { return LoadSkinFromPackage(GoodPackage()); }, nullptr));
  const Skin* before = active.get();
  std::vector<std::string> shown;
  const auto reporter = [&](MessageKind, const std::string& text) { shown.push_back(text); };

  auto truncated = GoodPackage();
  truncated.resize(truncated.size() - 7);
  // Cutting off the last seven bytes is reported with the same message as a damaged package.
  EXPECT_FALSE(active.Replace([&] { return LoadSkinFromPackage(truncated); }, reporter));
  // The text after the @ must be a number, so this value aborts the load with an invalid integer
  // message.
  const auto bad_value = MakePackage("[A]\nGLYPHMASK=@12\n");
  EXPECT_FALSE(active.Replace([&] { return LoadSkinFromPackage(bad_value); }, reporter));

  // Both failures leave the first skin object itself in place.
  EXPECT_EQ(active.get(), before);
  EXPECT_EQ(active->FindSection("BUTTON")->Props[1].Color, 200);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], "Loaded data is not a packed Tessera file");
  EXPECT_NE(shown[1].find("is not a valid integer value"), std::string::npos);
}

TEST(Loader, SkinFolderWithFileNamesInAnyCase) {
  const auto dir = std::filesystem::temp_directory_path() / ("skindata-folder-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  // The options name wood.bmp while the file on disk is Wood.BMP, and Options.dat and Master.bmp
  // are in mixed case too; all of them are still found.
  write("Options.dat", Bytes(std::string(kOptions) + "[PANEL]\nSTATES=1\nPATTERN=wood.bmp\n"));
  write("Master.bmp", EncodeBmp24(PositionMaster(64, 32)));
  write("Wood.BMP", EncodeBmp24(PositionMaster(8, 8)));
  const Skin skin = LoadSkinFromFolder(dir.string());
  EXPECT_EQ(skin.MasterBitmap->width(), 64);
  EXPECT_GE(skin.FindSection("PANEL")->Props[0].TextureIndex, 0);
  // A folder skin records its folder with a trailing separator added.
  EXPECT_EQ(skin.CommonSkinData.SkinPath, dir.string() + "/");
  std::filesystem::remove_all(dir);
  // Once the folder is gone, the load throws instead of returning an empty skin.
  EXPECT_THROW(LoadSkinFromFolder(dir.string()), base::Error);
}

TEST(Loader, ResolvedSourcesAndTheirFailures) {
  const auto dir = std::filesystem::temp_directory_path() / ("skindata-sources-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  write("Good.tsz", GoodPackage());
  auto damaged = GoodPackage();
  // Spoiling the second byte lets the file still resolve by name while unpacking fails.
  damaged[1] = 'Q';
  write("Damaged.tsz", damaged);

  TsStoredSkins internal;
  internal.Items.resize(2);
  // The first internal entry has no data, and a name that matches nothing falls back to it.
  internal.Items[0].Name = "Empty (внутренний)";
  internal.Items[1].Name = "Good (внутренний)";
  internal.Items[1].Data = GoodPackage();

  std::vector<std::pair<MessageKind, std::string>> shown;
  LoadOptions options;
  options.Reporter = [&](MessageKind kind, const std::string& text) { shown.emplace_back(kind, text); };
  const std::string full = dir.string() + "/";
  const auto fs = SkinFileSystem::Real();

  // A name in another case still finds Good.tsz, and the skin is named without its extension.
  const Skin packed = LoadSkinFromSource(ResolveSkinName("Good.TSZ", full, internal, fs), internal, options);
  EXPECT_EQ(packed.Name, "Good");
  EXPECT_EQ(packed.CommonSkinData.SkinPath, full);
  EXPECT_EQ(packed.FindSection("BUTTON")->Props[1].Color, 200);

  const Skin empty = LoadSkinFromSource(ResolveSkinName("Missing", full, internal, fs), internal, options);
  EXPECT_EQ(empty.Name, "Empty (внутренний)");
  // An entry without data yields a skin holding only the two sections every skin gets.
  EXPECT_EQ(empty.gd.size(), 2u);  // only the sections every skin gets

  const Skin inner = LoadSkinFromSource(ResolveSkinName("Good (внутренний)", full, internal, fs), internal, options);
  EXPECT_TRUE(inner.CommonSkinData.SkinPath.empty());
  EXPECT_GE(inner.FindSection("BUTTON")->BorderIndex, 0);
  // None of these three loads reported anything.
  EXPECT_TRUE(shown.empty());

  ActiveSkin active;
  ASSERT_TRUE(active.Replace([&] { return inner; }, options.Reporter));
  EXPECT_FALSE(active.Replace(
      [&] { return LoadSkinFromSource(ResolveSkinName("Damaged", full, internal, fs), internal, options); },
      options.Reporter));
  // A damaged package gives two messages: the unpacking error, then a plain notice naming the
  // skin.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], std::make_pair(MessageKind::kError, std::string("Loaded data is not a packed Tessera file")));
  EXPECT_EQ(shown[1], std::make_pair(MessageKind::kPlain,
                                     std::string("Internal format error in the \"Damaged\" skin. Please, update "
                                                 "this skin to latest version.")));
  // The failed replace leaves the inner skin in force.
  EXPECT_EQ(active->Name, inner.Name);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace skindata
