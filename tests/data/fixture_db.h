#pragma once
// Small catalogue databases for the data and store tests, written with SQLite directly into a
// temporary folder that removes itself.
#include <filesystem>
#include <string>
#include <string_view>

namespace fixture {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // The folder with its trailing separator, as the store takes it.
  std::string Folder() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

// Runs the SQL script on a new database file at `file` (the Russian collation is registered).
void WriteDatabase(const std::filesystem::path& file, std::string_view sql);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& file);

// The catalogue schema, as the catalogue tool writes it: no collation of the program's own.
std::string_view CatalogueSchemaSql();
// The schema catalogues were first written with: the Russian collation declared on the text
// columns and on indexes of the names. Such catalogues must still open and read the same.
std::string_view CollatedSchemaSql();
// Five districts (one without organisations), eight organisations, photo rows. See fixture_db.cpp.
std::string_view SmallCatalogueSql();
// The rows alone, for either schema.
std::string_view SmallCatalogueRowsSql();

}  // namespace fixture
