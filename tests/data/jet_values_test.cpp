// The legacy reader's long values stored in parts on other rows, and dates whose time of day
// rounds up to the next midnight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/utf8.h"
#include "platform/data/jet_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kPage = 4096;  // Jet 4

Bytes ReadFile(const std::string& name) {
  std::ifstream in("../shared/testdata/jet/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Utf16(const std::string& text) {
  Bytes out;
  for (char32_t c : base::ToUtf32(text)) {
    out.push_back(std::uint8_t(c & 0xFF));
    out.push_back(std::uint8_t(c >> 8));
  }
  return out;
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

std::uint32_t Pointer(std::uint32_t page, std::uint32_t row) { return page << 8 | row; }

// A data page holding the given rows, row 0 at the page's end as the format stores them.
Bytes DataPage(const std::vector<Bytes>& rows) {
  Bytes page(kPage, 0);
  page[0] = 0x01;
  page[1] = 0x01;
  page[12] = std::uint8_t(rows.size());
  std::size_t end = kPage;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::size_t start = end - rows[r].size();
    std::copy(rows[r].begin(), rows[r].end(), page.begin() + std::ptrdiff_t(start));
    page[14 + 2 * r] = std::uint8_t(start & 0xFF);
    page[15 + 2 * r] = std::uint8_t(start >> 8);
    end = start;
  }
  return page;
}

// A part of a long value: the pointer to the next part, then the part's bytes.
Bytes Part(std::uint32_t next, const Bytes& data) {
  Bytes row(4, 0);
  Put32(row, 0, next);
  row.insert(row.end(), data.begin(), data.end());
  return row;
}

Bytes Slice(const Bytes& b, std::size_t from, std::size_t n) {
  return Bytes(b.begin() + std::ptrdiff_t(from), b.begin() + std::ptrdiff_t(from + n));
}

// The sample catalogue with the address of its first organisation made a long value of
// `header` (length and kind bits) starting at row `first_row` of appended page
// `first_part_page_offset`, and `pages` appended. The sample keeps that address whole on one
// row of a page of long values; the field in the organisation's row points there.
struct Patched {
  Bytes file;
  std::uint32_t first_new_page = 0;
};

Patched WithLongAddress(std::uint32_t header, std::uint32_t first_part_page_offset, std::uint32_t first_row,
                        const std::vector<std::vector<Bytes>>& pages) {
  Patched p;
  p.file = ReadFile("catalogue-jet4.mdb");
  p.first_new_page = std::uint32_t(p.file.size() / kPage);
  const Bytes address = Utf16("с. Заречье, ул. Центральная, д. 12");
  const auto text = std::search(p.file.begin(), p.file.end(), address.begin(), address.end());
  EXPECT_NE(text, p.file.end());
  if (text == p.file.end()) return p;
  const std::size_t at = std::size_t(text - p.file.begin());
  const std::uint32_t page = std::uint32_t(at / kPage);
  const std::size_t base = std::size_t(page) * kPage;
  std::uint32_t slot = 0;
  while (slot < p.file[base + 12] && ((p.file[base + 14 + 2 * slot] | p.file[base + 15 + 2 * slot] << 8) & 0x1FFF) != at % kPage)
    ++slot;
  Bytes field(8, 0);
  Put32(field, 0, 0x40000000u | std::uint32_t(address.size()));
  Put32(field, 4, Pointer(page, slot));
  const auto found = std::search(p.file.begin(), p.file.end(), field.begin(), field.end());
  EXPECT_NE(found, p.file.end());
  if (found == p.file.end()) return p;
  const std::size_t where = std::size_t(found - p.file.begin());
  Put32(p.file, where, header);
  Put32(p.file, where + 4, Pointer(p.first_new_page + first_part_page_offset, first_row));
  for (const auto& rows : pages) {
    const Bytes built = DataPage(rows);
    p.file.insert(p.file.end(), built.begin(), built.end());
  }
  return p;
}

// The first organisation's address as read, or the error.
std::string FirstAddress(Bytes file) {
  try {
    const data::jet::File jet(std::move(file));
    for (const auto& table : jet.Tables()) {
      if (table.name != "uz") continue;
      std::size_t column = 0;
      while (column < table.columns.size() && table.columns[column].name != "addr") ++column;
      std::string first;
      bool read = false;
      jet.ReadRows(table, [&](std::span<const data::jet::Cell> cells) {
        if (!read) first = cells[column].bytes;
        read = true;
      });
      return first;
    }
    return "no table";
  } catch (const base::Error& e) {
    return e.what();
  }
}

TEST(JetLongValues, PartsOnRowsOfOnePageAreReadWhole) {
  const Bytes text = Utf16("Музей «Изба»!");  // 13 characters, 26 bytes
  const std::uint32_t n = std::uint32_t(text.size());
  const Bytes a = Slice(text, 0, 8), b = Slice(text, 8, 10), c = Slice(text, 18, 8);
  // Pages are numbered from the first appended one (0, 1).
  const auto at = [](std::uint32_t page, std::uint32_t row) { return std::pair{page, row}; };
  struct Case {
    const char* what;
    std::uint32_t header;
    std::pair<std::uint32_t, std::uint32_t> first;
    // Rows of the appended pages; a next pointer names an appended page by its offset + 1000.
    std::vector<std::vector<std::pair<std::pair<std::uint32_t, std::uint32_t>, Bytes>>> pages;
    std::string expected;
  };
  constexpr std::uint32_t kEnd = 0xFFFFFFFF;
  const std::vector<Case> cases = {
      {"rows 0, 1, 2 of one page", n, at(0, 0), {{{at(0, 1), a}, {at(0, 2), b}, {at(kEnd, 0), c}}}, "Музей «Изба»!"},
      {"rows 2, 0, 1 of one page", n, at(0, 2), {{{at(0, 1), b}, {at(kEnd, 0), c}, {at(0, 0), a}}}, "Музей «Изба»!"},
      {"back to a visited page on another row", n, at(0, 0),
       {{{at(1, 0), a}, {at(kEnd, 0), c}}, {{at(0, 1), b}}}, "Музей «Изба»!"},
      {"a last part longer than the value", n - 2, at(0, 0), {{{at(0, 1), a}, {at(0, 2), b}, {at(kEnd, 0), c}}},
       "Музей «Изба»"},
      {"one row holding it all", 0x40000000u | n, at(0, 1), {{{at(kEnd, 0), a}, {at(kEnd, 0), text}}},
       "Музей «Изба»!"},
      {"back to a visited row", 4 * n, at(0, 0), {{{at(0, 1), a}, {at(0, 0), b}}},
       "the file is damaged: a long value's chain runs in a loop"},
      {"a chain that ends early", 4 * n, at(0, 0), {{{at(0, 1), a}, {at(kEnd, 0), b}}},
       "the file is damaged: a long value's chain ends early"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::uint32_t first_new = std::uint32_t(ReadFile("catalogue-jet4.mdb").size() / kPage);
    std::vector<std::vector<Bytes>> pages;
    for (const auto& rows : k.pages) {
      std::vector<Bytes> built;
      for (const auto& [next, data] : rows) {
        const std::uint32_t pointer = next.first == kEnd ? 0 : Pointer(first_new + next.first, next.second);
        // A part is stored with its next pointer in front, except the single row of a value
        // kept whole in one row, which is the bare value.
        built.push_back((k.header & 0x40000000u) ? data : Part(pointer, data));
      }
      pages.push_back(std::move(built));
    }
    const Patched patched = WithLongAddress(k.header, k.first.first, k.first.second, pages);
    EXPECT_EQ(FirstAddress(patched.file), k.expected);
  }
}

TEST(JetDates, TimesThatRoundUpToMidnightStayOnTheirDay) {
  const double almost = 86399.6 / 86400.0;  // 23:59:59.6
  const struct {
    double days;
    const char* text;
  } cases[] = {
      {almost, "1899-12-30 23:59:59"},
      {1.0 + almost, "1899-12-31 23:59:59"},
      {24601.0 + almost, "1967-05-09 23:59:59"},
      {-1.0 - almost, "1899-12-29 23:59:59"},       // before the epoch the fraction counts forward too
      {2958465.0 + almost, "9999-12-31 23:59:59"},  // the last day stays in range
      {24601.0 + 0.4 / 86400.0, "1967-05-09"},      // rounds down to midnight: no time shown
      {24601.0 + 59.6 / 86400.0, "1967-05-09 00:01:00"},
      {24601.0 + 3599.6 / 86400.0, "1967-05-09 01:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(data::jet::FormatDateTime(c.days), c.text) << c.days;
}

}  // namespace
