// The catalogue store over a small catalogue: filters, cursors, cards, photos and errors.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <vector>

#include "app/store/catalogue_store.h"
#include "app/store/photo_path.h"
#include "platform/base/error.h"
#include "tests/data/fixture_db.h"
#include "tests/data/error_text.h"

namespace {

using datatest::ErrorOf;

struct FilterCase {
  const char* type;
  const char* fragment;
  const char* filter;
};

class OrganisationFilterText : public testing::TestWithParam<FilterCase> {};

TEST_P(OrganisationFilterText, IsBuiltExactly) {
  EXPECT_EQ(CatalogueStore::BuildOrganisationFilter(GetParam().type, GetParam().fragment), GetParam().filter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OrganisationFilterText,
    testing::Values(FilterCase{"Галерея", "шк", "([vid] like '%Галерея%') and ([uz.nam] like '%шк%')"},
                    FilterCase{"Все", "шк", "([uz.nam] like '%шк%')"}, FilterCase{"Все", "", ""},
                    FilterCase{"Музей природы", "", "([vid] like '%Музей природы%')"},
                    FilterCase{"Все", " ", "([uz.nam] like '% %')"},
                    FilterCase{"все", "", "([vid] like '%все%')"},  // only the exact all-types text means all
                    FilterCase{"Все", " шк ", "([uz.nam] like '% шк %')"},
                    FilterCase{"Все", "50%", "([uz.nam] like '%50%%')"},
                    // Apostrophes are doubled so that they stay inside the pattern.
                    FilterCase{"Все", "О'Нил", "([uz.nam] like '%О''Нил%')"},
                    FilterCase{"Все", "x%') and ([vid] like '%", "([uz.nam] like '%x%'') and ([vid] like ''%%')"},
                    FilterCase{"Музей 'Память'", "'", "([vid] like '%Музей ''Память''%') and ([uz.nam] like '%''%')"}));

class StoreTest : public testing::Test {
 protected:
  void SetUp() override {
    // OpenCatalogue looks for res.dat directly under the given folder, as the missing-database
    // error text shows, so the file has to be written there first.
    fixture::WriteDatabase(dir_.path() / "res.dat", fixture::SmallCatalogueSql());
    store_.OpenCatalogue(dir_.Folder());
  }

  // Sets the filter built from type and fragment, then walks the organisation cursor from First to
  // Eof and returns the names in cursor order. The filter stays set afterwards, so later reads of
  // Organisations see it until the next call.
  std::vector<std::string> Visible(const char* type, const char* fragment) {
    store_.SetOrganisationFilter(CatalogueStore::BuildOrganisationFilter(type, fragment));
    std::vector<std::string> names;
    auto& cursor = store_.Organisations();
    for (cursor.First(); !cursor.Eof(); cursor.Next()) names.push_back(cursor.Name());
    return names;
  }

  // Declared before store_ so the folder and its database are destroyed after the store, because
  // members are destroyed in reverse order.
  fixture::TempDir dir_;
  CatalogueStore store_;
};

// The folder is pasted in exactly as given, trailing slash included, with nothing quoted or
// escaped, so a semicolon in "/home/a;b/" appears raw in the result.
TEST_F(StoreTest, ConnectionStringNamesResDatInTheFolder) {
  const std::string built = CatalogueStore::BuildConnectionString("/opt/app/");
  EXPECT_EQ(built,
            "Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";Data Source=/opt/app/res.dat;Persist Security Info=True");
  // The fixed prefix is the 57 characters before the folder, whatever the folder is.
  for (const std::string folder : {"/opt/app/", "/", "/home/a;b/", "/музей/"}) {
    const std::string text = CatalogueStore::BuildConnectionString(folder);
    // Searching for folder + "res.dat" requires the file name to follow the folder directly. If
    // the builder added a separator of its own, this find would fail.
    const std::size_t at = text.find(folder + "res.dat");
    ASSERT_NE(at, std::string::npos) << folder;
    EXPECT_EQ(text.substr(0, at), "Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";Data Source=") << folder;
    EXPECT_EQ(at, 57u) << folder;
    EXPECT_EQ(text.substr(at + folder.size()), "res.dat;Persist Security Info=True") << folder;
  }
}

// "ёлкинский" sorts among the Е words regardless of case. In plain UTF-8 byte order it would come
// after every capitalised name, so this checks the collation.
TEST_F(StoreTest, DistrictsComeInRussianOrder) {
  std::vector<std::string> names;
  auto& districts = store_.Districts();
  for (districts.First(); !districts.Eof(); districts.Next()) names.push_back(districts.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Алексеевский район", "Берёзовский район", "ёлкинский район",
                                             "Заречный район", "Озёрный район"}));
}

// With no filter set, the first row is id 3. District() compares as text and is case-sensitive, so
// the lower-case spelling does not match.
TEST_F(StoreTest, OrganisationRowsGiveDistrictNameAndId) {
  auto& cursor = store_.Organisations();
  cursor.First();
  EXPECT_EQ(cursor.Name(), "Гимназия № 3");
  EXPECT_TRUE(cursor.District() == std::string_view("Берёзовский район"));
  EXPECT_FALSE(cursor.District() == std::string_view("берёзовский район"));
  EXPECT_EQ(cursor.Id(), 3);
}

TEST_F(StoreTest, FilteringNarrowsTheOrganisations) {
  const std::vector<std::string> all = Visible("Все", "");
  EXPECT_EQ(all.size(), 8u);
  // The type term is a containment test: "Исторический музей" also admits the military-historical one.
  EXPECT_EQ(Visible("Исторический музей", ""),
            (std::vector<std::string>{"Гимназия № 3", "ШКОЛА-ИНТЕРНАТ № 1"}));
  // Cyrillic matching ignores case. "шк" finds "ШКОЛА-ИНТЕРНАТ", and "ЁЛ" finds both "Ёлочка" and
  // "Ёлкино".
  EXPECT_EQ(Visible("Все", "шк"), (std::vector<std::string>{"МБОУ «Средняя школа № 2»", "Основная школа № 9",
                                                            "школа села Ёлкино", "ШКОЛА-ИНТЕРНАТ № 1"}));
  EXPECT_EQ(Visible("Все", "ЁЛ"), (std::vector<std::string>{"Детский сад «Ёлочка»", "школа села Ёлкино"}));
  EXPECT_EQ(Visible("Галерея", "лиц"), std::vector<std::string>{"Лицей О'Нил"});
  // A lone space matches seven of the eight names because the fragment is not trimmed. Only names
  // that contain a space pass.
  EXPECT_EQ(Visible("Все", " "), (std::vector<std::string>{"Гимназия № 3", "Детский сад «Ёлочка»", "Лицей О'Нил",
                                                           "МБОУ «Средняя школа № 2»", "Основная школа № 9",
                                                           "школа села Ёлкино", "ШКОЛА-ИНТЕРНАТ № 1"}));
  // An empty result leaves the cursor at Eof. Setting the all-types empty filter afterwards gives
  // all eight rows again, so each filter replaces the last one instead of stacking on it.
  EXPECT_TRUE(Visible("Все", "такого нет").empty());
  EXPECT_TRUE(store_.Organisations().Eof());
  EXPECT_EQ(Visible("Все", "").size(), 8u);
}

TEST_F(StoreTest, ApostrophesInTheFragmentAreSearchedForLiterally) {
  // The doubled apostrophe in the filter matches the single one in the name, and case is still
  // ignored on both sides of it.
  EXPECT_EQ(Visible("Все", "о'н"), std::vector<std::string>{"Лицей О'Нил"});
  EXPECT_EQ(Visible("Все", "'"), std::vector<std::string>{"Лицей О'Нил"});
  // A fragment written to break out of its pattern is only a text that no name contains.
  EXPECT_TRUE(Visible("Все", "x%') and ([vid] like '%").empty());
}

// The raw filter has an undoubled apostrophe, so the pattern ends early and the parser reports a
// missing ')'. After the error all eight organisations show, not the earlier "шк" subset.
TEST_F(StoreTest, MalformedFilterLeavesTheListUnfiltered) {
  Visible("Все", "шк");
  EXPECT_EQ(ErrorOf([&] { store_.SetOrganisationFilter("([uz.nam] like '%О'Нил%')"); }),
            "ADOQuery2: Invalid filter: expected ')' at position 20");
  std::size_t count = 0;
  auto& cursor = store_.Organisations();
  for (cursor.First(); !cursor.Eof(); cursor.Next()) ++count;
  EXPECT_EQ(count, 8u);
  // A well-formed filter after the failure works normally, so the error does not leave the store
  // stuck.
  EXPECT_EQ(Visible("Все", "гимн"), std::vector<std::string>{"Гимназия № 3"});
}

// Straight after OpenCatalogue the photo list is already open for a default organisation: three
// photos, positioned on the first.
TEST_F(StoreTest, PhotoListStartsWithTheDefaultParameter) {
  EXPECT_EQ(store_.PhotoCount(), 3);
  EXPECT_EQ(store_.PhotoFile(), "elochka-1.jpg");
}

// Positions are 1-based. Stepping through three photos and wrapping with FirstPhoto after the last
// gives positions 1, 2, 3, 1 over four steps.
TEST_F(StoreTest, PhotoStepping) {
  store_.OpenPhotos(2);
  ASSERT_EQ(store_.PhotoCount(), 3);
  std::vector<std::string> files;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(store_.PhotoPosition(), i % 3 + 1);
    files.push_back(store_.PhotoFile());
    if (store_.PhotoPosition() == store_.PhotoCount()) {
      store_.FirstPhoto();
    } else {
      store_.NextPhoto();
    }
  }
  // The third photo row yields an empty file name instead of an error.
  EXPECT_EQ(files, (std::vector<std::string>{"rubezh-1.jpg", "rubezh-2.jpg", "", "rubezh-1.jpg"}));
  store_.OpenPhotos(3);
  // An organisation without photos reports both count and position as 0, so 0 marks an empty list.
  EXPECT_EQ(store_.PhotoCount(), 0);
  EXPECT_EQ(store_.PhotoPosition(), 0);
}

TEST_F(StoreTest, CardIsReopenedForEveryOrganisation) {
  store_.OpenCard(4);
  EXPECT_EQ(store_.CardText("nam1"), "Мини-музей старых вещей");
  // A date column comes back as text in day.month.year form.
  EXPECT_EQ(store_.CardText("dat_o"), "29.02.2012");
  EXPECT_EQ(store_.CardText("phone"), "");
  EXPECT_TRUE(store_.CardValue("vid") == std::string_view("Мини-музей старых вещей"));
  store_.OpenCard(1);
  EXPECT_EQ(store_.CardText("addr"), "с. Озёрное, ул. Мира, 5");
  // Line breaks stored in a text value come back unchanged as CR LF.
  EXPECT_EQ(store_.CardText("razd"), "История школы\r\nНаши выпускники");
  store_.OpenCard(8);
  // Organisation 8 has every card column null. CardText turns null into "", while CardValue keeps
  // null distinct from an empty string.
  for (const char* column : {"nam1", "addr", "dat_o", "phone", "vid", "razd"}) EXPECT_EQ(store_.CardText(column), "");
  EXPECT_TRUE(store_.CardValue("vid").IsNull());
  EXPECT_FALSE(store_.CardValue("vid") == std::string_view(""));
  // A column that is not in the card raises an error naming the dataset and the field, instead of
  // returning empty text.
  EXPECT_EQ(ErrorOf([&] { store_.CardText("nam2"); }), "ADOQuery3: Field 'nam2' not found");
}

// OpenCatalogue does not open the card dataset. Reading a card before any OpenCard raises the
// closed-dataset error.
TEST(StoreErrors, CardBeforeOpeningIsAClosedDataset) {
  fixture::TempDir dir;
  fixture::WriteDatabase(dir.path() / "res.dat", fixture::SmallCatalogueSql());
  CatalogueStore store;
  store.OpenCatalogue(dir.Folder());
  EXPECT_EQ(ErrorOf([&] { store.CardText("nam1"); }), "ADOQuery3: Cannot perform this operation on a closed dataset");
}

TEST(StoreErrors, MissingDatabaseLeavesEveryListClosed) {
  fixture::TempDir dir;
  CatalogueStore store;
  EXPECT_EQ(ErrorOf([&] { store.OpenCatalogue(dir.Folder()); }),
            "Cannot open database '" + dir.Folder() + "res.dat': unable to open database file");
  // Each list raises the error of its own query number, so a message tells which dataset was
  // touched.
  EXPECT_EQ(ErrorOf([&] { store.Districts().First(); }), "ADOQuery1: Cannot perform this operation on a closed dataset");
  EXPECT_EQ(ErrorOf([&] { store.Organisations().First(); }),
            "ADOQuery2: Cannot perform this operation on a closed dataset");
  EXPECT_EQ(ErrorOf([&] { store.PhotoCount(); }), "ADOQuery4: Cannot perform this operation on a closed dataset");
}

// Only mun exists here. OpenCatalogue opens the districts, then fails on the organisation query,
// so districts stay usable while organisations stay closed.
TEST(StoreErrors, MissingTableStopsTheOpeningThere) {
  fixture::TempDir dir;
  fixture::WriteDatabase(dir.path() / "res.dat", "CREATE TABLE mun (id INTEGER PRIMARY KEY, nam TEXT);"
                                                 "INSERT INTO mun VALUES (1, 'Один район');");
  CatalogueStore store;
  EXPECT_EQ(ErrorOf([&] { store.OpenCatalogue(dir.Folder()); }), "ADOQuery2: no such table: uz");
  store.Districts().First();
  EXPECT_EQ(store.Districts().Name(), "Один район");
  EXPECT_EQ(ErrorOf([&] { store.Organisations().Eof(); }),
            "ADOQuery2: Cannot perform this operation on a closed dataset");
}

// uz.id is a TEXT column here. Rows arrive ordered by name: Гимназия ('12'), Лицей (the long
// number), Школа ('abc').
TEST(StoreErrors, WrongColumnTypesAreReportedNotMisread) {
  fixture::TempDir dir;
  fixture::WriteDatabase(dir.path() / "res.dat",
                         "CREATE TABLE mun (id INTEGER, nam TEXT); CREATE TABLE uz (id TEXT, id_mun INTEGER, nam TEXT,"
                         " vid TEXT); CREATE TABLE foto (id_uz INTEGER, foto TEXT);"
                         "INSERT INTO mun VALUES (1, 'Район');"
                         "INSERT INTO uz VALUES ('abc', 1, 'Школа', 'Галерея'), ('99999999999', 1, 'Лицей', NULL),"
                         " ('12', 1, 'Гимназия', NULL);");
  CatalogueStore store;
  store.OpenCatalogue(dir.Folder());
  auto& cursor = store.Organisations();
  cursor.First();
  EXPECT_EQ(cursor.Id(), 12);  // a key stored as text that spells an integer is read as one
  cursor.Next();
  // The long digit string and the letters both raise the same invalid-integer error instead of
  // yielding a wrapped or partial number.
  EXPECT_EQ(ErrorOf([&] { cursor.Id(); }), "ADOQuery2: '99999999999' is not a valid integer value");
  cursor.Next();
  EXPECT_EQ(ErrorOf([&] { cursor.Id(); }), "ADOQuery2: 'abc' is not a valid integer value");
  // OpenCard itself succeeds on this schema. The missing nam1 column only shows up when a card
  // field is read.
  store.OpenCard(12);
  EXPECT_EQ(ErrorOf([&] { store.CardText("nam1"); }), "ADOQuery3: Field 'nam1' not found");
}

// Backdates the file, runs every query type over all eight ids, then checks modification time,
// bytes and folder contents. This shows the store wrote nothing and left no extra file beside
// res.dat.
TEST(StoreFile, IsUnchangedAfterUse) {
  fixture::TempDir dir;
  const auto file = dir.path() / "res.dat";
  fixture::WriteDatabase(file, fixture::SmallCatalogueSql());
  const struct timespec old_times[2] = {{1200000000, 0}, {1200000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old_times, 0), 0);
  const std::string before = fixture::ReadBytes(file);
  {
    CatalogueStore store;
    store.OpenCatalogue(dir.Folder());
    store.SetOrganisationFilter(CatalogueStore::BuildOrganisationFilter("Галерея", "л"));
    for (int id = 1; id <= 8; ++id) {
      store.OpenCard(id);
      store.OpenPhotos(id);
      store.CardText("razd");
    }
  }
  struct stat after {};
  ASSERT_EQ(stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_mtim.tv_sec, 1200000000);
  EXPECT_EQ(fixture::ReadBytes(file), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// PhotoRootPath appends "/res/" even after a trailing slash, giving the double slash.
// PhotoFilePath adds "foto/" and the name as given, even an empty one.
TEST(PhotoPath, JoinsAsTheCardDoes) {
  const std::string root = PhotoRootPath("/opt/app/");
  EXPECT_EQ(root, "/opt/app//res/");
  EXPECT_EQ(PhotoFilePath(root, "a b.jpg"), "/opt/app//res/foto/a b.jpg");
  EXPECT_EQ(PhotoFilePath(root, ""), "/opt/app//res/foto/");
}

}  // namespace
