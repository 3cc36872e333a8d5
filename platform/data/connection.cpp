#include "platform/data/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"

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
    if (base::EqualsIgnoringAsciiCase(key, known)) return true;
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
    if (eq == std::string_view::npos || !base::EqualsIgnoringAsciiCase(Trim(pair.substr(0, eq)), "data source"))
      continue;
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
  uri += "?mode=ro";
  return uri;
}

Connection::Connection() = default;

Connection::~Connection() { Close(); }

void Connection::SetConnectionString(std::string text) { connection_string_ = std::move(text); }

namespace {

// The first bytes of a file, fewer when it is shorter; empty when it cannot be read (SQLite then
// gives the reason).
std::vector<std::uint8_t> FileStart(const std::string& path, std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return {};
  bytes.resize(std::fread(bytes.data(), 1, count, file));
  std::fclose(file);
  return bytes;
}

std::vector<std::uint8_t> WholeFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) ThrowOpenError(path, std::strerror(errno));
  std::vector<std::uint8_t> bytes;
  std::error_code size_error;
  const auto size = std::filesystem::file_size(path, size_error);
  if (!size_error) bytes.reserve(std::size_t(size));
  // Read in large pieces until the end, whatever the size said: the file may be growing.
  std::size_t used = 0;
  for (;;) {
    bytes.resize(used + std::max<std::size_t>(bytes.capacity() - used, std::size_t(1) << 16));
    const std::size_t n = std::fread(bytes.data() + used, 1, bytes.size() - used, file);
    used += n;
    if (n == 0) break;
  }
  bytes.resize(used);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) ThrowOpenError(path, "the file cannot be read");
  return bytes;
}

constexpr int kBusyTimeoutMs = 5000;

bool IsNewerAccessFile(std::span<const std::uint8_t> header) {
  static constexpr char kMagic[] = "Standard ACE DB";  // with its NUL, 16 bytes at offset 4
  return header.size() >= 20 && std::memcmp(header.data() + 4, kMagic, 16) == 0;
}

bool IsSqliteInWalMode(std::span<const std::uint8_t> header) {
  static constexpr char kMagic[] = "SQLite format 3";  // with its NUL, 16 bytes
  return header.size() >= 20 && std::memcmp(header.data(), kMagic, 16) == 0 && (header[18] == 2 || header[19] == 2);
}

}  // namespace

void Connection::Open() {
  if (db_) return;
  const std::string path = DataSourceOf(connection_string_);
  if (path.empty()) ThrowOpenError(path, "the connection string names no data source");
  const std::vector<std::uint8_t> start = FileStart(path, 100);
  if (jet::File::HasSignature(start)) {
    OpenLegacy(path);
  } else if (IsNewerAccessFile(start)) {
    ThrowOpenError(path,
                   "a database of a later format (Access 2007 or newer, .accdb), which is not read; save it in the "
                   "Access 2000 format (.mdb)");
  } else if (IsSqliteInWalMode(start)) {
    ThrowOpenError(path,
                   "the database is in WAL journal mode, which cannot be read without writing files beside it; "
                   "switch it back with PRAGMA journal_mode=DELETE");
  } else {
    OpenSqlite(path);
  }
}

void Connection::OpenLegacy(const std::string& path) {
  const RussianCollation& collation = RussianCollation::Shared();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ThrowOpenError(path, "cannot create an in-memory database");
  }
  try {
    RegisterRussianCollation(db, collation);
    const jet::File file(WholeFile(path));
    jet::LoadTables(file, db, legacy_tables_);
    LegacySource source;
    source.format = file.version() == jet::Version::kJet3 ? "Jet 3" : "Jet 4";
    source.code_page = file.code_page();
    source.declared_code_page = file.declared_code_page();
    source.code_page_declared = file.declared_code_page() == file.code_page();
    legacy_ = source;
  } catch (const base::Error& e) {
    sqlite3_close(db);
    const std::string message = e.what();
    // Errors of this layer already name the file.
    if (message.rfind("Cannot open database", 0) == 0) throw;
    ThrowOpenError(path, message);
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  db_ = db;
}

void Connection::OpenSqlite(const std::string& path) {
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
  // Pages are read through a memory map instead of a system call each; SQLite still checks the
  // file's change counter at every read transaction, so edits made by others are seen.
  sqlite3_exec(db, "PRAGMA mmap_size = 1073741824", nullptr, nullptr, nullptr);
  // An editor committing holds the file for a moment; a query waits for it rather than failing.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  db_ = db;
}

void Connection::Close() {
  legacy_.reset();
  if (!db_) return;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace data
