#include "platform/data/jet_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/base/error.h"
#include "platform/data/jet_text.h"

namespace data::jet {
namespace {

constexpr std::uint8_t kDataPage = 0x01;
constexpr std::uint8_t kDefinitionPage = 0x02;
constexpr std::uint8_t kUsageBitmapPage = 0x05;
constexpr std::uint32_t kSystemTablePage = 2;

constexpr std::uint16_t kSlotSkipped = 0x8000;   // deleted, or the far half of a moved row
constexpr std::uint16_t kSlotMoved = 0x4000;     // holds a pointer to where the row now lives
constexpr std::uint16_t kSlotOffsetMask = 0x1FFF;

constexpr char kSignature[] = "Standard Jet DB";  // with its NUL, 16 bytes at offset 4

[[noreturn]] void Damaged(const std::string& what) { throw base::Error("the file is damaged: " + what); }

std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  if (at + 2 > b.size()) Damaged("a field runs past its page or row");
  return std::uint16_t(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  if (at + 4 > b.size()) Damaged("a field runs past its page or row");
  return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
         (std::uint32_t(b[at + 3]) << 24);
}

std::span<const std::uint8_t> Slice(std::span<const std::uint8_t> b, std::size_t at, std::size_t length) {
  if (at > b.size() || length > b.size() - at) Damaged("a field runs past its page or row");
  return b.subspan(at, length);
}

// A row pointer: the slot in its low byte, the page in the three bytes above.
struct RowPointer {
  std::uint32_t page;
  std::uint32_t slot;
};
RowPointer ReadPointer(std::span<const std::uint8_t> b, std::size_t at) {
  const std::uint32_t raw = U32(b, at);
  return RowPointer{raw >> 8, raw & 0xFF};
}

// The header past offset 0x18 is scrambled with a fixed RC4 key.
void Unscramble(std::span<std::uint8_t> header) {
  const std::array<std::uint8_t, 4> key = {0xC7, 0xDA, 0x39, 0x6B};
  std::array<std::uint8_t, 256> s{};
  for (int i = 0; i < 256; ++i) s[std::size_t(i)] = std::uint8_t(i);
  std::uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = std::uint8_t(j + s[std::size_t(i)] + key[std::size_t(i) % key.size()]);
    std::swap(s[std::size_t(i)], s[j]);
  }
  std::uint8_t a = 0, b = 0;
  for (auto& byte : header) {
    a = std::uint8_t(a + 1);
    b = std::uint8_t(b + s[a]);
    std::swap(s[a], s[b]);
    byte ^= s[std::uint8_t(s[a] + s[b])];
  }
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::string FormatDateTime(double days) {
  // Years 1 and 9999 bound what the format can hold.
  if (!std::isfinite(days) || days < -693594.0 || days >= 2958466.0) return {};
  const double whole = std::trunc(days);
  long long seconds = std::llround(std::fabs(days - whole) * 86400.0);
  if (seconds > 86399) seconds = 86399;
  int year = 0, month = 0, day = 0;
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

bool File::HasSignature(std::span<const std::uint8_t> first) {
  return first.size() >= 20 && first[0] == 0x00 && std::memcmp(first.data() + 4, kSignature, 16) == 0;
}

File::File(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (!HasSignature(bytes_)) throw base::Error("not a Jet database (no signature)");
  const std::uint32_t version = U32(bytes_, 0x14);
  if (version == 0) {
    version_ = Version::kJet3;
    page_size_ = 2048;
  } else if (version == 1) {
    version_ = Version::kJet4;
    page_size_ = 4096;
  } else {
    throw base::Error("a database of a later format (Access 2007 or newer, version " + std::to_string(version) +
                      "), which is not read; save it in the Access 2000 format");
  }
  page_count_ = std::uint32_t(bytes_.size() / page_size_);
  if (page_count_ <= kSystemTablePage) Damaged("the file is cut short (" + std::to_string(bytes_.size()) + " bytes)");
  std::array<std::uint8_t, 128> header{};
  std::copy_n(bytes_.begin() + 0x18, header.size(), header.begin());
  Unscramble(header);
  declared_code_page_ = header[0x3C - 0x18] | (header[0x3D - 0x18] << 8);
}

int File::code_page() const {
  return IsKnownCodePage(declared_code_page_) ? declared_code_page_ : kFallbackCodePage;
}

std::span<const std::uint8_t> File::Page(std::uint32_t number) const {
  if (number >= page_count_)
    Damaged("page " + std::to_string(number) + " is past the end of the file (" + std::to_string(page_count_) +
            " pages)");
  return std::span<const std::uint8_t>(bytes_).subspan(std::size_t(number) * page_size_, page_size_);
}

std::vector<std::uint8_t> File::Definition(std::uint32_t page) const {
  auto first = Page(page);
  if (first[0] != kDefinitionPage) Damaged("page " + std::to_string(page) + " is not a table definition");
  std::vector<std::uint8_t> definition(first.begin(), first.end());
  std::uint32_t next = U32(first, 4);
  std::vector<bool> visited(page_count_, false);
  visited[page] = true;
  while (next != 0) {
    auto more = Page(next);
    if (visited[next]) Damaged("the definition on page " + std::to_string(page) + " runs in a loop");
    visited[next] = true;
    if (more[0] != kDefinitionPage) Damaged("page " + std::to_string(next) + " does not continue a table definition");
    definition.insert(definition.end(), more.begin() + 8, more.end());
    next = U32(more, 4);
  }
  return definition;
}

Table File::ParseDefinition(std::uint32_t page) const {
  const std::vector<std::uint8_t> bytes = Definition(page);
  const std::span<const std::uint8_t> d(bytes);
  const bool v4 = version_ == Version::kJet4;
  Table table;
  table.definition_page = page;
  table.stored_rows = U32(d, v4 ? 16 : 12);
  const std::uint16_t column_count = U16(d, v4 ? 45 : 25);
  const std::uint32_t real_index_count = U32(d, v4 ? 51 : 31);
  const std::size_t index_entry = v4 ? 12 : 8;
  const std::size_t column_entry = v4 ? 25 : 18;
  if (real_index_count > 1000) Damaged("the definition on page " + std::to_string(page) + " lists too many indexes");
  std::size_t at = (v4 ? 63 : 43) + real_index_count * index_entry;
  table.columns.resize(column_count);
  for (auto& column : table.columns) {
    const auto entry = Slice(d, at, column_entry);
    column.type = entry[0];
    column.number = U16(entry, v4 ? 5 : 1);
    column.var_index = U16(entry, v4 ? 7 : 3);
    column.fixed = (entry[v4 ? 15 : 13] & 0x01) != 0;
    column.fixed_offset = U16(entry, v4 ? 21 : 14);
    column.length = U16(entry, v4 ? 23 : 16);
    at += column_entry;
  }
  for (auto& column : table.columns) {
    if (v4) {
      const std::uint16_t length = U16(d, at);
      column.name = Ucs2ToUtf8(Slice(d, at + 2, length));
      at += 2 + std::size_t(length);
    } else {
      const std::uint8_t length = Slice(d, at, 1)[0];
      column.name = CodePageToUtf8(Slice(d, at + 1, length), code_page());
      at += 1 + std::size_t(length);
    }
  }
  for (const auto& column : table.columns) table.has_variable_columns |= !column.fixed;
  std::stable_sort(table.columns.begin(), table.columns.end(),
                   [](const Column& a, const Column& b) { return a.number < b.number; });
  return table;
}

std::span<const std::uint8_t> File::Row(std::uint32_t page, std::uint32_t slot) const {
  const auto p = Page(page);
  const std::string where = "row " + std::to_string(slot) + " of page " + std::to_string(page);
  if (p[0] != kDataPage) Damaged(where + " is not on a data page");
  const bool v4 = version_ == Version::kJet4;
  const std::uint16_t count = U16(p, v4 ? 12 : 8);
  const std::size_t table_at = v4 ? 14 : 10;
  if (slot >= count) Damaged(where + " does not exist");
  const std::size_t slots_end = table_at + std::size_t(count) * 2;
  const std::size_t start = U16(p, table_at + slot * 2) & kSlotOffsetMask;
  const std::size_t end = slot == 0 ? page_size_ : (U16(p, table_at + (slot - 1) * 2) & kSlotOffsetMask);
  if (start < slots_end || start >= end || end > page_size_) Damaged(where + " has impossible bounds");
  return p.subspan(start, end - start);
}

std::vector<std::uint32_t> File::DataPages(std::span<const std::uint8_t> definition) const {
  const RowPointer pointer = ReadPointer(definition, version_ == Version::kJet4 ? 55 : 35);
  const auto map = Row(pointer.page, pointer.slot);
  std::vector<std::uint32_t> pages;
  const auto add_bits = [&](std::span<const std::uint8_t> bitmap, std::uint64_t first) {
    for (std::size_t i = 0; i < bitmap.size(); ++i) {
      if (!bitmap[i]) continue;
      for (int bit = 0; bit < 8; ++bit) {
        if (!(bitmap[i] >> bit & 1)) continue;
        const std::uint64_t page = first + i * 8 + std::uint64_t(bit);
        if (page >= page_count_) Damaged("the usage map names page " + std::to_string(page) + ", past the file's end");
        pages.push_back(std::uint32_t(page));
      }
    }
  };
  if (map.empty()) Damaged("an empty usage map");
  if (map[0] == 0) {
    add_bits(map.subspan(std::min<std::size_t>(5, map.size())), U32(map, 1));
  } else if (map[0] == 1) {
    const std::uint64_t per_page = std::uint64_t(page_size_ - 4) * 8;
    for (std::size_t i = 0; 1 + i * 4 + 4 <= map.size(); ++i) {
      const std::uint32_t bitmap_page = U32(map, 1 + i * 4);
      if (bitmap_page == 0) continue;
      const auto p = Page(bitmap_page);
      if (p[0] != kUsageBitmapPage) Damaged("page " + std::to_string(bitmap_page) + " is not a usage bitmap");
      add_bits(p.subspan(4), i * per_page);
    }
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  } else {
    Damaged("a usage map of unknown kind " + std::to_string(map[0]));
  }
  return pages;
}

void File::ForEachRow(std::uint32_t definition_page, std::span<const std::uint8_t> definition,
                      const std::function<void(std::span<const std::uint8_t>)>& row) const {
  const bool v4 = version_ == Version::kJet4;
  for (const std::uint32_t page : DataPages(definition)) {
    const auto p = Page(page);
    // A page the map names but another table owns (or that is no longer a data page) holds none
    // of this table's rows.
    if (p[0] != kDataPage || U32(p, 4) != definition_page) continue;
    const std::uint16_t count = U16(p, v4 ? 12 : 8);
    for (std::uint32_t slot = 0; slot < count; ++slot) {
      const std::uint16_t flags = U16(p, (v4 ? 14 : 10) + slot * 2);
      if (flags & kSlotSkipped) continue;
      auto bytes = Row(page, slot);
      if (flags & kSlotMoved) {
        const RowPointer moved = ReadPointer(bytes, 0);
        bytes = Row(moved.page, moved.slot);
      }
      row(bytes);
    }
  }
}

std::vector<std::uint8_t> File::LongValue(std::span<const std::uint8_t> field) const {
  const std::uint32_t header = U32(field, 0);
  const std::uint32_t length = header & 0x3FFFFFFF;
  std::vector<std::uint8_t> out;
  if (header & 0x80000000) {
    const auto data = Slice(field, 12, length);
    out.assign(data.begin(), data.end());
    return out;
  }
  if (length > bytes_.size()) Damaged("a long value is longer than the file");
  RowPointer at = ReadPointer(field, 4);
  if (header & 0x40000000) {
    const auto data = Slice(Row(at.page, at.slot), 0, length);
    out.assign(data.begin(), data.end());
    return out;
  }
  out.reserve(length);
  std::unordered_set<std::uint64_t> visited;
  while (out.size() < length) {
    if (at.page == 0) Damaged("a long value's chain ends early");
    if (!visited.insert(std::uint64_t(at.page) << 8 | at.slot).second) Damaged("a long value's chain runs in a loop");
    const auto part = Row(at.page, at.slot);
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
      cell.integer = std::int16_t(U16(v, 0));
      return;
    case kInt32:
      need(4);
      cell.kind = CellKind::kInteger;
      cell.integer = std::int32_t(U32(v, 0));
      return;
    case kMoney: {
      need(8);
      const std::int64_t raw = std::int64_t(std::uint64_t(U32(v, 0)) | (std::uint64_t(U32(v, 4)) << 32));
      cell.kind = CellKind::kReal;
      cell.real = double(raw) / 10000.0;
      return;
    }
    case kFloat: {
      need(4);
      const std::uint32_t raw = U32(v, 0);
      float f;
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
      cell.bytes = FormatDateTime(d);
      cell.kind = cell.bytes.empty() ? CellKind::kNull : CellKind::kDate;
      cell.real = d;
      return;
    }
    case kText:
      cell.kind = CellKind::kText;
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
      std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", U32(v, 0), U16(v, 4),
                    U16(v, 6), v[8], v[9], v[10], v[11], v[12], v[13], v[14], v[15]);
      cell.kind = CellKind::kText;
      cell.bytes = text;
      return;
    }
    default:
      cell.kind = CellKind::kBlob;
      cell.bytes.assign(v.begin(), v.end());
      return;
  }
}

void File::CrackRow(const Table& table, std::span<const std::uint8_t> row, std::vector<Cell>& cells,
                    std::vector<std::size_t>& var) const {
  const bool v4 = version_ == Version::kJet4;
  const std::size_t head = v4 ? 2 : 1;
  if (row.size() < head) Damaged("an empty row");
  const std::size_t column_count = v4 ? U16(row, 0) : row[0];
  const std::size_t mask_size = (column_count + 7) / 8;
  const std::size_t var_head = table.has_variable_columns ? (v4 ? 2 : 1) : 0;
  if (row.size() < head + mask_size + var_head) Damaged("a row too short for its column count");
  const auto mask = row.subspan(row.size() - mask_size);
  const std::size_t mask_at = row.size() - mask_size;

  // Offsets of the variable-length values, with one more for their end.
  var.clear();
  if (!table.has_variable_columns) {
    var.assign(1, mask_at);
  } else if (v4) {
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
    const bool present = (mask[column.number / 8] >> (column.number % 8)) & 1;
    if (column.type == kBoolean) {
      cell.kind = CellKind::kInteger;
      cell.integer = present ? 1 : 0;
      continue;
    }
    if (!present) continue;
    if (column.fixed) {
      Decode(column, Slice(row, head + column.fixed_offset, column.length), cell);
    } else {
      if (column.var_index >= var_count) continue;
      const std::size_t start = var[column.var_index];
      const std::size_t end = var[column.var_index + 1];
      if (start > end || end > mask_at) Damaged("a variable-length value runs past its row");
      Decode(column, row.subspan(start, end - start), cell);
    }
  }
}

std::vector<Table> File::Tables() const {
  const Table system = ParseDefinition(kSystemTablePage);
  int id = -1, name = -1, type = -1, flags = -1;
  for (std::size_t c = 0; c < system.columns.size(); ++c) {
    const std::string& n = system.columns[c].name;
    if (n == "Id") id = int(c);
    if (n == "Name") name = int(c);
    if (n == "Type") type = int(c);
    if (n == "Flags") flags = int(c);
  }
  if (id < 0 || name < 0 || type < 0 || flags < 0) Damaged("the system table lacks its columns");
  std::vector<Table> tables;
  ReadRows(system, [&](std::span<const Cell> cells) {
    const Cell& t = cells[std::size_t(type)];
    const Cell& f = cells[std::size_t(flags)];
    if (t.kind != CellKind::kInteger || (t.integer & 0x7FFF) != 1) return;
    // System and hidden tables carry flag bits; a user table none of those.
    if (f.kind == CellKind::kInteger && (std::uint32_t(f.integer) & 0x80000002u) != 0) return;
    const Cell& i = cells[std::size_t(id)];
    if (i.kind != CellKind::kInteger || cells[std::size_t(name)].kind != CellKind::kText) return;
    Table table = ParseDefinition(std::uint32_t(i.integer) & 0x00FFFFFF);
    table.name = cells[std::size_t(name)].bytes;
    tables.push_back(std::move(table));
  });
  return tables;
}

void File::ReadRows(const Table& table, const std::function<void(std::span<const Cell>)>& row) const {
  const std::vector<std::uint8_t> definition = Definition(table.definition_page);
  std::vector<Cell> cells;
  std::vector<std::size_t> var;
  ForEachRow(table.definition_page, definition, [&](std::span<const std::uint8_t> bytes) {
    CrackRow(table, bytes, cells, var);
    row(cells);
  });
}

}  // namespace data::jet
