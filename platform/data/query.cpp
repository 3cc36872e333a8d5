/*
 * Runs a query once and copies every row into a row-major cell store. The cursor, fields, record
 * count and filter then all read that store. Open calls Fetch, which prepares, binds, names the
 * columns and steps through the rows. If filtering is on, Open then calls ApplyFilter and finally
 * First. While filtering is on, visible_ maps cursor positions to stored rows. The filter reads
 * case-folded column texts, which FoldedText builds lazily into folded_. Errors go through Fail,
 * which puts the query's name in front.
 */
#include "platform/data/query.h"

#include <sqlite3.h>

#include <unordered_map>

#include "platform/base/case_fold.h"
#include "platform/base/error.h"
#include "platform/data/collated_order.h"

namespace data {
namespace {

// A null declared type (an expression column) is not a date. Otherwise any declared type
// containing DATE or TIME, in any ASCII case, counts, such as "datetime".
bool IsDateType(const char* declared) {
  if (!declared) return false;
  const std::string upper = base::AsciiUpper(declared);
  return upper.find("DATE") != std::string::npos || upper.find("TIME") != std::string::npos;
}

struct StatementCloser {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

constexpr char kClosedDataset[] = "Cannot perform this operation on a closed dataset";

}  // namespace

Query::Query(std::string name, Connection& connection) : name_(std::move(name)), connection_(connection) {}

Query::~Query() = default;

std::string Query::JoinLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const auto line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

void Query::Fail(const std::string& message) const { throw base::Error(name_ + ": " + message); }

void Query::RequireActive() const {
  if (!active_) Fail(kClosedDataset);
}

// A name that is already declared (ASCII case ignored) only gets the new value, so each name has
// one entry.
void Query::DeclareParameter(std::string name, Value default_value) {
  for (auto& p : parameters_) {
    if (base::EqualsIgnoringAsciiCase(p.name, name)) {
      p.value = std::move(default_value);
      return;
    }
  }
  parameters_.push_back(Parameter{std::move(name), std::move(default_value)});
}

Value& Query::ParamByName(std::string_view name) {
  for (auto& p : parameters_)
    if (base::EqualsIgnoringAsciiCase(p.name, name)) return p.value;
  Fail("Parameter '" + std::string(name) + "' not found");
}

// SQLite numbers parameters from 1. The ':', '@' or '$' in front is dropped, so ":town" looks up
// "town". A nameless "?" looks up the empty name.
void Query::BindParameters(sqlite3_stmt* statement) {
  const int count = sqlite3_bind_parameter_count(statement);
  for (int i = 1; i <= count; ++i) {
    const char* raw = sqlite3_bind_parameter_name(statement, i);
    std::string_view name = raw ? raw : "";
    if (!name.empty() && (name[0] == ':' || name[0] == '@' || name[0] == '$')) name.remove_prefix(1);
    const Parameter* parameter = nullptr;
    for (const auto& p : parameters_)
      if (base::EqualsIgnoringAsciiCase(p.name, name)) parameter = &p;
    if (!parameter) Fail("Parameter '" + std::string(name) + "' not found");
    const Value& v = parameter->value;
    switch (v.kind()) {
      case ValueKind::kNull:
        sqlite3_bind_null(statement, i);
        break;
      case ValueKind::kText:
        sqlite3_bind_text(statement, i, v.text().data(), int(v.text().size()), SQLITE_TRANSIENT);
        break;
      case ValueKind::kInteger:
        sqlite3_bind_int64(statement, i, v.integer());
        break;
      case ValueKind::kDate: {
        char iso[16];
        // Dates are bound as yyyy-mm-dd text, the same form that Fetch turns back into dates for
        // date-typed columns.
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", v.date().year, v.date().month, v.date().day);
        sqlite3_bind_text(statement, i, iso, -1, SQLITE_TRANSIENT);
        break;
      }
    }
  }
}

// Fetch runs before active_ is set, so a failing query leaves the dataset closed. A failing filter
// switches filtering off and rethrows, with the query left open.
void Query::Open() {
  if (active_) return;
  if (!connection_.Connected()) Fail("Connection is not open");
  Fetch();
  active_ = true;
  current_ = 0;
  eof_ = row_count_ == 0;
  if (filtered_) {
    try {
      ApplyFilter();
    } catch (...) {
      filtered_ = false;
      throw;
    }
  }
  First();
}

void Query::Fetch() {
  sqlite3* db = connection_.Handle();
  sqlite3_stmt* raw = nullptr;
  // Only the outermost ORDER BY is rewritten to sort texts in the Russian order; the rest of the
  // text reaches SQLite unchanged.
  const std::string sql = WithCollatedOrder(sql_, kRussianCollationName);
  if (sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &raw, nullptr) != SQLITE_OK) {
    // The statement is finalized here because the unique_ptr does not own it yet.
    sqlite3_finalize(raw);
    Fail(sqlite3_errmsg(db));
  }
  // Prepare can succeed without a statement, for example when the text holds only spaces or
  // comments.
  if (!raw) Fail("The query text is empty");
  // From here on the statement is finalized on every exit, including each throw from Fail.
  std::unique_ptr<sqlite3_stmt, StatementCloser> statement(raw);
  BindParameters(raw);

  // Columns: a name that two columns share is qualified with the table, as the result names it.
  const int column_count = sqlite3_column_count(raw);
  std::vector<Column> columns{std::size_t(column_count)};
  for (int c = 0; c < column_count; ++c) {
    const char* name = sqlite3_column_name(raw, c);
    const char* table = sqlite3_column_table_name(raw, c);
    columns[c].base = name ? name : "";
    columns[c].table = table ? table : "";
    columns[c].name = columns[c].base;
    columns[c].is_date = IsDateType(sqlite3_column_decltype(raw, c));
  }
  // Say two columns are both "nam", from tables mun and uz. They become "mun.nam" and "uz.nam". A
  // shared name whose table is unknown stays bare.
  for (int c = 0; c < column_count; ++c) {
    bool shared = false;
    for (int other = 0; other < column_count; ++other)
      if (other != c && base::EqualsIgnoringAsciiCase(columns[other].base, columns[c].base)) shared = true;
    if (shared && !columns[c].table.empty()) columns[c].name = columns[c].table + "." + columns[c].base;
  }

  std::vector<int> exposed;
  if (field_names_.empty()) {
    for (int c = 0; c < column_count; ++c) exposed.push_back(c);
  } else {
    // ColumnIndex must see this result's column names before they are committed below.
    columns_ = columns;  // ColumnIndex looks here
    for (const auto& field : field_names_) {
      const auto index = ColumnIndex(field);
      if (!index) Fail("Field '" + field + "' not found");
      exposed.push_back(*index);
    }
  }

  cells_.Clear();
  // There is one tracker per column, so equal texts share a copy only within a column.
  std::vector<RepeatedTexts> repeated(static_cast<std::size_t>(column_count));
  std::size_t rows = 0;
  for (;;) {
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) break;
    // Any step result other than a row or the end throws SQLite's message and drops the cells read
    // so far.
    if (rc != SQLITE_ROW) {
      cells_.Clear();
      Fail(sqlite3_errmsg(db));
    }
    ++rows;
    for (int c = 0; c < column_count; ++c) {
      // One look-up of the column's value per cell, then plain reads of it: the statement is used
      // on this thread only, as the connection promises SQLite.
      sqlite3_value* value = sqlite3_column_value(raw, c);
      Cell cell;
      switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
          break;
        case SQLITE_INTEGER:
          cell.kind = ValueKind::kInteger;
          cell.number = sqlite3_value_int64(value);
          break;
        case SQLITE_BLOB: {
          const void* bytes = sqlite3_value_blob(value);
          const std::size_t length = std::size_t(sqlite3_value_bytes(value));
          cell = cells_.TextCell(std::string_view(static_cast<const char*>(bytes), length), repeated[std::size_t(c)]);
          break;
        }
        default: {  // text, and a floating-point value in its text form
          const unsigned char* text = sqlite3_value_text(value);
          const int length = sqlite3_value_bytes(value);
          const std::string_view view(reinterpret_cast<const char*>(text), std::size_t(length));
          // Only date-typed columns are tried as dates; text that does not parse stays text.
          if (columns[c].is_date) {
            if (const auto date = ParseIsoDate(view)) {
              cell.kind = ValueKind::kDate;
              // The date packs into one integer as yyyymmdd, and CellValue unpacks it with /10000,
              // /100%100 and %100.
              cell.number = std::int64_t(date->year) * 10000 + date->month * 100 + date->day;
              break;
            }
          }
          cell = cells_.TextCell(view, repeated[std::size_t(c)]);
          break;
        }
      }
      cells_.Add(cell);
    }
  }
  // The new columns, fields and row count are committed only once every row has been read.
  columns_ = std::move(columns);
  exposed_ = std::move(exposed);
  row_count_ = rows;
  // Read only after the last row, since a tracker may give up part-way through a column.
  shares_equal_texts_.assign(columns_.size(), false);
  for (std::size_t c = 0; c < columns_.size(); ++c) shares_equal_texts_[c] = repeated[c].SharesEqualTexts();
  // One empty slot per column. FoldedText fills a slot when the filter first reads that column.
  folded_.clear();
  folded_.resize(columns_.size());
}

// The filter text and filtered_ survive Close, so the next Open applies the filter again.
void Query::Close() {
  active_ = false;
  cells_.Clear();
  row_count_ = 0;
  visible_.clear();
  folded_.clear();
  current_ = 0;
  eof_ = true;
}

void Query::First() {
  RequireActive();
  current_ = 0;
  eof_ = VisibleCount() == 0;
}

void Query::Next() {
  RequireActive();
  if (eof_) return;
  // The last call leaves current_ on the last row and only sets eof_, so the fields still read
  // that row.
  if (current_ + 1 < VisibleCount()) {
    ++current_;
  } else {
    eof_ = true;  // stays on the last row, as a dataset does
  }
}

bool Query::Eof() const {
  RequireActive();
  return eof_;
}

int Query::RecordCount() const {
  RequireActive();
  return int(VisibleCount());
}

int Query::RecNo() const {
  RequireActive();
  return VisibleCount() == 0 ? 0 : int(current_) + 1;
}

// An exact match on the exposed name comes first. Then "table.column" is also accepted for an
// unqualified column, so "mun.nam" finds a lone "nam" from mun.
std::optional<int> Query::ColumnIndex(std::string_view name) const {
  for (std::size_t c = 0; c < columns_.size(); ++c)
    if (base::EqualsIgnoringAsciiCase(columns_[c].name, name)) return int(c);
  // "table.column" also finds a column whose name needed no qualification.
  const std::size_t dot = name.find('.');
  if (dot != std::string_view::npos) {
    for (std::size_t c = 0; c < columns_.size(); ++c)
      if (base::EqualsIgnoringAsciiCase(columns_[c].table, name.substr(0, dot)) &&
          base::EqualsIgnoringAsciiCase(columns_[c].base, name.substr(dot + 1)))
        return int(c);
  }
  return std::nullopt;
}

int Query::FieldCount() const {
  RequireActive();
  return int(exposed_.size());
}

int Query::ExposedColumn(int field_index) const {
  RequireActive();
  if (field_index < 0 || std::size_t(field_index) >= exposed_.size()) Fail("Field index out of range");
  return exposed_[std::size_t(field_index)];
}

const std::string& Query::FieldName(int index) const { return columns_[std::size_t(ExposedColumn(index))].name; }

Value Query::CellValue(std::size_t row, int column) const {
  // Cells are row-major: with 3 columns, row 2 column 1 is cell 2*3+1 = 7.
  const Cell& cell = cells_[row * columns_.size() + std::size_t(column)];
  switch (cell.kind) {
    case ValueKind::kNull:
      return {};
    case ValueKind::kText:
      return Value::Text(std::string(cell.Text()));
    case ValueKind::kInteger:
      return Value::Integer(cell.number);
    case ValueKind::kDate:
      return Value::FromDate(Date{int(cell.number / 10000), int(cell.number / 100 % 100), int(cell.number % 100)});
  }
  return {};
}

Value Query::Fields(int index) const {
  const int column = ExposedColumn(index);
  // The index is checked before the emptiness test, so a bad index throws even when no row is
  // visible.
  if (VisibleCount() == 0) return {};
  return CellValue(CurrentRow(), column);
}

// Only exposed fields are searched, by their shown name, and there is no "table.column" fallback.
// A column left out of the field list is not found here, although the filter can use it.
Value Query::FieldByName(std::string_view name) const {
  RequireActive();
  for (std::size_t f = 0; f < exposed_.size(); ++f) {
    const int column = exposed_[f];
    if (base::EqualsIgnoringAsciiCase(columns_[std::size_t(column)].name, name)) {
      if (VisibleCount() == 0) return {};
      return CellValue(CurrentRow(), column);
    }
  }
  Fail("Field '" + std::string(name) + "' not found");
}

// Switching off and on again reuses SetFiltered. On a closed query this only checks the new text.
void Query::SetFilter(std::string text) {
  filter_text_ = std::move(text);
  if (filtered_) {
    filtered_ = false;
    SetFiltered(true);
  }
}

void Query::SetFiltered(bool on) {
  if (!on) {
    filtered_ = false;
    visible_.clear();
    if (active_) First();
    return;
  }
  // While closed, the text is only parsed to reject bad syntax; the rows are filtered at Open.
  // Blank text needs no parse.
  if (!active_) {
    try {
      // A malformed text is refused even before opening.
      if (filter_text_.find_first_not_of(" \t\r\n") != std::string::npos) RecordFilter::Parse(filter_text_);
    } catch (const base::Error& e) {
      // Parse errors are thrown again with the query's name in front.
      Fail(e.what());
    }
    filtered_ = true;
    return;
  }
  // ApplyFilter runs before filtered_ is set, so if it throws, filtered_ and visible_ keep their
  // earlier values.
  ApplyFilter();
  filtered_ = true;
  First();
}

// The first call for a column creates its folded store. When equal texts are not shared, space is
// reserved for the column's total text bytes plus an eighth (800 bytes reserve 900). Each row is
// folded at most once until the next fetch or close. Non-text cells are folded from their text
// form.
std::string_view Query::FoldedText(std::size_t row, int column) const {
  auto& slot = folded_[std::size_t(column)];
  if (!slot) {
    const bool shares_equal_texts = shares_equal_texts_[std::size_t(column)];
    std::size_t expected_bytes = 0;
    if (!shares_equal_texts) {
      for (std::size_t r = 0; r < row_count_; ++r) expected_bytes += cells_[r * columns_.size() + std::size_t(column)].length;
      expected_bytes += expected_bytes / 8;  // room for texts that fold longer
    }
    slot = std::make_unique<FoldedColumn>(row_count_, shares_equal_texts, expected_bytes);
  }
  if (slot->Has(row)) return slot->Text(row);
  const Cell& cell = cells_[row * columns_.size() + std::size_t(column)];
  if (cell.kind == ValueKind::kText) return slot->Fold(row, cell.Text(), true);
  return slot->Fold(row, CellValue(row, column).AsText(), false);
}

// Works out the visible rows into visible_; on error leaves visible_ as it was and throws.
void Query::ApplyFilter() {
  // An empty filter text admits every row, as filtering with no filter set does.
  if (filter_text_.find_first_not_of(" \t\r\n") == std::string::npos) {
    std::vector<std::uint32_t> all(row_count_);
    for (std::size_t row = 0; row < row_count_; ++row) all[row] = std::uint32_t(row);
    visible_ = std::move(all);
    return;
  }
  RecordFilter filter;
  try {
    filter = RecordFilter::Parse(filter_text_);
  } catch (const base::Error& e) {
    Fail(e.what());
  }
  // The resolved column, the pattern and the sharing flag, fixed once per term so the row loop
  // does not look them up again.
  struct BoundTerm {
    std::size_t column;
    const LikePattern* matcher;
    bool shares_equal_texts;
    // The outcome per stored copy of a text, for a column that keeps equal texts once.
    std::unordered_map<const char*, bool> by_stored_copy;
  };
  std::vector<BoundTerm> terms;
  for (const auto& term : filter.Terms()) {
    const auto column = ColumnIndex(term.column);
    if (!column) Fail("Invalid filter: unknown column '" + term.column + "'");
    const std::size_t index = std::size_t(*column);
    // The matcher points into filter, which outlives every use of terms in this function.
    terms.push_back(BoundTerm{index, &term.matcher, shares_equal_texts_[index], {}});
  }
  const std::size_t column_count = columns_.size();
  const auto holds = [&](BoundTerm& term, std::size_t row) {
    const Cell& cell = cells_[row * column_count + term.column];
    if (cell.kind == ValueKind::kNull) return false;  // a null matches no pattern
    // Non-text cells, and columns without shared copies, are matched on every row.
    if (cell.kind != ValueKind::kText || !term.shares_equal_texts)
      return term.matcher->MatchesFolded(FoldedText(row, int(term.column)));
    // The cache is keyed by the address of the stored copy. A sharing column keeps one copy per
    // distinct text, so each distinct text is matched once: 10,000 rows of 30 districts cost 30
    // matches.
    const auto [slot, fresh] = term.by_stored_copy.try_emplace(cell.text, false);
    if (fresh) slot->second = term.matcher->MatchesFolded(FoldedText(row, int(term.column)));
    return slot->second;
  };
  std::vector<std::uint32_t> visible;
  for (std::size_t row = 0; row < row_count_; ++row) {
    bool admitted = true;
    for (auto& term : terms) {
      // The later terms need not look at a rejected row.
      if (!holds(term, row)) {
        admitted = false;
        break;
      }
    }
    if (admitted) visible.push_back(std::uint32_t(row));
  }
  // The rows were visited in order, so visible_ is ascending. It is replaced only here, after
  // every step that could throw.
  visible_ = std::move(visible);
}

}  // namespace data
