// Values of legacy rows: the layout of a row, long values on pages of their own, and the
// decoding of each column type.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/data/jet_bytes.h"
#include "platform/data/jet_file.h"
#include "platform/data/jet_text.h"

namespace data::jet {
namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  // Shifts the count into a March-based era so that the leap day falls at the end of each year. An
  // era is 400 years of 146097 days, and the negative branch makes the division round down.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Gets the year of the era from the day of the era, correcting for the leap days of every 4th,
  // 100th and 400th year.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // mp counts months from March, and (153 × mp + 2) / 5 is the day of the year on which month mp
  // starts.
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  // January and February of a March-based year belong to the next calendar year.
  year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::string FormatDateTime(double days) {
  // Years 1 and 9999 bound what the format can hold.
  if (!std::isfinite(days) || days < -693594.0 || days >= 2958466.0) return {};
  // The whole part picks the day and the absolute fraction gives the time. For example, 1.5 gives
  // 12:00:00 on day 1, and -1.25 gives 06:00:00 on day -1.
  const double whole = std::trunc(days);
  long long seconds = std::llround(std::fabs(days - whole) * 86400.0);
  // Rounding can reach 86400 seconds; the clamp turns that into 23:59:59 instead of 24:00:00.
  if (seconds > 86399) seconds = 86399;
  int year = 0, month = 0, day = 0;
  // Subtracting 25569 moves the file's day count to the epoch that CivilFromDays counts from.
  CivilFromDays(std::int64_t(whole) - 25569, year, month, day);
  char text[32];
  if (seconds == 0) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02lld:%02lld:%02lld", year, month, day, seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
  }
  return text;
}

// The first 4 bytes hold the length in 30 bits plus two flags. If the top bit is set, the data is
// stored in the field itself from offset 12. If the next bit is set, the one row named at offset 4
// holds it. If neither is set, rows chained from the pointer at offset 4 hold it.
std::vector<std::uint8_t> File::LongValue(std::span<const std::uint8_t> field) const {
  const std::uint32_t header = U32(field, 0);
  const std::uint32_t length = header & 0x3FFFFFFF;
  std::vector<std::uint8_t> out;
  if (header & 0x80000000) {
    const auto data = Slice(field, 12, length);
    out.assign(data.begin(), data.end());
    return out;
  }
  // The length is checked before reserve so that a damaged value cannot request a huge allocation.
  if (length > bytes_.size()) Damaged("a long value is longer than the file");
  RowPointer at = ReadPointer(field, 4);
  if (header & 0x40000000) {
    // Only the first length bytes of the row are taken; a shorter row throws from Slice.
    const auto data = Slice(Row(at.page, at.slot), 0, length);
    out.assign(data.begin(), data.end());
    return out;
  }
  out.reserve(length);
  std::unordered_set<std::uint64_t> visited;
  while (out.size() < length) {
    if (at.page == 0) Damaged("a long value's chain ends early");
    // Chain rows are keyed by page and slot, and a repeated key means the chain loops and would
    // never end.
    if (!visited.insert(std::uint64_t(at.page) << 8 | at.slot).second) Damaged("a long value's chain runs in a loop");
    const auto part = Row(at.page, at.slot);
    // Each part starts with a 4-byte pointer to the next part, and the rest is data. The last part
    // may carry more bytes than needed, which the resize below trims.
    const RowPointer next = ReadPointer(part, 0);
    out.insert(out.end(), part.begin() + 4, part.end());
    at = next;
  }
  out.resize(length);
  return out;
}

std::string File::Text(std::span<const std::uint8_t> bytes) const {
  return version_ == Version::kJet4 ? Ucs2ToUtf8(bytes) : CodePageToUtf8(bytes, code_page());
}

// Fills cell from one stored value. CrackRow settles Boolean columns itself from the null mask and
// does not call Decode for them.
void File::Decode(const Column& column, std::span<const std::uint8_t> v, Cell& cell) const {
  const auto need = [&](std::size_t n) {
    if (v.size() < n) Damaged("a value of column '" + column.name + "' is too short");
  };
  switch (column.type) {
    case kByte:
      need(1);
      cell.kind = CellKind::kInteger;
      cell.integer = v[0];
      return;
    case kInt16:
      need(2);
      cell.kind = CellKind::kInteger;
      // Casting to the signed type sign-extends, so FF FF gives -1.
      cell.integer = std::int16_t(U16(v, 0));
      return;
    case kInt32:
      need(4);
      cell.kind = CellKind::kInteger;
      cell.integer = std::int32_t(U32(v, 0));
      return;
    case kMoney: {
      need(8);
      // Currency is a signed 64-bit count of ten-thousandths; for example, raw 12345 gives 1.2345.
      const std::int64_t raw = std::int64_t(std::uint64_t(U32(v, 0)) | (std::uint64_t(U32(v, 4)) << 32));
      cell.kind = CellKind::kReal;
      cell.real = double(raw) / 10000.0;
      return;
    }
    case kFloat: {
      need(4);
      const std::uint32_t raw = U32(v, 0);
      float f;
      // memcpy reinterprets the assembled little-endian bits as a float without breaking aliasing
      // rules.
      std::memcpy(&f, &raw, 4);
      cell.kind = CellKind::kReal;
      cell.real = f;
      return;
    }
    case kDouble:
    case kDateTime: {
      need(8);
      const std::uint64_t raw = std::uint64_t(U32(v, 0)) | (std::uint64_t(U32(v, 4)) << 32);
      double d;
      std::memcpy(&d, &raw, 8);
      if (column.type == kDouble) {
        cell.kind = CellKind::kReal;
        cell.real = d;
        return;
      }
      // A date outside years 1..9999 becomes null, and real keeps the day count either way.
      cell.bytes = FormatDateTime(d);
      cell.kind = cell.bytes.empty() ? CellKind::kNull : CellKind::kDate;
      cell.real = d;
      return;
    }
    case kText:
      cell.kind = CellKind::kText;
      // Text is decoded as UCS-2 in Jet 4 and through the code page in Jet 3.
      cell.bytes = Text(v);
      return;
    case kMemo: {
      const auto data = LongValue(v);
      cell.kind = CellKind::kText;
      cell.bytes = Text(data);
      return;
    }
    case kOle: {
      const auto data = LongValue(v);
      cell.kind = CellKind::kBlob;
      cell.bytes.assign(data.begin(), data.end());
      return;
    }
    case kGuid: {
      need(16);
      char text[40];
      // The first three groups are little-endian fields, so their bytes print in reverse of
      // storage; the last eight bytes print in stored order.
      std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", U32(v, 0), U16(v, 4),
                    U16(v, 6), v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15]);
      cell.kind = CellKind::kText;
      cell.bytes = text;
      return;
    }
    default:
      // The remaining types, among them kBinary and kNumeric, keep their raw bytes.
      cell.kind = CellKind::kBlob;
      cell.bytes.assign(v.begin(), v.end());
      return;
  }
}

// Splits one row into cells. The row starts with a column count (2 bytes in Jet 4, 1 in Jet 3) and
// ends with the null mask; any variable-length offsets sit just before the mask.
void File::CrackRow(const Table& table, std::span<const std::uint8_t> row, std::vector<Cell>& cells,
                    std::vector<std::size_t>& var) const {
  const bool v4 = version_ == Version::kJet4;
  const std::size_t head = v4 ? 2 : 1;
  if (row.size() < head) Damaged("an empty row");
  const std::size_t column_count = v4 ? U16(row, 0) : row[0];
  // The mask has one bit per column the row was stored with; for example, 10 columns need 2 bytes.
  const std::size_t mask_size = (column_count + 7) / 8;
  const std::size_t var_head = table.has_variable_columns ? (v4 ? 2 : 1) : 0;
  if (row.size() < head + mask_size + var_head) Damaged("a row too short for its column count");
  const auto mask = row.subspan(row.size() - mask_size);
  const std::size_t mask_at = row.size() - mask_size;

  // Offsets of the variable-length values, with one more for their end.
  var.clear();
  if (!table.has_variable_columns) {
    // With no variable columns, the single entry marks the mask start, so var_count below is 0.
    var.assign(1, mask_at);
  } else if (v4) {
    // Jet 4 keeps the variable count in the 2 bytes before the mask, with var_count + 1 two-byte
    // offsets below it; entry i is at mask_at − 4 − 2i.
    const std::size_t var_count = U16(row, mask_at - 2);
    if (mask_at < 4 + var_count * 2 + head) Damaged("a row too short for its variable-length values");
    var.resize(var_count + 1);
    for (std::size_t i = 0; i <= var_count; ++i) var[i] = U16(row, mask_at - 4 - i * 2);
  } else {
    // Offsets are single bytes; a jump table lists, for each 256 bytes passed, the first value
    // that lies beyond. Its length is not stored: take the longest that gives sane offsets.
    const std::size_t var_count = row[mask_at - 1];
    // A row without variable-length values needs no offsets (the one stored may be anything).
    bool found = var_count == 0;
    if (found) var.assign(1, mask_at);
    // Tries the longest possible jump table first and works down to none. For example, a 300-byte
    // row tries one jump byte, then zero.
    for (std::size_t jumps = (row.size() - 1) / 256 + 1; jumps-- > 0 && !found;) {
      if (mask_at < 1 + jumps + var_count + 1 + head) continue;
      const std::size_t table_at = mask_at - 2 - jumps;  // offset of value 0, read downwards
      std::vector<std::size_t> offsets(var_count + 1);
      std::size_t used = 0;
      bool sane = true;
      for (std::size_t i = 0; i <= var_count; ++i) {
        while (used < jumps && row[mask_at - 2 - used] == i) ++used;
        offsets[i] = row[table_at - i] + used * 256;
        if (offsets[i] < head || (i > 0 && offsets[i] < offsets[i - 1])) sane = false;
      }
      // The last offset must not reach into the offset table, which starts var_count bytes below
      // table_at.
      if (sane && offsets[var_count] <= table_at - var_count) {
        var = std::move(offsets);
        found = true;
      }
    }
    if (!found) Damaged("a row whose variable-length offsets do not fit");
  }
  const std::size_t var_count = var.size() - 1;

  // The cells are reused from row to row, keeping their text buffers.
  cells.resize(table.columns.size());
  for (std::size_t c = 0; c < table.columns.size(); ++c) {
    const Column& column = table.columns[c];
    Cell& cell = cells[c];
    cell.kind = CellKind::kNull;
    cell.bytes.clear();
    if (column.number >= column_count) continue;  // added to the table after the row was stored
    // A set bit means the value is present; for a Boolean column the bit is the value itself.
    const bool present = (mask[column.number / 8] >> (column.number % 8)) & 1;
    if (column.type == kBoolean) {
      cell.kind = CellKind::kInteger;
      cell.integer = present ? 1 : 0;
      continue;
    }
    if (!present) continue;
    if (column.fixed) {
      // Slice throws when a fixed value runs past the row.
      Decode(column, Slice(row, head + column.fixed_offset, column.length), cell);
    } else {
      // A variable index at or past the row's count leaves the column null in this row.
      if (column.var_index >= var_count) continue;
      const std::size_t start = var[column.var_index];
      const std::size_t end = var[column.var_index + 1];
      // Values may not run into the mask, and offsets out of order are refused.
      if (start > end || end > mask_at) Damaged("a variable-length value runs past its row");
      Decode(column, row.subspan(start, end - start), cell);
    }
  }
}

}  // namespace data::jet
