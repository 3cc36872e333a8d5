// Fuzzes the reader of legacy desktop-database files: the input is taken as a whole file, every
// user table is listed and read, and the tables are loaded into an in-memory SQLite database as
// the connection does. A damaged file must end in base::Error, nothing else.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/error.h"
#include "platform/data/jet_file.h"
#include "platform/data/jet_import.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  try {
    const data::jet::File file(std::vector<std::uint8_t>(bytes, bytes + size));
    std::size_t cells = 0;
    for (const auto& table : file.Tables())
      file.ReadRows(table, [&](std::span<const data::jet::Cell> row) { cells += row.size(); });
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
      try {
        data::jet::LoadTables(file, db, {});
      } catch (const base::Error&) {
      }
    }
    sqlite3_close(db);
  } catch (const base::Error&) {
  }
  return 0;
}
