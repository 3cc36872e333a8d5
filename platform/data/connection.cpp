#include "platform/data/connection.h"

#include <sqlite3.h>

#include <array>
#include <vector>

#include "platform/base/error.h"
#include "platform/data/case_fold.h"

namespace data {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Keys of OLE DB connection strings, the ones a pair can start with.
constexpr std::array<std::string_view, 12> kKnownKeys = {
    "provider",        "password", "data source",          "persist security info", "user id",
    "mode",            "extended properties", "jet oledb:database password", "jet oledb:engine type",
    "initial catalog", "location", "jet oledb:system database"};

bool StartsWithKnownKey(std::string_view rest) {
  const std::size_t eq = rest.find('=');
  if (eq == std::string_view::npos) return false;
  const std::string_view key = Trim(rest.substr(0, eq));
  for (const auto known : kKnownKeys)
    if (EqualsIgnoringAsciiCase(key, known)) return true;
  return false;
}

[[noreturn]] void ThrowOpenError(std::string_view path, std::string_view message) {
  throw base::Error("Cannot open database '" + std::string(path) + "': " + std::string(message));
}

}  // namespace

std::string Connection::DataSourceOf(std::string_view text) {
  // Split into pairs at the ";" that start a known key (or end the text).
  std::vector<std::string_view> pairs;
  std::size_t start = 0;
  bool in_quotes = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') in_quotes = !in_quotes;
    if (text[i] == ';' && !in_quotes && (i + 1 == text.size() || StartsWithKnownKey(text.substr(i + 1)))) {
      pairs.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  pairs.push_back(text.substr(start));
  for (const auto pair : pairs) {
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos || !EqualsIgnoringAsciiCase(Trim(pair.substr(0, eq)), "data source")) continue;
    std::string_view value = Trim(pair.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
  }
  return {};
}

std::string ReadOnlyUri(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const unsigned char u = static_cast<unsigned char>(c);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[u >> 4];
      uri += kHex[u & 15];
    }
  }
  uri += "?mode=ro&immutable=1";
  return uri;
}

Connection::Connection() = default;

Connection::~Connection() { Close(); }

void Connection::SetConnectionString(std::string text) { connection_string_ = std::move(text); }

void Connection::Open() {
  if (db_) return;
  const std::string path = DataSourceOf(connection_string_);
  if (path.empty()) ThrowOpenError(path, "the connection string names no data source");
  const RussianCollation& collation = RussianCollation::Shared();

  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(ReadOnlyUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    ThrowOpenError(path, message);
  }
  try {
    RegisterRussianCollation(db, collation);
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  // SQLite reads the file lazily; reading the schema now turns a file that is not a database into
  // an error of the connect step rather than of the first query.
  char* error = nullptr;
  if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : sqlite3_errmsg(db);
    sqlite3_free(error);
    sqlite3_close(db);
    ThrowOpenError(path, message);
  }
  // The file never changes under an immutable connection, so it can be read through a memory
  // map instead of a system call per page.
  sqlite3_exec(db, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
  db_ = db;
}

void Connection::Close() {
  if (!db_) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace data
