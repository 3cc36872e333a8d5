// The catalogue file as the people who keep it treat it: written in the plain schema or the one
// catalogues were first written with, edited by another program while the store has it open,
// switched to WAL mode.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <thread>

#include "app/store/catalogue_store.h"
#include "tests/data/error_text.h"
#include "tests/data/fixture_db.h"
#include "tests/store/store_walk.h"

namespace {

std::set<std::string> Listing(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// A second program's connection that writes, in the default journal mode.
void Edit(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Many organisations whose names repeat, differ only in letter case or in е/ё, in districts whose
// names repeat too: the cases where an order could depend on how it is computed.
std::string CrowdedRowsSql() {
  return R"SQL(
INSERT INTO mun (id, nam) VALUES (1, 'Октябрьский'), (2, 'октябрьский'), (3, 'Октябрьский'), (4, 'Берёзовка'),
  (5, 'Березовка'), (6, 'Ёлкино'), (7, 'Елкино'), (8, 'Zeta'), (9, '1-й район');
WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 300)
INSERT INTO uz (id, id_mun, nam, nam1, addr, dat_o, phone, vid, razd)
SELECT n, 1 + n % 9,
  CASE n % 7 WHEN 0 THEN 'Школа № ' || (n % 5) WHEN 1 THEN 'школа № ' || (n % 5) WHEN 2 THEN 'Музей «Ёлочка»'
    WHEN 3 THEN 'Музей «Елочка»' WHEN 4 THEN 'ШКОЛА' WHEN 5 THEN 'Лицей ' || n ELSE 'Дом творчества' END,
  'Музей ' || n, 'ул. Мира, ' || n, CASE WHEN n % 11 = 0 THEN NULL ELSE printf('%04d-%02d-%02d', 1950 + n % 70, 1 + n % 12, 1 + n % 28) END,
  CASE WHEN n % 4 = 0 THEN NULL ELSE '8 (3852) ' || n END,
  CASE n % 5 WHEN 0 THEN 'Краеведческий музей' WHEN 1 THEN 'Историко-краеведческий музей' WHEN 2 THEN 'Исторический музей'
    WHEN 3 THEN 'Военно-исторический музей' ELSE NULL END,
  'Раздел 1' || char(13, 10) || 'Раздел ' || n
FROM r;
WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 500)
INSERT INTO foto (id_uz, foto) SELECT 1 + (n * 7) % 300, 'foto-' || n || '.jpg' FROM r;
)SQL";
}

// Organisations with exactly the same name are equals to the order: their lines are sorted among
// themselves, so that only the order the names decide is compared. (The first schema's index
// broke such ties by type and district; the plain schema keeps the stored order, see below.)
std::string WithTiesSorted(const std::string& walk) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = walk.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(walk.substr(start, end - start));
  const auto name_of = [](const std::string& line) {
    const std::size_t a = line.find(" | ");
    const std::size_t b = line.rfind(" | ");
    return a == std::string::npos || a == b ? std::string() : line.substr(a + 3, b - a - 3);
  };
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i + 1;
    const std::string name = name_of(lines[i]);
    while (!name.empty() && j < lines.size() && name_of(lines[j]) == name) ++j;
    std::sort(lines.begin() + std::ptrdiff_t(i), lines.begin() + std::ptrdiff_t(j));
    i = j;
  }
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

std::string WalkOf(const fixture::TempDir& dir) {
  CatalogueStore store;
  store.OpenCatalogue(dir.Folder());
  return storetest::Walk(store);
}

TEST(CatalogueFile, TheFirstSchemaAndThePlainOneReadTheSame) {
  for (const std::string& rows : {std::string(fixture::SmallCatalogueRowsSql()), CrowdedRowsSql()}) {
    fixture::TempDir plain, collated;
    fixture::WriteDatabase(plain.path() / "res.dat", std::string(fixture::CatalogueSchemaSql()) + rows);
    fixture::WriteDatabase(collated.path() / "res.dat", std::string(fixture::CollatedSchemaSql()) + rows);
    const std::string walk = WalkOf(plain);
    EXPECT_EQ(WithTiesSorted(walk), WithTiesSorted(WalkOf(collated)));
    EXPECT_GT(walk.size(), 1000u);
  }
}

TEST(CatalogueFile, PlainSchemaStillSortsInRussianOrder) {
  fixture::TempDir dir;
  fixture::WriteDatabase(dir.path() / "res.dat", std::string(fixture::CatalogueSchemaSql()) + CrowdedRowsSql());
  CatalogueStore store;
  store.OpenCatalogue(dir.Folder());
  std::vector<std::string> districts;
  auto& cursor = store.Districts();
  for (cursor.First(); !cursor.Eof(); cursor.Next()) districts.push_back(cursor.Name());
  // Digits first, Cyrillic before Latin, Ё beside Е, letter case deciding only between equals.
  const std::vector<std::string> expected = {"1-й район",   "Березовка",   "Берёзовка", "Елкино", "Ёлкино",
                                             "октябрьский", "Октябрьский", "Октябрьский", "Zeta"};
  EXPECT_EQ(districts, expected);
}

TEST(CatalogueFile, OrganisationsOfTheSameNameKeepTheirStoredOrder) {
  fixture::TempDir dir;
  fixture::WriteDatabase(dir.path() / "res.dat", std::string(fixture::CatalogueSchemaSql()) + R"SQL(
INSERT INTO mun VALUES (1, 'Б'), (2, 'А');
INSERT INTO uz (id, id_mun, nam, vid) VALUES (5, 1, 'Школа', 'Я'), (2, 2, 'Школа', 'А'), (9, 1, 'школа', NULL),
  (7, 2, 'Школа', NULL), (1, 1, 'Дом', NULL);
)SQL");
  CatalogueStore store;
  store.OpenCatalogue(dir.Folder());
  std::vector<std::int32_t> ids;
  auto& cursor = store.Organisations();
  for (cursor.First(); !cursor.Eof(); cursor.Next()) ids.push_back(cursor.Id());
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 9, 2, 5, 7}));
}

class EditedCatalogue : public testing::Test {
 protected:
  void SetUp() override {
    fixture::WriteDatabase(file_, fixture::SmallCatalogueSql());
    store_.OpenCatalogue(dir_.Folder());
  }
  fixture::TempDir dir_;
  std::filesystem::path file_ = dir_.path() / "res.dat";
  CatalogueStore store_;
};

TEST_F(EditedCatalogue, TheNextQuerySeesAnEditMadeMeanwhileAndTheStoreWritesNothing) {
  store_.OpenCard(1);
  EXPECT_EQ(store_.CardText("nam1"), "Музей истории школы «Память»");
  store_.OpenPhotos(1);
  EXPECT_EQ(store_.PhotoCount(), 1);

  Edit(file_, "UPDATE uz SET nam1 = 'Музей «Новая память»', dat_o = '2001-02-03' WHERE id = 1;"
              "INSERT INTO foto (id_uz, foto) VALUES (1, 'school2-b.jpg');");
  const std::string edited = fixture::ReadBytes(file_);
  const auto listing = Listing(dir_.path());

  store_.OpenCard(1);
  EXPECT_EQ(store_.CardText("nam1"), "Музей «Новая память»");
  EXPECT_EQ(store_.CardText("dat_o"), "03.02.2001");
  store_.OpenPhotos(1);
  ASSERT_EQ(store_.PhotoCount(), 2);
  store_.NextPhoto();
  EXPECT_EQ(store_.PhotoFile(), "school2-b.jpg");

  // A new table, so the editor changes the schema under the open connection too.
  Edit(file_, "CREATE TABLE notes (x); DELETE FROM foto WHERE id_uz = 4;");
  const std::string edited_again = fixture::ReadBytes(file_);
  store_.OpenPhotos(4);
  EXPECT_EQ(store_.PhotoCount(), 0);
  store_.OpenCard(4);
  EXPECT_EQ(store_.CardText("nam1"), "Мини-музей старых вещей");

  EXPECT_EQ(fixture::ReadBytes(file_), edited_again);
  EXPECT_NE(edited, edited_again);
  EXPECT_EQ(Listing(dir_.path()), listing);
  EXPECT_EQ(listing, std::set<std::string>{"res.dat"});
}

TEST_F(EditedCatalogue, AnEditorCanWriteWhileTheStoreHasTheFileOpen) {
  // The store holds no lock between its queries: the editor is never told the file is busy.
  for (int id = 1; id <= 8; ++id) {
    store_.OpenCard(id);
    Edit(file_, "UPDATE uz SET phone = 'тел. " + std::to_string(id) + "' WHERE id = " + std::to_string(id));
  }
  store_.OpenCard(8);
  EXPECT_EQ(store_.CardText("phone"), "тел. 8");
}

TEST_F(EditedCatalogue, AQueryWaitsForAnEditorsCommitInsteadOfFailing) {
  sqlite3* editor = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &editor), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(editor, "BEGIN EXCLUSIVE; UPDATE uz SET phone = 'занят' WHERE id = 2;", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);
  // The editor commits a little later, from another thread, while the store's query waits.
  std::thread commit([editor] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(editor, "COMMIT", nullptr, nullptr, nullptr);
  });
  const std::string error = datatest::ErrorOf([&] { store_.OpenCard(2); });
  commit.join();
  sqlite3_close(editor);
  EXPECT_EQ(error, "(no error)");
  EXPECT_EQ(store_.CardText("phone"), "занят");
}

TEST(CatalogueFile, NewerAccessFilesAreNamedAsSuch) {
  fixture::TempDir dir;
  std::string bytes(4096, '\0');
  bytes.replace(4, 16, std::string("Standard ACE DB\0", 16));
  fixture::WriteBytes(dir.path() / "res.dat", bytes);
  CatalogueStore store;
  EXPECT_EQ(datatest::ErrorOf([&] { store.OpenCatalogue(dir.Folder()); }),
            "Cannot open database '" + (dir.path() / "res.dat").string() +
                "': a database of a later format (Access 2007 or newer, .accdb), which is not read; save it in the "
                "Access 2000 format (.mdb)");
}

TEST(CatalogueFile, WalModeIsRefusedWithoutTouchingTheFolder) {
  fixture::TempDir dir;
  const auto file = dir.path() / "res.dat";
  fixture::WriteDatabase(file, fixture::SmallCatalogueSql());
  Edit(file, "PRAGMA journal_mode = WAL;");
  ASSERT_EQ(Listing(dir.path()), std::set<std::string>{"res.dat"});
  const std::string before = fixture::ReadBytes(file);
  CatalogueStore store;
  EXPECT_EQ(datatest::ErrorOf([&] { store.OpenCatalogue(dir.Folder()); }),
            "Cannot open database '" + file.string() +
                "': the database is in WAL journal mode, which cannot be read without writing files beside it; "
                "switch it back with PRAGMA journal_mode=DELETE");
  EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"res.dat"});
  EXPECT_EQ(fixture::ReadBytes(file), before);
  // Switched back, it opens.
  Edit(file, "PRAGMA journal_mode = DELETE;");
  CatalogueStore again;
  again.OpenCatalogue(dir.Folder());
  again.OpenCard(3);
  EXPECT_EQ(again.CardText("nam1"), "Исторический музей гимназии");
}

}  // namespace
