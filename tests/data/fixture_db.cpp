/*
 * Test helpers for the data tests. A temporary directory deletes itself and all it contains when
 * destroyed. A fresh SQLite file can be written from SQL text with the Russian collation
 * registered, so collated schemas can be built. Raw bytes can be written and read back to cut or
 * compare database files. The catalogue schema, a collated variant and a small set of sample rows
 * are kept as SQL text, and the schema and rows are joined once into the small catalogue.
 */
#include "tests/data/fixture_db.h"

#include <sqlite3.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/data/russian_collation.h"

namespace fixture {

TempDir::TempDir() {
  // mkdtemp replaces the trailing XXXXXX in place, so it is given the mutable buffer of a
  // std::string.
  std::string pattern = (std::filesystem::temp_directory_path() / "catalogue-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps the destructor from throwing; a failed removal is ignored.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteDatabase(const std::filesystem::path& file, std::string_view sql) {
  // One static collation object serves every database this function creates.
  static const data::RussianCollation collation;
  // Removing the old file first means the SQL always runs against an empty database.
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + file.string());
  // Registered before the SQL runs, so schemas that use COLLATE RUSSIAN and their indexes can be
  // created.
  data::RegisterRussianCollation(db, collation);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and the database is closed before
  // throwing, so the handle is released on failure too.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("fixture SQL failed: " + message);
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  // trunc replaces any earlier content, so a shorter cut fully replaces a longer one.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Plain types with no collation or NOT NULL constraints.
std::string_view CatalogueSchemaSql() {
  return R"SQL(
CREATE TABLE mun (id INTEGER PRIMARY KEY, nam VARCHAR(255));
CREATE TABLE uz (id INTEGER PRIMARY KEY, id_mun INTEGER, nam VARCHAR(255), nam1 TEXT, addr TEXT, dat_o DATE,
                 phone TEXT, vid TEXT, razd TEXT);
CREATE TABLE foto (id INTEGER PRIMARY KEY, id_uz INTEGER, foto TEXT);
)SQL";
}

// Same tables with NOT NULL, COLLATE RUSSIAN on the text columns, and indexes; it can only be
// created on a database where the collation is registered, as WriteDatabase does.
std::string_view CollatedSchemaSql() {
  return R"SQL(
CREATE TABLE mun (id INTEGER PRIMARY KEY, nam VARCHAR(255) NOT NULL COLLATE RUSSIAN);
CREATE TABLE uz (id INTEGER PRIMARY KEY, id_mun INTEGER NOT NULL, nam VARCHAR(255) NOT NULL COLLATE RUSSIAN,
                 nam1 TEXT COLLATE RUSSIAN, addr TEXT COLLATE RUSSIAN, dat_o DATE, phone TEXT,
                 vid TEXT COLLATE RUSSIAN, razd TEXT COLLATE RUSSIAN);
CREATE TABLE foto (id INTEGER PRIMARY KEY, id_uz INTEGER NOT NULL, foto TEXT);
CREATE INDEX foto_id_uz ON foto (id_uz);
CREATE INDEX mun_nam ON mun (nam);
CREATE INDEX uz_nam ON uz (nam, vid, id_mun);
)SQL";
}

std::string_view SmallCatalogueSql() {
  // Organisation names test letter case (ШКОЛА/школа), Ё, an apostrophe and a name without spaces;
  // organisation 8 has null card columns; organisation 4 owns the photos of the default parameter.
  static const std::string sql = std::string(CatalogueSchemaSql()) + std::string(SmallCatalogueRowsSql());
  // Built once on first call and held in a static, so the returned view stays valid for the whole
  // run.
  return sql;
}

// Municipality 4 owns no organisation. Organisation 6 has a null razd, 2 and 1 have razd texts
// joined by char(13,10), and one photo row of organisation 2 has an empty file name.
std::string_view SmallCatalogueRowsSql() {
  static const std::string sql = R"SQL(INSERT INTO mun VALUES (1, 'Озёрный район'), (2, 'Берёзовский район'), (3, 'Алексеевский район'),
                       (4, 'Заречный район'), (5, 'ёлкинский район');
INSERT INTO uz VALUES
 (1, 1, 'МБОУ «Средняя школа № 2»', 'Музей истории школы «Память»', 'с. Озёрное, ул. Мира, 5', '1987-09-01',
  '8 (38512) 2-11-34', 'Музей истории школы', 'История школы' || char(13,10) || 'Наши выпускники'),
 (2, 2, 'ШКОЛА-ИНТЕРНАТ № 1', 'Военно-исторический музей «Рубеж»', 'г. Берёзовск, ул. Ленина, 1', '2005-05-09',
  '8 (38513) 4-00-12', 'Военно-исторический музей', 'Оружие' || char(13,10) || 'Фронтовые письма'),
 (3, 2, 'Гимназия № 3', 'Исторический музей гимназии', 'г. Берёзовск, пр. Победы, 12', '1999-12-31',
  '8 (38513) 4-22-10', 'Исторический музей', 'Древняя история'),
 (4, 1, 'Детский сад «Ёлочка»', 'Мини-музей старых вещей', 'с. Озёрное, ул. Лесная, 2', '2012-02-29',
  NULL, 'Мини-музей старых вещей', 'Посуда'),
 (5, 3, 'Лицей О''Нил', 'Галерея лицея', 'с. Алексеевка, ул. Садовая, 7', NULL,
  '8 (38514) 3-33-33', 'Галерея', 'Живопись'),
 (6, 3, 'Центр-творчества', 'Музей творчества', 'с. Алексеевка', '2001-06-01', '8 (38514) 1-01-01',
  'Музей творчества', NULL),
 (7, 5, 'школа села Ёлкино', 'Краеведческий музей', 'с. Ёлкино', '1975-10-10', '8 (38515) 2-00-01',
  'Краеведческий музей', 'Природа края'),
 (8, 1, 'Основная школа № 9', NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO foto (id_uz, foto) VALUES (4, 'elochka-1.jpg'), (4, 'elochka-2.jpg'), (4, 'elochka-3.jpg'),
  (1, 'school2.jpg'), (2, 'rubezh-1.jpg'), (2, 'rubezh-2.jpg'), (2, '');
)SQL";
  return sql;
}

}  // namespace fixture
