/*
 * Copies the tables of a File into a SQLite connection. LoadTables checks the required tables and
 * columns against File::Tables before touching the database, then creates and fills each chosen
 * table between BEGIN and COMMIT. LoadTable builds a CREATE TABLE and a matching INSERT with one
 * placeholder per column, prepares the insert once and binds each row's cells inside the ReadRows
 * callback. An exception from SQLite or from the reader triggers a ROLLBACK and is rethrown.
 */
#include "platform/data/jet_import.h"

#include <sqlite3.h>

#include <memory>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"

namespace data::jet {
namespace {

// Embedded quotes are doubled for a SQL identifier; for example, a"b becomes "a""b".
std::string QuoteName(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// Type codes not listed, such as kBinary, kOle and kNumeric, become BLOB, matching the blob cells
// that Decode gives them.
const char* SqliteType(std::uint8_t type) {
  switch (type) {
    case kBoolean:
    case kByte:
    case kInt16:
    case kInt32:
      return "INTEGER";
    case kMoney:
    case kFloat:
    case kDouble:
      return "REAL";
    case kDateTime:
      return "DATETIME";
    case kText:
    case kMemo:
    case kGuid:
      return "TEXT";
    default:
      return "BLOB";
  }
}

// Lets unique_ptr finalize the prepared statement on every exit, including a throw from ReadRows.
struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

// Takes the connection's latest error message, so it has to be called right after the failing
// call.
[[noreturn]] void SqliteFailed(sqlite3* db) {
  throw base::Error(std::string("cannot load the tables: ") + sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const std::string& sql) {
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) SqliteFailed(db);
}

void LoadTable(const File& file, sqlite3* db, const Table& table) {
  std::string create = "CREATE TABLE " + QuoteName(table.name) + " (";
  std::string insert = "INSERT INTO " + QuoteName(table.name) + " VALUES (";
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    if (c) {
      create += ", ";
      insert += ", ";
    }
    create += QuoteName(table.columns[c].name) + " " + SqliteType(table.columns[c].type);
    insert += "?";
  }
  Exec(db, create + ")");
  if (table.columns.empty()) return;
  sqlite3_stmt* raw = nullptr;
  // The statement is prepared once per table and reused for every row.
  if (sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &raw, nullptr) != SQLITE_OK) SqliteFailed(db);
  const std::unique_ptr<sqlite3_stmt, StatementCloser> statement(raw);
  file.ReadRows(table, [&](std::span<const Cell> cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const Cell& cell = cells[c];
      // SQLite parameters are numbered from 1.
      const int at = int(c) + 1;
      switch (cell.kind) {
        case CellKind::kNull:
          sqlite3_bind_null(raw, at);
          break;
        case CellKind::kInteger:
          sqlite3_bind_int64(raw, at, cell.integer);
          break;
        case CellKind::kReal:
          sqlite3_bind_double(raw, at, cell.real);
          break;
        case CellKind::kText:
        case CellKind::kDate:
          // SQLITE_STATIC works because the cells stay unchanged until sqlite3_step below has run.
          // Date cells are stored as their formatted text.
          sqlite3_bind_text(raw, at, cell.bytes.data(), int(cell.bytes.size()), SQLITE_STATIC);
          break;
        case CellKind::kBlob:
          sqlite3_bind_blob(raw, at, cell.bytes.data(), int(cell.bytes.size()), SQLITE_STATIC);
          break;
      }
    }
    if (sqlite3_step(raw) != SQLITE_DONE) SqliteFailed(db);
    // Reset readies the statement for the next row. All parameters are bound again there, so no
    // stale value carries over.
    sqlite3_reset(raw);
  });
}

}  // namespace

void LoadTables(const File& file, sqlite3* db, std::span<const RequiredTable> required) {
  const std::vector<Table> tables = file.Tables();
  std::vector<const Table*> chosen;
  if (required.empty()) {
    for (const auto& table : tables) chosen.push_back(&table);
  } else {
    for (const auto& want : required) {
      const Table* found = nullptr;
      for (const auto& table : tables)
        if (base::EqualsIgnoringAsciiCase(table.name, want.name)) found = &table;
      if (!found) throw base::Error("the table '" + want.name + "' is missing");
      for (const auto& column : want.columns) {
        bool has = false;
        for (const auto& c : found->columns) has = has || base::EqualsIgnoringAsciiCase(c.name, column);
        if (!has) throw base::Error("the table '" + want.name + "' has no column '" + column + "'");
      }
      chosen.push_back(found);
    }
  }
  // The checks above throw before BEGIN, so a missing table or column leaves the database
  // untouched.
  Exec(db, "BEGIN");
  try {
    for (const Table* table : chosen) LoadTable(file, db, *table);
    Exec(db, "COMMIT");
  } catch (...) {
    // The rollback's own result is ignored, so the error that is rethrown is the original one.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

}  // namespace data::jet
