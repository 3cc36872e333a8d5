#pragma once
// Loads tables of a legacy desktop-database file into a SQLite database, so that everything
// above the data layer sees one kind of catalogue. Column types become plain SQLite ones:
// integers and yes/no INTEGER, currency and floating point REAL, date/time DATETIME holding
// "yyyy-mm-dd" texts (with the time when it is not midnight), text and memo TEXT (UTF-8), the
// rest BLOB. Rows keep the order in which the file stores them.
#include <span>
#include <string>
#include <vector>

#include "platform/data/jet_file.h"

struct sqlite3;

namespace data::jet {

// A table that must be there, with the columns that must be there (the file may hold more).
struct RequiredTable {
  std::string name;
  std::vector<std::string> columns;
};

// Creates and fills the tables in `db`: the required ones when any are named, else every user
// table. Names are matched ignoring ASCII letter case, as the legacy engine does. Throws
// base::Error "the table 'x' is missing" or "the table 'x' has no column 'y'", or the reader's
// error for a damaged file.
void LoadTables(const File& file, sqlite3* db, std::span<const RequiredTable> required);

}  // namespace data::jet
