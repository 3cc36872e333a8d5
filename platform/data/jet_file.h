#pragma once
// A reader of the legacy desktop-database files (Jet 3 and Jet 4, ".mdb") in which the region's
// catalogues were first kept. It works on the whole file in memory and only reads.
//
// A file is a sequence of pages (2048 bytes in Jet 3, 4096 in Jet 4). The system table at page 2
// lists the tables; each table has a definition page (column layout) and a usage map naming its
// data pages; rows are read from those pages in page order and, within a page, in slot order,
// which is the order the rows were stored in. Every offset read from the file is checked: a
// damaged or cut file throws base::Error naming what is wrong, never reads outside the file.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace data::jet {

enum class Version { kJet3, kJet4 };

// Column type codes as stored in a table definition.
enum ColumnType : std::uint8_t {
  kBoolean = 0x01,
  kByte = 0x02,
  kInt16 = 0x03,
  kInt32 = 0x04,
  kMoney = 0x05,
  kFloat = 0x06,
  kDouble = 0x07,
  kDateTime = 0x08,
  kBinary = 0x09,
  kText = 0x0A,
  kOle = 0x0B,
  kMemo = 0x0C,
  kGuid = 0x0F,
  kNumeric = 0x10,
};

struct Column {
  std::string name;
  std::uint8_t type = 0;
  std::uint16_t number = 0;        // position in a row's null mask
  std::uint16_t var_index = 0;     // slot in a row's table of variable-length offsets
  std::uint16_t fixed_offset = 0;  // where a fixed-length value starts, after the column count
  std::uint16_t length = 0;        // bytes of a fixed-length value
  bool fixed = false;
};

struct Table {
  std::string name;
  std::uint32_t definition_page = 0;
  std::vector<Column> columns;  // in column order
  std::uint32_t stored_rows = 0;  // the count the definition keeps
  // Rows of a table without variable-length columns end in the null mask alone.
  bool has_variable_columns = false;
};

enum class CellKind { kNull, kInteger, kReal, kText, kDate, kBlob };

// One value of a row. Dates are days since 1899-12-30 (the fraction is the time of day, positive
// also for days before that date), as the file keeps them.
struct Cell {
  CellKind kind = CellKind::kNull;
  std::int64_t integer = 0;
  double real = 0;
  std::string bytes;  // UTF-8 text, or the bytes of a binary value
};

// "yyyy-mm-dd", with " hh:mm:ss" when the time of day is not midnight. Empty for a value
// outside years 1..9999.
std::string FormatDateTime(double days);

class File {
 public:
  // True when the first bytes carry the signature of a Jet 3 or Jet 4 file.
  static bool HasSignature(std::span<const std::uint8_t> first_bytes);

  // Throws base::Error for bytes that are not a Jet 3 or Jet 4 file or whose header is cut.
  explicit File(std::vector<std::uint8_t> bytes);

  Version version() const { return version_; }
  std::uint32_t page_size() const { return page_size_; }
  std::uint32_t page_count() const { return page_count_; }
  // The code page the header declares for text of the older format (0 when none is declared).
  int declared_code_page() const { return declared_code_page_; }
  // The code page text of the older format is read through.
  int code_page() const;

  // The user tables (no system tables), in the order the system table lists them.
  std::vector<Table> Tables() const;
  // Calls `row` with one cell per column of `table` (in its column order) for every stored row.
  void ReadRows(const Table& table, const std::function<void(std::span<const Cell>)>& row) const;

 private:
  std::span<const std::uint8_t> Page(std::uint32_t number) const;
  std::vector<std::uint8_t> Definition(std::uint32_t page) const;
  Table ParseDefinition(std::uint32_t page) const;
  std::vector<std::uint32_t> DataPages(std::span<const std::uint8_t> definition) const;
  std::span<const std::uint8_t> Row(std::uint32_t page, std::uint32_t slot) const;
  // `var` is scratch space for the offsets of the variable-length values, kept between rows.
  void CrackRow(const Table& table, std::span<const std::uint8_t> row, std::vector<Cell>& cells,
                std::vector<std::size_t>& var) const;
  void Decode(const Column& column, std::span<const std::uint8_t> value, Cell& cell) const;
  std::vector<std::uint8_t> LongValue(std::span<const std::uint8_t> field) const;
  std::string Text(std::span<const std::uint8_t> bytes) const;
  void ForEachRow(std::uint32_t definition_page, std::span<const std::uint8_t> definition,
                  const std::function<void(std::span<const std::uint8_t>)>& row) const;

  std::vector<std::uint8_t> bytes_;
  Version version_ = Version::kJet4;
  std::uint32_t page_size_ = 4096;
  std::uint32_t page_count_ = 0;
  int declared_code_page_ = 0;
};

}  // namespace data::jet
