#pragma once
// The connection to a catalogue database. It reads the data source out of an OLE DB style
// connection string ("Provider=...;Data Source=FILE;..."), opens that SQLite file strictly
// read-only (immutable: no lock, no journal, nothing is ever written, other programs may hold the
// file at the same time) and registers the Russian collation before any query runs.
#include <memory>
#include <string>
#include <string_view>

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

  // Connects. A missing, unreadable or damaged file, or one that is not a database, throws
  // base::Error "Cannot open database 'FILE': MESSAGE" with SQLite's message.
  void Open();
  void Close();
  bool Connected() const { return db_ != nullptr; }

  // For the datasets of this layer.
  sqlite3* Handle() const { return db_; }

  // The value of "Data Source" in a connection string. Pairs are separated by ";", but a ";"
  // followed by something that is not a known key belongs to the value, so folder names with ";"
  // survive; a value may also be written in double quotes.
  static std::string DataSourceOf(std::string_view connection_string);

 private:
  std::string connection_string_;
  sqlite3* db_ = nullptr;
};

// The SQLite URI that opens `path` read-only and immutable.
std::string ReadOnlyUri(std::string_view path);

}  // namespace data
