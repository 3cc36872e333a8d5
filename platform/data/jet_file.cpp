// Pages, table definitions, usage maps and the walk over stored rows of a legacy file.
#include "platform/data/jet_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/base/error.h"
#include "platform/data/jet_bytes.h"
#include "platform/data/jet_text.h"

namespace data::jet {
namespace {

// The system table's definition is on this page. The constructor refuses a file with no page past
// it, and Tables starts every read here.
constexpr std::uint32_t kSystemTablePage = 2;

constexpr std::uint16_t kSlotSkipped = 0x8000;   // deleted, or the far half of a moved row
constexpr std::uint16_t kSlotMoved = 0x4000;     // holds a pointer to where the row now lives
// The low 13 bits of a slot entry hold the row's start offset. Row masks the flag bits off, while
// ForEachRow reads the flags from the same entry.
constexpr std::uint16_t kSlotOffsetMask = 0x1FFF;

constexpr char kSignature[] = "Standard Jet DB";  // with its NUL, 16 bytes at offset 4

// The header past offset 0x18 is scrambled with a fixed RC4 key.
void Unscramble(std::span<std::uint8_t> header) {
  const std::array<std::uint8_t, 4> key = {0xC7, 0xDA, 0x39, 0x6B};
  // Key schedule: s starts as the identity permutation and is shuffled by the key bytes, taken in
  // turn.
  std::array<std::uint8_t, 256> s{};
  for (int i = 0; i < 256; ++i) s[std::size_t(i)] = std::uint8_t(i);
  std::uint8_t j = 0;
  for (int i = 0; i < 256; ++i) {
    j = std::uint8_t(j + s[std::size_t(i)] + key[std::size_t(i) % key.size()]);
    std::swap(s[std::size_t(i)], s[j]);
  }
  // Keystream stage: each header byte is XORed with the next keystream byte, so the same call
  // would also scramble plain bytes. The uint8_t arithmetic gives the wrap modulo 256 that the
  // cipher relies on.
  std::uint8_t a = 0, b = 0;
  for (auto& byte : header) {
    a = std::uint8_t(a + 1);
    b = std::uint8_t(b + s[a]);
    std::swap(s[a], s[b]);
    byte ^= s[std::uint8_t(s[a] + s[b])];
  }
}

}  // namespace

// Spans shorter than 20 bytes are refused first, so the compare of bytes 4..19 stays inside the
// span. Byte 0 must also be zero.
bool File::HasSignature(std::span<const std::uint8_t> first) {
  return first.size() >= 20 && first[0] == 0x00 && std::memcmp(first.data() + 4, kSignature, 16) == 0;
}

// The File owns the bytes. Spans handed out by Page and Row point into bytes_ and are valid only
// while the File lives.
File::File(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
  if (!HasSignature(bytes_)) throw base::Error("not a Jet database (no signature)");
  // The format word at 0x14 picks the page size: 0 is Jet 3 with 2048-byte pages, 1 is Jet 4 with
  // 4096-byte pages, and any other value is refused.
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
  // The division drops a partial last page. For example, 10000 bytes with 4096-byte pages give 2
  // pages, which fails the next check.
  page_count_ = std::uint32_t(bytes_.size() / page_size_);
  // Requiring at least three pages keeps page 2 readable. It also guarantees that the 128 header
  // bytes copied from 0x18 lie inside page 0.
  if (page_count_ <= kSystemTablePage) Damaged("the file is cut short (" + std::to_string(bytes_.size()) + " bytes)");
  // Only a copy is unscrambled, so bytes_ keeps the header as stored.
  std::array<std::uint8_t, 128> header{};
  std::copy_n(bytes_.begin() + 0x18, header.size(), header.begin());
  Unscramble(header);
  // The code page is the little-endian 16-bit field at 0x3C, indexed relative to the copy's start
  // at 0x18.
  declared_code_page_ = header[0x3C - 0x18] | (header[0x3D - 0x18] << 8);
}

// A code page that IsKnownCodePage rejects gives way to kFallbackCodePage.
int File::code_page() const {
  return IsKnownCodePage(declared_code_page_) ? declared_code_page_ : kFallbackCodePage;
}

std::span<const std::uint8_t> File::Page(std::uint32_t number) const {
  if (number >= page_count_)
    Damaged("page " + std::to_string(number) + " is past the end of the file (" + std::to_string(page_count_) +
            " pages)");
  // The check above bounds number, so the span lies wholly inside bytes_. The product is formed in
  // size_t.
  return std::span<const std::uint8_t>(bytes_).subspan(std::size_t(number) * page_size_, page_size_);
}

// Joins a definition that spans several pages. The first page is kept whole, each continuation
// page adds its bytes after an 8-byte header, the next page number sits at offset 4, and 0 ends
// the chain.
std::vector<std::uint8_t> File::Definition(std::uint32_t page) const {
  auto first = Page(page);
  if (first[0] != kDefinitionPage) Damaged("page " + std::to_string(page) + " is not a table definition");
  std::vector<std::uint8_t> definition(first.begin(), first.end());
  std::uint32_t next = U32(first, 4);
  std::vector<bool> visited(page_count_, false);
  visited[page] = true;
  while (next != 0) {
    // Page runs before visited is indexed, so an out-of-range next page throws there instead of
    // indexing past the vector.
    auto more = Page(next);
    if (visited[next]) Damaged("the definition on page " + std::to_string(page) + " runs in a loop");
    visited[next] = true;
    if (more[0] != kDefinitionPage) Damaged("page " + std::to_string(next) + " does not continue a table definition");
    definition.insert(definition.end(), more.begin() + 8, more.end());
    next = U32(more, 4);
  }
  return definition;
}

// Field offsets differ by version. For example, a Jet 4 table with 2 real indexes has its column
// entries start at 63 + 2 × 12 = 87, each 25 bytes long, with the names following in the same
// order.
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
  // The cap rejects an absurd count early; Slice still checks every entry that is read.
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
  // A Jet 4 name has a 16-bit byte length and UCS-2 text; a Jet 3 name has a one-byte length and
  // code-page text. Each step moves at to the next name.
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
  // This is computed before sorting; CrackRow uses it to decide whether a row ends in a table of
  // variable-length offsets.
  for (const auto& column : table.columns) table.has_variable_columns |= !column.fixed;
  // Sorting by number puts the columns in null-mask order, and stable_sort keeps definition order
  // for equal numbers. Tables looks columns up by index in this sorted order.
  std::stable_sort(table.columns.begin(), table.columns.end(),
                   [](const Column& a, const Column& b) { return a.number < b.number; });
  return table;
}

// Rows are packed downwards from the page end, so a row ends where the row in the previous slot
// starts, and slot 0 ends at the page end. For example, with 4096-byte pages, slot 0 at 4000 spans
// 4000..4095 and slot 1 at 3900 spans 3900..3999.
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
  // Each of these conditions marks a damaged slot table: a start inside the slot table, a zero or
  // negative length, or an end past the page.
  if (start < slots_end || start >= end || end > page_size_) Damaged(where + " has impossible bounds");
  return p.subspan(start, end - start);
}

// The usage map is a row named by the pointer in the definition, and its first byte selects its
// kind.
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
    // Kind 0 holds its own bitmap: bytes 1..4 name the first page it covers, and the bits start at
    // byte 5. For example, with first page 100, bit 2 of bitmap byte 1 names page 110. The pages
    // come out ascending.
    add_bits(map.subspan(std::min<std::size_t>(5, map.size())), U32(map, 1));
  } else if (map[0] == 1) {
    // Kind 1 lists 4-byte numbers of bitmap pages. Each bitmap page covers (page size − 4) × 8
    // pages after its 4-byte header, so entry i starts at page i × per_page. A zero entry covers
    // nothing.
    const std::uint64_t per_page = std::uint64_t(page_size_ - 4) * 8;
    for (std::size_t i = 0; 1 + i * 4 + 4 <= map.size(); ++i) {
      const std::uint32_t bitmap_page = U32(map, 1 + i * 4);
      if (bitmap_page == 0) continue;
      const auto p = Page(bitmap_page);
      if (p[0] != kUsageBitmapPage) Damaged("page " + std::to_string(bitmap_page) + " is not a usage bitmap");
      add_bits(p.subspan(4), i * per_page);
    }
    // Bitmaps from several pages are sorted and deduplicated so that ForEachRow visits each page
    // once, in page order.
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
  } else {
    Damaged("a usage map of unknown kind " + std::to_string(map[0]));
  }
  return pages;
}

// Passes the bytes of each stored row to row, in page order and then slot order. The span is valid
// only during the callback.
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
      // The flags are read straight from the slot entry because Row masks them off.
      const std::uint16_t flags = U16(p, (v4 ? 14 : 10) + slot * 2);
      if (flags & kSlotSkipped) continue;
      auto bytes = Row(page, slot);
      // A moved slot holds a pointer to the real row at its start, and that pointer is followed
      // once.
      if (flags & kSlotMoved) {
        const RowPointer moved = ReadPointer(bytes, 0);
        bytes = Row(moved.page, moved.slot);
      }
      row(bytes);
    }
  }
}

// Reads the system table through the same path as user tables, finds its four columns by name, and
// parses the definition that each qualifying row names.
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
    // Only rows whose Type has its low 15 bits equal to 1 are kept.
    if (t.kind != CellKind::kInteger || (t.integer & 0x7FFF) != 1) return;
    // System and hidden tables carry flag bits; a user table none of those.
    if (f.kind == CellKind::kInteger && (std::uint32_t(f.integer) & 0x80000002u) != 0) return;
    const Cell& i = cells[std::size_t(id)];
    if (i.kind != CellKind::kInteger || cells[std::size_t(name)].kind != CellKind::kText) return;
    // The low 24 bits of Id give the table's definition page; a page number past the file throws
    // from Page.
    Table table = ParseDefinition(std::uint32_t(i.integer) & 0x00FFFFFF);
    table.name = cells[std::size_t(name)].bytes;
    tables.push_back(std::move(table));
  });
  return tables;
}

void File::ReadRows(const Table& table, const std::function<void(std::span<const Cell>)>& row) const {
  // The raw definition is read again because ForEachRow needs the usage-map pointer inside it,
  // which Table does not keep.
  const std::vector<std::uint8_t> definition = Definition(table.definition_page);
  std::vector<Cell> cells;
  std::vector<std::size_t> var;
  // cells and var live across rows so their buffers are reused. The span passed to row is
  // overwritten by the next row.
  ForEachRow(table.definition_page, definition, [&](std::span<const std::uint8_t> bytes) {
    CrackRow(table, bytes, cells, var);
    row(cells);
  });
}

}  // namespace data::jet
