#pragma once
// The connection to a catalogue database. It reads the data source out of an OLE DB style
// connection string ("Provider=...;Data Source=FILE;..."), opens that SQLite file read-only with
// SQLite's normal locking (others may edit the file meanwhile; each query sees one consistent
// state of it, and nothing is written to the file or beside it) and registers the Russian
// collation before any query runs.
//
// A file of the legacy desktop-database format (Jet 3 or Jet 4, known by its signature) is read
// at connect time into an in-memory SQLite database, so the queries above see one kind of
// catalogue either way. A SQLite file in WAL journal mode is refused: a reader of such a file
// must create or change the files beside it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/jet_import.h"
#include "platform/data/russian_collation.h"

struct sqlite3;
struct sqlite3_stmt;

namespace data {

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void SetConnectionString(std::string text);
  const std::string& ConnectionString() const { return connection_string_; }

  // The tables (and their columns) a legacy file must have; only these are loaded from it. With
  // none named, every user table of a legacy file is loaded. SQLite files are not checked.
  void SetLegacyTables(std::vector<jet::RequiredTable> tables) { legacy_tables_ = std::move(tables); }

  // Connects. A missing, unreadable or damaged file, or one that is not a database, throws
  // base::Error "Cannot open database 'FILE': MESSAGE" with SQLite's message or the legacy
  // reader's.
  void Open();
  void Close();
  bool Connected() const { return db_ != nullptr; }

  // For the datasets of this layer.
  sqlite3* Handle() const { return db_; }

  // What was read when the connected file is of the legacy format.
  struct LegacySource {
    std::string format;  // "Jet 3" or "Jet 4"
    int code_page = 0;           // that text of the older format was read through
    int declared_code_page = 0;  // that the file names (0: none)
    bool code_page_declared = true;  // the one used is the one the file names
  };
  const std::optional<LegacySource>& Legacy() const { return legacy_; }

  // The value of "Data Source" in a connection string. Pairs are separated by ";", but a ";"
  // followed by something that is not a known key belongs to the value, so folder names with ";"
  // survive; a value may also be written in double quotes.
  static std::string DataSourceOf(std::string_view connection_string);

 private:
  void OpenSqlite(const std::string& path);
  void OpenLegacy(const std::string& path);

  std::string connection_string_;
  std::vector<jet::RequiredTable> legacy_tables_;
  std::optional<LegacySource> legacy_;
  sqlite3* db_ = nullptr;
};

// The SQLite URI that opens `path` read-only (with normal locking).
std::string ReadOnlyUri(std::string_view path);

}  // namespace data
