#pragma once
// A query over a Connection and the static cursor over its result. Opening runs the query once
// and keeps every row; the cursor, the record count, the positions and the record filter then
// work on those rows without running the query again.
//
// Query texts are handed to SQLite as they are (it accepts the texts the catalogue uses:
// bracketed names, INNER JOIN, named parameters ":name", lines joined by CR LF), except that the
// outermost ORDER BY sorts texts in the Russian order (see collated_order.h), as the desktop
// database sorted them. What else differs from the desktop-database dialect is handled here: a column whose name is shared by two
// selected columns is named "table.column" (so "mun.nam" and "uz.nam"), and a column declared
// DATE or DATETIME gives date values for texts of the form yyyy-mm-dd.
//
// Errors are base::Error with the query's name in front: "NAME: MESSAGE".
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/folded_column.h"
#include "platform/data/record_filter.h"
#include "platform/data/row_store.h"
#include "platform/data/value.h"

namespace data {

// Both kinds keep every row; the forward-only kind is named for what its user promises, not
// for what it saves.
enum class CursorType { kForwardOnly, kStatic };

class Query {
 public:
  Query(std::string name, Connection& connection);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  const std::string& Name() const { return name_; }

  void SetSql(std::string text) { sql_ = std::move(text); }
  const std::string& Sql() const { return sql_; }
  // Joins lines with CR LF, with CR LF after the last line as well.
  static std::string JoinLines(std::initializer_list<std::string_view> lines);

  void SetCursorType(CursorType type) { cursor_type_ = type; }
  CursorType GetCursorType() const { return cursor_type_; }

  // Declares the parameter NAME (written ":NAME" in the query text) with a default value.
  void DeclareParameter(std::string name, Value default_value);
  // Throws "NAME: Parameter 'x' not found".
  Value& ParamByName(std::string_view name);

  // The fields the dataset exposes, in this order, out of the result's columns. Without a list
  // every column is a field. The record filter sees every column either way.
  void SetFieldNames(std::vector<std::string> names) { field_names_ = std::move(names); }

  void Open();
  void Close();
  bool Active() const { return active_; }

  // Cursor. On a closed query each throws "NAME: Cannot perform this operation on a closed dataset".
  void First();
  void Next();
  bool Eof() const;
  int RecordCount() const;
  int RecNo() const;  // 1-based position of the current row among the visible ones; 0 when none

  int FieldCount() const;
  const std::string& FieldName(int index) const;
  // The current row's values; null when there is no row. Unknown names throw
  // "NAME: Field 'x' not found", bad positions "NAME: Field index out of range".
  Value Fields(int index) const;
  Value FieldByName(std::string_view name) const;

  // Setting the text while filtering is on applies the new text at once.
  void SetFilter(std::string text);
  const std::string& Filter() const { return filter_text_; }
  // Switching on parses the text and hides the rows it does not admit; the cursor goes to the
  // first visible row. A malformed text throws and leaves filtering off.
  void SetFiltered(bool on);
  bool Filtered() const { return filtered_; }

 private:
  struct Column {
    std::string name;   // as the filter and FieldByName see it
    std::string table;  // the table it comes from, when known
    std::string base;   // the column's own name
    bool is_date = false;
  };
  [[noreturn]] void Fail(const std::string& message) const;
  void RequireActive() const;
  void Fetch();
  void BindParameters(sqlite3_stmt* statement);
  void ApplyFilter();
  std::optional<int> ColumnIndex(std::string_view name) const;
  int ExposedColumn(int field_index) const;
  Value CellValue(std::size_t row, int column) const;
  std::size_t CurrentRow() const { return filtered_ ? visible_[current_] : current_; }
  std::size_t VisibleCount() const { return filtered_ ? visible_.size() : row_count_; }

  std::string name_;
  Connection& connection_;
  std::string sql_;
  CursorType cursor_type_ = CursorType::kForwardOnly;
  struct Parameter {
    std::string name;
    Value value;
  };
  std::vector<Parameter> parameters_;
  std::vector<std::string> field_names_;

  bool active_ = false;
  std::vector<Column> columns_;
  std::vector<int> exposed_;  // field index -> column index
  RowStore cells_;            // row-major
  std::vector<bool> shares_equal_texts_;  // per column: equal texts are one stored copy
  std::size_t row_count_ = 0;

  std::size_t current_ = 0;
  bool eof_ = true;

  std::string filter_text_;
  bool filtered_ = false;
  std::vector<std::uint32_t> visible_;
  // Case-folded texts of the columns the filter has looked at, kept until the query closes.
  mutable std::vector<std::unique_ptr<FoldedColumn>> folded_;
  // The folded text of a cell that is not null.
  std::string_view FoldedText(std::size_t row, int column) const;
};

}  // namespace data
