/*
 * Builds a catalogue database in an in-memory SQLite connection and then copies it to the target
 * file. Writer owns the connection and turns every SQLite failure into base::Error. WriteCatalogue
 * creates the schema and inserts districts, organisations and photographs inside one transaction,
 * with one prepared statement per table. Only after that does it remove the old file and write the
 * new one with VACUUM INTO.
 */
#include "tools/catalogue/catalogue_writer.h"

#include <sqlite3.h>

#include <cstdio>
#include <memory>

#include "platform/base/error.h"

namespace catalogue_tool {

// foto.id is an INTEGER PRIMARY KEY that SQLite assigns, so photographs keep their insertion
// order, which the reader recovers through rowid.
const char kCatalogueSchema[] = R"SQL(
CREATE TABLE mun (
  id INTEGER PRIMARY KEY,
  nam VARCHAR(255) NOT NULL
);
CREATE TABLE uz (
  id INTEGER PRIMARY KEY,
  id_mun INTEGER NOT NULL,
  nam VARCHAR(255) NOT NULL,
  nam1 TEXT,
  addr TEXT,
  dat_o DATE,
  phone TEXT,
  vid TEXT,
  razd TEXT
);
CREATE TABLE foto (
  id INTEGER PRIMARY KEY,
  id_uz INTEGER NOT NULL,
  foto TEXT
);
CREATE INDEX foto_id_uz ON foto (id_uz);
CREATE INDEX mun_nam ON mun (nam);
CREATE INDEX uz_nam ON uz (nam, vid, id_mun);
)SQL";

namespace {

struct DbCloser {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

class Writer {
 public:
  Writer() {
    sqlite3* db = nullptr;
    // sqlite3_open may return a handle even when it fails, so the handle is closed before
    // throwing.
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
      sqlite3_close(db);
      throw base::Error("Cannot create an in-memory database");
    }
    db_.reset(db);
  }

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : sqlite3_errmsg(db_.get());
      // The message is copied into a std::string before sqlite3_free releases it.
      sqlite3_free(error);
      throw base::Error("Cannot write the catalogue: " + message);
    }
  }

  Statement Prepare(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &s, nullptr) != SQLITE_OK) Fail();
    return Statement(s);
  }

  void Step(sqlite3_stmt* s) {
    // Each insert must finish in a single step; reset and clear_bindings then ready the statement
    // for the next row with no value left over from this one.
    if (sqlite3_step(s) != SQLITE_DONE) Fail();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

  [[noreturn]] void Fail() { throw base::Error(std::string("Cannot write the catalogue: ") + sqlite3_errmsg(db_.get())); }

  sqlite3* db() { return db_.get(); }

 private:
  // Statements must be finalized before this closes the connection; the block scopes in
  // WriteCatalogue, and the vacuum statement being declared after the writer, ensure that.
  std::unique_ptr<sqlite3, DbCloser> db_;
};

void BindText(sqlite3_stmt* s, int index, const std::optional<std::string>& text) {
  if (text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string such as the formatted
    // date may be destroyed right after the call.
    sqlite3_bind_text(s, index, text->data(), int(text->size()), SQLITE_TRANSIENT);
  } else {
    sqlite3_bind_null(s, index);
  }
}

}  // namespace

void WriteCatalogue(const std::filesystem::path& file, const Catalogue& catalogue) {
  Writer writer;
  // Set before the schema is created, while the empty database can still take a new page size.
  writer.Exec("PRAGMA page_size = 4096");
  writer.Exec(kCatalogueSchema);
  // One transaction covers all rows; a failed insert, such as a duplicate id, throws before COMMIT
  // and before the existing file is touched.
  writer.Exec("BEGIN");
  {
    auto insert = writer.Prepare("INSERT INTO mun (id, nam) VALUES (?, ?)");
    for (const auto& d : catalogue.districts) {
      sqlite3_bind_int64(insert.get(), 1, d.id);
      BindText(insert.get(), 2, d.name);
      writer.Step(insert.get());
    }
  }
  {
    auto insert = writer.Prepare(
        "INSERT INTO uz (id, id_mun, nam, nam1, addr, dat_o, phone, vid, razd) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const auto& o : catalogue.organisations) {
      sqlite3_bind_int64(insert.get(), 1, o.id);
      sqlite3_bind_int64(insert.get(), 2, o.district_id);
      BindText(insert.get(), 3, o.name);
      BindText(insert.get(), 4, o.title);
      BindText(insert.get(), 5, o.address);
      if (o.opened) {
        char iso[16];
        // For example year 1975, month 9 and day 1 give "1975-09-01".
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", o.opened->year, o.opened->month, o.opened->day);
        BindText(insert.get(), 6, std::string(iso));
      } else {
        sqlite3_bind_null(insert.get(), 6);
      }
      BindText(insert.get(), 7, o.phone);
      BindText(insert.get(), 8, o.type);
      BindText(insert.get(), 9, o.sections);
      writer.Step(insert.get());
    }
  }
  {
    auto insert = writer.Prepare("INSERT INTO foto (id_uz, foto) VALUES (?, ?)");
    for (const auto& p : catalogue.photos) {
      sqlite3_bind_int64(insert.get(), 1, p.organisation_id);
      BindText(insert.get(), 2, p.file);
      writer.Step(insert.get());
    }
  }
  writer.Exec("COMMIT");

  std::error_code ignored;
  // VACUUM INTO does not write over an existing database, so the old file is removed first; a
  // missing file is not an error.
  std::filesystem::remove(file, ignored);
  // Copying the whole database in one step means the same rows always give the same bytes.
  auto vacuum = writer.Prepare("VACUUM INTO ?");
  const std::string target = file.string();
  sqlite3_bind_text(vacuum.get(), 1, target.data(), int(target.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(vacuum.get()) != SQLITE_DONE)
    throw base::Error("Cannot write '" + target + "': " + sqlite3_errmsg(writer.db()));
}

}  // namespace catalogue_tool
