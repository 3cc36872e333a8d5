// Where a skin name is found, and how skin directories resolve against the program's folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "skin/data/skin_paths.h"
#include "skin/data/stored_skins.h"

namespace skindata {
namespace {

// The lambdas capture this, so the SkinFileSystem must not outlive the FakeFiles. A path exists
// only if its exact string is in files or dirs.
struct FakeFiles {
  std::set<std::string> files, dirs;
  SkinFileSystem fs() const {
    return {[this](const std::string& p) { return files.count(p) > 0; },
            [this](const std::string& p) { return dirs.count(p) > 0; }};
  }
};

TsStoredSkin Named(std::string name) {
  TsStoredSkin skin;
  skin.Name = std::move(name);
  return skin;
}

// The order is fixed: Cappuccino 0, Golden 1, Pulsar 4, Retro 6. The expected indexes below depend
// on it.
TsStoredSkins SevenSkins() {
  TsStoredSkins skins;
  for (const char* name : {"Cappuccino (внутренний)", "Golden (внутренний)", "Light Board (внутренний)",
                           "LongHorn (внутренний)", "Pulsar (внутренний)", "Rhombus (внутренний)",
                           "Retro (внутренний)"})
    skins.Items.push_back(Named(name));
  return skins;
}

// What a name should resolve to: its kind, its resolved name and its index in the internal list,
// or -1.
struct NameCase {
  const char* asked;
  SkinSourceKind kind;
  const char* resolved;
  int internal_index;
};

class SkinNameResolution : public testing::TestWithParam<NameCase> {};

// The disk holds Marble.tsz and Paper/Options.dat, and dirs is empty. Paper is found as a folder
// through its Options.dat file alone.
TEST_P(SkinNameResolution, FindsTheRightSource) {
  FakeFiles files;
  files.files = {"/opt/app/Skins/Marble.tsz", "/opt/app/Skins/Paper/Options.dat"};
  const auto source = ResolveSkinName(GetParam().asked, "/opt/app/Skins/", SevenSkins(), files.fs());
  EXPECT_EQ(source.Kind, GetParam().kind);
  EXPECT_EQ(source.Name, GetParam().resolved);
  EXPECT_EQ(source.InternalIndex, GetParam().internal_index);
}

// A ".tsz" suffix in any letter case is dropped before the internal match. An unknown or empty
// name falls back to index 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinNameResolution,
    testing::Values(
        NameCase{"Retro (внутренний)", SkinSourceKind::kInternal, "Retro (внутренний)", 6},
        NameCase{"Retro (внутренний).TSZ", SkinSourceKind::kInternal, "Retro (внутренний)", 6},
        NameCase{"Golden (внутренний).tsz", SkinSourceKind::kInternal, "Golden (внутренний)", 1},
        // A name differing only in letter case is no match: the first internal skin is used.
        NameCase{"retro (внутренний)", SkinSourceKind::kInternal, "Cappuccino (внутренний)", 0},
        NameCase{"Nowhere", SkinSourceKind::kInternal, "Cappuccino (внутренний)", 0},
        NameCase{".tsz", SkinSourceKind::kInternal, "Cappuccino (внутренний)", 0},
        NameCase{"Marble.tsz", SkinSourceKind::kPackedFile, "Marble", -1},
        NameCase{"Paper", SkinSourceKind::kFolder, "Paper", -1}));

// With no internal skins and nothing on disk, Kind is kNone.
TEST(SkinNameResolution, NoInternalSkinsMeansNothingToLoad) {
  const auto source = ResolveSkinName("Retro (внутренний)", "", TsStoredSkins{}, FakeFiles{}.fs());
  EXPECT_EQ(source.Kind, SkinSourceKind::kNone);
}

// Both a packed file and a folder exist. By default the packed file wins, and the trailing true
// prefers the folder.
TEST(SkinNameResolution, UnpackedFirstPrefersTheFolder) {
  FakeFiles files;
  files.files = {"/s/Both.tsz", "/s/Both/Options.dat"};
  files.dirs = {"/s/Both"};
  EXPECT_EQ(ResolveSkinName("Both", "/s/", {}, files.fs()).Kind, SkinSourceKind::kPackedFile);
  EXPECT_EQ(ResolveSkinName("Both", "/s/", {}, files.fs(), true).Kind, SkinSourceKind::kFolder);
}

// The real file system is used, and "C:\Skins" becomes "C:/Skins/". That folder is not found, so
// the exact internal name Retro at index 6 is used.
TEST(SkinNameResolution, TheDesignTimeWindowsFolderDoesNotExist) {
  const auto source = ResolveSkinName("Retro (внутренний)", GetFullSkinDirectory("C:\\Skins", "/opt/app/"),
                                      SevenSkins(), SkinFileSystem::Real());
  EXPECT_EQ(source.Kind, SkinSourceKind::kInternal);
  EXPECT_EQ(source.InternalIndex, 6);
}

struct DirCase {
  const char* skin_directory;
  const char* expected;
};

class SkinDirectory : public testing::TestWithParam<DirCase> {};

// Relative paths join the program folder, and '\' becomes '/'. "." and ".." segments collapse,
// while Unix, drive and UNC paths stay absolute. Each result ends in one '/'.
TEST_P(SkinDirectory, ResolvesAgainstTheProgramFolder) {
  EXPECT_EQ(GetFullSkinDirectory(GetParam().skin_directory, "/opt/museum/bin/"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SkinDirectory,
                         testing::Values(DirCase{"", "/opt/museum/bin/"}, DirCase{".", "/opt/museum/bin/"},
                                         DirCase{"Skins", "/opt/museum/bin/Skins/"},
                                         DirCase{"Skins\\Old", "/opt/museum/bin/Skins/Old/"},
                                         DirCase{".\\Skins", "/opt/museum/bin/Skins/"},
                                         DirCase{"./Skins/", "/opt/museum/bin/Skins/"},
                                         DirCase{"..\\Skins", "/opt/museum/Skins/"},
                                         DirCase{"../Skins", "/opt/museum/Skins/"},
                                         DirCase{"/usr/share/skins", "/usr/share/skins/"},
                                         DirCase{"C:\\Skins", "C:/Skins/"},
                                         DirCase{"\\\\server\\skins", "//server/skins/"}));

// Empty stays empty. Anything else gets exactly one trailing '/', with '\' converted.
TEST(NormalDir, AddsOneTrailingSeparator) {
  EXPECT_EQ(NormalDir(""), "");
  EXPECT_EQ(NormalDir("a"), "a/");
  EXPECT_EQ(NormalDir("a\\"), "a/");
  EXPECT_EQ(NormalDir("a/b/"), "a/b/");
}

// IndexOf needs the whole name in the same case. The one Add call fires OnSkinListChanged once.
TEST(StoredSkins, IndexOfIsExactAndNotifiesOnChange) {
  TsStoredSkins skins = SevenSkins();
  int changes = 0;
  skins.OnSkinListChanged = [&] { ++changes; };
  EXPECT_EQ(skins.IndexOf("Pulsar (внутренний)"), 4);
  EXPECT_EQ(skins.IndexOf("Pulsar"), -1);
  EXPECT_EQ(skins.IndexOf("PULSAR (внутренний)"), -1);
  skins.Add(Named("Extra"));
  EXPECT_EQ(changes, 1);
}

TEST(ExtractInternalSkin, WritesThePackageAndReportsFailures) {
  namespace fs = std::filesystem;
  // The process id keeps the folder of one run apart from that of another.
  const fs::path dir = fs::temp_directory_path() / ("skindata-extract-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  TsStoredSkins skins;
  skins.Items.resize(2);
  skins.Items[0].Name = "Retro (внутренний)";
  skins.Items[0].Data = {1, 2, 3};
  skins.Items[1].Name = "../Escape";
  skins.Items[1].Data = {4};
  std::vector<std::string> shown;
  const MessageReporter reporter = [&](MessageKind kind, const std::string& text) {
    EXPECT_EQ(kind, MessageKind::kError);
    shown.push_back(text);
  };

  // The member's Data is written as "<name> extracted.tsz" in the given folder.
  ExtractInternalSkin(skins, "Retro (внутренний)", dir.string(), reporter);
  std::ifstream in(dir / "Retro (внутренний) extracted.tsz", std::ios::binary);
  EXPECT_EQ(std::vector<char>(std::istreambuf_iterator<char>(in), {}), (std::vector<char>{1, 2, 3}));
  // A name with separators stays inside the folder.
  ExtractInternalSkin(skins, "../Escape", dir.string(), reporter);
  EXPECT_TRUE(fs::exists(dir / ".._Escape extracted.tsz"));
  EXPECT_FALSE(fs::exists(dir.parent_path() / "Escape extracted.tsz"));
  EXPECT_TRUE(shown.empty());

  // A name in the wrong case and a missing folder each send one error, in call order.
  ExtractInternalSkin(skins, "retro (внутренний)", dir.string(), reporter);
  ExtractInternalSkin(skins, "Retro (внутренний)", (dir / "missing").string(), reporter);
  EXPECT_EQ(shown, (std::vector<std::string>{"Skin does not exists.", "Directory does not exists."}));
  // ExtractByIndex makes the folder it is given.
  EXPECT_TRUE(ExtractByIndex(skins, 0, (dir / "made" / "here").string(), reporter));
  EXPECT_TRUE(fs::exists(dir / "made" / "here" / "Retro (внутренний) extracted.tsz"));
  // Removes the whole temporary folder, including the folders ExtractByIndex made.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace skindata
