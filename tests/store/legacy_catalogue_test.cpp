// A catalogue kept in the legacy desktop-database format, opened as res.dat: the store must see
// exactly what it sees of the same rows in a SQLite catalogue, and leave the file as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

#include "app/store/catalogue_store.h"
#include "tests/data/error_text.h"
#include "tests/data/fixture_db.h"
#include "tests/store/store_walk.h"

namespace {

// Relative to the directory the tests run in.
const std::string kJetDir = "../shared/testdata/jet/";

// One field of the export listing: null (an empty field without quotes) or a text.
using Field = std::optional<std::string>;

// Splits a line of the listing: fields in double quotes with doubled quotes inside, and "\r\n"
// written as those four characters.
std::vector<Field> SplitListingLine(const std::string& line) {
  std::vector<Field> fields;
  std::size_t i = 0;
  // A trace of "a""b",,x: the quoted field yields a"b, the empty unquoted field yields null, and x
  // is read last. A trailing comma adds a final null, and an empty line gives one null field.
  for (;;) {
    if (i < line.size() && line[i] == '"') {
      std::string text;
      ++i;
      while (i < line.size()) {
        if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
          text += '"';
          i += 2;
        } else if (line[i] == '"') {
          ++i;
          break;
        } else if (line.compare(i, 4, "\\r\\n") == 0) {
          text += "\r\n";
          i += 4;
        } else {
          text += line[i++];
        }
      }
      fields.emplace_back(text);
    } else {
      const std::size_t comma = line.find(',', i);
      const std::string bare = line.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
      // An unquoted empty field is null, while "" is empty text; the two stay distinct.
      fields.emplace_back(bare.empty() ? Field() : Field(bare));
      i = comma == std::string::npos ? line.size() : comma;
    }
    // After a field, i stands on the separator and skips one character.
    if (i >= line.size()) break;
    ++i;  // the comma
  }
  return fields;
}

// The rows of `table` from the listing beside the legacy file.
std::vector<std::vector<Field>> ListedRows(const std::string& table) {
  // The file is opened again for each table. The rows come from the section whose heading starts
  // with the table name and mentions " rows)", after a blank line and the header, and run up to
  // the next empty line. A missing section gives no rows.
  std::ifstream in(kJetDir + "catalogue-jet4.txt");
  std::vector<std::vector<Field>> rows;
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(table + " (", 0) == 0 && line.find(" rows)") != std::string::npos) break;
  std::getline(in, line);  // blank
  std::getline(in, line);  // header
  while (std::getline(in, line) && !line.empty()) rows.push_back(SplitListingLine(line));
  return rows;
}

// The listed rows written into a SQLite catalogue of the plain schema.
void WriteListedCatalogue(const std::filesystem::path& file) {
  fixture::WriteDatabase(file, fixture::CatalogueSchemaSql());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::pair<const char*, const char*> tables[] = {
      {"mun", "INSERT INTO mun VALUES (?, ?)"},
      {"uz", "INSERT INTO uz VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"},
      {"foto", "INSERT INTO foto VALUES (?, ?, ?)"}};
  // All three tables go in one transaction.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (const auto& [table, sql] : tables) {
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql, -1, &insert, nullptr), SQLITE_OK);
    const auto rows = ListedRows(table);
    ASSERT_FALSE(rows.empty()) << table;
    for (const auto& row : rows) {
      for (std::size_t c = 0; c < row.size(); ++c) {
        if (!row[c]) {
          sqlite3_bind_null(insert, int(c) + 1);
        } else if (c == 0 || (c == 1 && std::string(table) != "mun")) {
          sqlite3_bind_int64(insert, int(c) + 1, std::stoll(*row[c]));
        } else {
          // SQLITE_TRANSIENT makes SQLite copy the text before the row's string goes away.
          sqlite3_bind_text(insert, int(c) + 1, row[c]->data(), int(row[c]->size()), SQLITE_TRANSIENT);
        }
      }
      ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
      // Reset lets the statement run again for the next row.
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void CopyLegacy(const std::string& name, const std::filesystem::path& to) {
  std::filesystem::copy_file(kJetDir + name, to, std::filesystem::copy_options::overwrite_existing);
}

// Opens the legacy file and a SQLite catalogue built from its listing, then demands identical
// walks, a few known facts, and an untouched file and folder.
TEST(LegacyCatalogue, ReadsAsTheSameCatalogueInSqliteAndIsLeftUntouched) {
  fixture::TempDir legacy, converted;
  CopyLegacy("catalogue-jet4.mdb", legacy.path() / "res.dat");
  WriteListedCatalogue(converted.path() / "res.dat");
  const std::string before = fixture::ReadBytes(legacy.path() / "res.dat");

  CatalogueStore legacy_store, sqlite_store;
  legacy_store.OpenCatalogue(legacy.Folder());
  sqlite_store.OpenCatalogue(converted.Folder());
  const std::string walk = storetest::Walk(legacy_store);
  EXPECT_EQ(walk, storetest::Walk(sqlite_store));

  // A few facts of the listing, so that both sides cannot be wrong together.
  EXPECT_NE(walk.find("districts:\n  Берёзовка\n  Заречье\n  Октябрьский\n  Октябрьский\n  Приозёрье\n  Степное\n"),
            std::string::npos)
      << walk;
  EXPECT_NE(walk.find("card 1:\n  nam1 (text): «Краеведческий музей села Заречье»\n"), std::string::npos);
  EXPECT_NE(walk.find("  dat_o (date): 09.05.1967\n"), std::string::npos);
  EXPECT_NE(walk.find("  razd (text): Природа края\r\nАрхеология\r\nИстория села в XX веке\n"), std::string::npos);
  EXPECT_NE(walk.find("photos 3: 1=uz1_1.jpg 2=uz1_2.jpg 3=uz1_3.jpg\n"), std::string::npos);
  EXPECT_NE(walk.find("card 17:\n  nam1 (text): Военно-исторический музей «Рубеж»\n  addr (text): г. Приозёрск, ул. "
                      "Гвардейская, д. 8\n  dat_o (null): \n"),
            std::string::npos);
  EXPECT_NE(walk.find("photos 2: 1=uz6_1.jpg 2=\n"), std::string::npos);
  EXPECT_NE(walk.find("organisations [Все|Д'Артаньян]:\n  Октябрьский | Музей кукол «Д'Артаньян» | 2\n"),
            std::string::npos);
  // Read after the walk, vid still comes back as text from the legacy file.
  EXPECT_TRUE(legacy_store.CardValue("vid").IsText());

  EXPECT_EQ(fixture::ReadBytes(legacy.path() / "res.dat"), before);
  // No lock or other file appears beside res.dat.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(legacy.path()), std::filesystem::directory_iterator()),
            1);
}

// Real legacy databases without the catalogue tables; the error names 'mun' in each of them.
TEST(LegacyCatalogue, FilesWithoutTheCatalogueTablesNameWhatIsMissing) {
  const std::pair<const char*, const char*> cases[] = {
      {"nwind.mdb", "the table 'mun' is missing"},
      {"testV1997.mdb", "the table 'mun' is missing"},
      {"DateTestDatabase.mdb", "the table 'mun' is missing"},
      {"testUnicodeCompV2003.mdb", "the table 'mun' is missing"},
  };
  for (const auto& [name, problem] : cases) {
    fixture::TempDir dir;
    CopyLegacy(name, dir.path() / "res.dat");
    CatalogueStore store;
    EXPECT_EQ(datatest::ErrorOf([&] { store.OpenCatalogue(dir.Folder()); }),
              "Cannot open database '" + (dir.path() / "res.dat").string() + "': " + problem)
        << name;
    // After a failed open the store stays closed, and its cursor reports that instead of reading.
    EXPECT_EQ(datatest::ErrorOf([&] { store.Districts().First(); }),
              "ADOQuery1: Cannot perform this operation on a closed dataset");
  }
}

TEST(LegacyCatalogue, AMissingColumnIsNamedWithItsTable) {
  // The catalogue with uz.razd renamed to "razX" in its table definition (UTF-16 names).
  std::string bytes = fixture::ReadBytes(kJetDir + "catalogue-jet4.mdb");
  // "razd" in UTF-16LE: each letter is followed by a zero byte.
  const std::string razd("r\0a\0z\0d\0", 8);
  const std::size_t at = bytes.find(razd);
  ASSERT_NE(at, std::string::npos);
  // Exactly one occurrence, so the change cannot hit another name.
  ASSERT_EQ(bytes.find(razd, at + 1), std::string::npos);
  // Offset 6 is the 'd', so the column becomes razX.
  bytes[at + 6] = 'X';
  fixture::TempDir dir;
  fixture::WriteBytes(dir.path() / "res.dat", bytes);
  CatalogueStore store;
  EXPECT_EQ(datatest::ErrorOf([&] { store.OpenCatalogue(dir.Folder()); }),
            "Cannot open database '" + (dir.path() / "res.dat").string() + "': the table 'uz' has no column 'razd'");
}

TEST(LegacyCatalogue, CutOrDamagedFilesGiveAnErrorNamingTheFile) {
  const std::string whole = fixture::ReadBytes(kJetDir + "catalogue-jet4.mdb");
  fixture::TempDir dir;
  const auto file = dir.path() / "res.dat";
  const std::string prefix = "Cannot open database '" + file.string() + "': ";
  // Cuts at 20 bytes, at one, three and eight pages of 4096, at half, and at one page short; each
  // must fail with the file named.
  for (const std::size_t size : {std::size_t(20), std::size_t(4096), std::size_t(3 * 4096), std::size_t(8 * 4096),
                                 whole.size() / 2, whole.size() - 4096}) {
    fixture::WriteBytes(file, std::string_view(whole).substr(0, size));
    CatalogueStore store;
    // rfind at position 0 equal to 0 tests that the error starts with the prefix.
    EXPECT_EQ(datatest::ErrorOf([&] { store.OpenCatalogue(dir.Folder()); }).rfind(prefix, 0), 0u) << size;
  }
  // Bytes overwritten inside the table definitions and data pages.
  for (std::size_t at = 2 * 4096; at < whole.size(); at += 997) {
    std::string damaged = whole;
    // Writes sixteen bytes falling from 0xFF to 0xF0.
    for (std::size_t k = 0; k < 16 && at + k < damaged.size(); ++k) damaged[at + k] = char(0xFF - k);
    fixture::WriteBytes(file, damaged);
    CatalogueStore store;
    const std::string error = datatest::ErrorOf([&] { store.OpenCatalogue(dir.Folder()); });
    // Damage can fall where nothing is read, so the file may still open; only errors are checked.
    if (error != "(no error)") {
      EXPECT_EQ(error.rfind(prefix, 0), 0u) << at << ": " << error;
    }
  }
}

}  // namespace
