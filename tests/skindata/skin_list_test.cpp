// The list of available skins: internal ones first, then the packed files of the skin folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "skin/data/skin_list.h"
#include "tests/skindata/skin_fixture.h"

namespace skindata {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Only packages directly in the folder whose name ends in exactly ".tsz" and does not start with a
// dot are listed, sorted by name after the internal skins, which keep their stored order.
TEST(SkinList, InternalSkinsFirstThenPackedFilesWithPreviews) {
  const auto png = ReadFile(fs::path(CATALOGUE_SHARED_DIR) / "testdata/pngsuite/basn6a08.png");
  // ReadFile returns an empty vector when the file cannot be opened, so this stops the test early
  // instead of building packages without a preview.
  ASSERT_FALSE(png.empty());
  const std::vector<PackageMember> members{{"OPTIONS.DAT", Bytes("[A]\n")}};

  // The process id in the folder name keeps test runs that happen at the same time from sharing a
  // folder.
  const fs::path dir = fs::temp_directory_path() / ("skindata-list-" + std::to_string(::getpid()));
  // A folder whose name looks like a package must not be taken for one.
  fs::create_directories(dir / "Folder.tsz");
  const auto write = [&](const char* name, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  };
  write("Marble.tsz", WritePackage(members, png));
  write("Amber.tsz", WritePackage(members));
  write("Upper.TSZ", WritePackage(members));  // the extension is matched exactly
  write(".Hidden.tsz", WritePackage(members));
  write("notes.txt", Bytes("x"));

  TsStoredSkins internal;
  internal.Items.resize(2);
  internal.Items[0].Name = "Zeta (внутренний)";
  internal.Items[0].Data = WritePackage(members, png);
  internal.Items[1].Name = "Alpha (внутренний)";
  // A damaged internal skin is still listed, under its own name, but without a preview, so its
  // image index stays -1.
  internal.Items[1].Data = Bytes("damaged");

  TacSkinListController list;
  int notices = 0;
  list.OnListChanged = [&] { ++notices; };
  list.UpdateData(internal, dir.string());
  // The folder is removed right after UpdateData, so everything checked below must already have
  // been read into the controller.
  fs::remove_all(dir);

  // 4 entries are the two internal skins plus Amber and Marble. Upper.TSZ, .Hidden.tsz, Folder.tsz
  // and notes.txt are all left out.
  ASSERT_EQ(list.SkinList.size(), 4u);
  EXPECT_EQ(list.SkinList[0].skName, "Zeta (внутренний)");
  EXPECT_EQ(list.SkinList[0].skSkinMode, smInternal);
  EXPECT_EQ(list.SkinList[0].skImageIndex, 0);
  EXPECT_EQ(list.SkinList[1].skImageIndex, -1);
  EXPECT_EQ(list.SkinList[2].skName, "Amber");
  EXPECT_EQ(list.SkinList[2].skSkinMode, smExtPacked);
  EXPECT_EQ(list.SkinList[3].skName, "Marble");
  // Previews are numbered in list order, counting only skins that have one: Zeta gets 0, Amber
  // none, and Marble 1.
  EXPECT_EQ(list.SkinList[3].skImageIndex, 1);
  ASSERT_EQ(list.Previews.size(), 2u);
  EXPECT_EQ(list.Previews[1].width(), 32);
  // One UpdateData call raises one change notice, however many skins it adds.
  EXPECT_EQ(notices, 1);

  std::vector<std::string> names;
  // The returned name is the first entry of SkinList, while the filled vector is sorted by name.
  EXPECT_EQ(list.GetSkinNames(names), "Zeta (внутренний)");
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha (внутренний)", "Amber", "Marble", "Zeta (внутренний)"}));
  // As the engine always had it: "unpacked" lists the folder's files, "packed" the internal skins.
  EXPECT_EQ(list.GetSkinNames(names, stUnpacked), "Amber");
  EXPECT_EQ(names, (std::vector<std::string>{"Amber", "Marble"}));
  EXPECT_EQ(list.GetSkinNames(names, stPacked), "Zeta (внутренний)");
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(list.GetExternalSkinNames(names), "Amber");
}

TEST(SkinList, MissingFolderListsInternalSkinsOnly) {
  TsStoredSkins internal;
  internal.Items.resize(1);
  internal.Items[0].Name = "Retro (внутренний)";
  TacSkinListController list;
  // A folder that does not exist adds nothing, and UpdateData does not fail.
  list.UpdateData(internal, "C:/Program Files/Skins/");
  ASSERT_EQ(list.SkinList.size(), 1u);
  std::vector<std::string> names{"stale"};
  // GetExternalSkinNames clears whatever the vector held before it fills it.
  EXPECT_EQ(list.GetExternalSkinNames(names), "");
  EXPECT_TRUE(names.empty());
}

}  // namespace
}  // namespace skindata
