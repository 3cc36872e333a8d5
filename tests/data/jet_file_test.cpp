// The legacy desktop-database reader on public files of that format: tables, columns, text in both
// encodings, numbers, dates, nulls, and damaged files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <random>

#include "platform/base/error.h"
#include "platform/data/jet_file.h"
#include "platform/data/jet_text.h"

namespace {

// Relative to the working directory, so the tests must run from a folder where
// ../shared/testdata/jet/ leads to the sample files.
const std::string kJetDir = "../shared/testdata/jet/";

// A file that cannot be opened leaves the stream failed, and the iterator pair then yields an
// empty vector rather than throwing.
std::vector<std::uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(kJetDir + name, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Throws a plain std::runtime_error rather than base::Error; gtest reports it as a failure of the
// test that asked for the missing table.
const data::jet::Table& FindTable(const std::vector<data::jet::Table>& tables, std::string_view name) {
  for (const auto& t : tables)
    if (t.name == name) return t;
  throw std::runtime_error("no table " + std::string(name));
}

// Every row as texts: "NULL", integers and reals in decimal, text and dates as they are.
std::vector<std::vector<std::string>> Rows(const data::jet::File& file, const data::jet::Table& table) {
  std::vector<std::vector<std::string>> rows;
  // ReadRows hands each row's cells to the callback as a span; every value is copied into an owned
  // string before the callback returns, so nothing here keeps the span past the call.
  file.ReadRows(table, [&](std::span<const data::jet::Cell> cells) {
    std::vector<std::string> row;
    for (const auto& cell : cells) {
      switch (cell.kind) {
        case data::jet::CellKind::kNull:
          row.push_back("NULL");
          break;
        case data::jet::CellKind::kInteger:
          row.push_back(std::to_string(cell.integer));
          break;
        case data::jet::CellKind::kReal: {
          char text[64];
          // %.6g keeps at most six significant digits and drops trailing zeros, so 444.555 prints
          // as 444.555 and 3.5 as 3.5, while a real with more digits would compare rounded.
          std::snprintf(text, sizeof text, "%.6g", cell.real);
          row.push_back(text);
          break;
        }
        // Text and date cells already carry their UTF-8 text in bytes, as the expected rows show:
        // dates arrive formatted, such as 1981-12-12, not as day counts.
        default:
          row.push_back(cell.bytes);
      }
    }
    rows.push_back(std::move(row));
  });
  return rows;
}

std::vector<std::string> Names(const std::vector<data::jet::Table>& tables) {
  std::vector<std::string> names;
  // Keeps the order Tables() returns, so the EXPECT_EQ on whole name lists also checks that order.
  for (const auto& t : tables) names.push_back(t.name);
  return names;
}

TEST(JetFile, ReadsVersionCodePageAndTables) {
  struct Case {
    std::string file;
    data::jet::Version version;
    std::vector<std::string> tables;
  };
  // Every sample declares code page 1252, whichever of the two format versions it is.
  const std::vector<Case> cases = {
      {"testV1997.mdb", data::jet::Version::kJet3, {"Table1", "Table2", "Table3", "Table4"}},
      {"testUnicodeCompV2003.mdb", data::jet::Version::kJet4, {"Table"}},
      {"DateTestDatabase.mdb", data::jet::Version::kJet4, {"DateTest"}},
      {"catalogue-jet4.mdb", data::jet::Version::kJet4, {"mun", "uz", "foto"}},
  };
  for (const auto& c : cases) {
    const data::jet::File file(ReadFile(c.file));
    EXPECT_EQ(file.version(), c.version) << c.file;
    EXPECT_EQ(file.declared_code_page(), 1252) << c.file;
    EXPECT_EQ(Names(file.Tables()), c.tables) << c.file;
  }
  const data::jet::File nwind(ReadFile("nwind.mdb"));
  const auto names = Names(nwind.Tables());
  // nwind.mdb is checked only for these names being present, so other tables it lists, and their
  // order, do not matter; Umsätze also checks that a non-ASCII table name comes back as UTF-8.
  for (const char* expected : {"Categories", "Customers", "Employees", "Orders", "Order Details", "Products",
                               "Shippers", "Suppliers", "Umsätze"})
    EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST(JetFile, ListsColumnsInOrderWithTheirTypes) {
  const data::jet::File file(ReadFile("catalogue-jet4.mdb"));
  const auto tables = file.Tables();
  std::vector<std::pair<std::string, int>> columns;
  // Pairs of name and numeric type code are compared as a whole, so both the column order and each
  // column's type must match.
  for (const auto& c : FindTable(tables, "uz").columns) columns.emplace_back(c.name, c.type);
  const std::vector<std::pair<std::string, int>> expected = {
      {"id", data::jet::kInt32},   {"id_mun", data::jet::kInt32}, {"nam", data::jet::kText},
      {"nam1", data::jet::kMemo},  {"addr", data::jet::kMemo},    {"dat_o", data::jet::kDateTime},
      {"phone", data::jet::kText}, {"vid", data::jet::kText},     {"razd", data::jet::kMemo}};
  EXPECT_EQ(columns, expected);

  const data::jet::File v1997(ReadFile("testV1997.mdb"));
  std::vector<std::string> names;
  const auto v1997_tables = v1997.Tables();
  for (const auto& c : FindTable(v1997_tables, "Table1").columns) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G", "H", "I"}));
}

TEST(JetFile, ReadsUnicodeTextCompressedOrNot) {
  const data::jet::File file(ReadFile("testUnicodeCompV2003.mdb"));
  // Rows are matched by their ID cell instead of by position, so the test does not depend on the
  // order rows are stored in; IDs not listed are read but not checked.
  const auto rows = Rows(file, FindTable(file.Tables(), "Table"));
  ASSERT_EQ(rows.size(), 8u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"1", "only ascii chars"}, {"2", "ääkkösiä"}, {"3", "Мир"}, {"4", "ϰαὶ τ\u1F79τ' ἐγὼ Κ\u1F7Bϰλωπα"},
      {"5", "漢字仮名交じり文"},   {"7", "ümlaut"}};
  for (const auto& [id, text] : expected) {
    bool found = false;
    for (const auto& row : rows)
      if (row[0] == id) {
        EXPECT_EQ(row[1], text) << "ID " << id;
        found = true;
      }
    EXPECT_TRUE(found) << id;
  }
}

TEST(JetFile, ReadsOlderFormatNumbersDatesAndFlags) {
  const data::jet::File file(ReadFile("testV1997.mdb"));
  const auto rows = Rows(file, FindTable(file.Tables(), "Table1"));
  // A midnight date prints without a time. 333333333 must arrive as an integer, because %.6g would
  // print a real of that size as 3.33333e+08.
  const std::vector<std::vector<std::string>> expected = {
      {"a", "b", "0", "0", "0", "0", "1981-12-12", "0", "0"},
      {"abcdefg", "hijklmnop", "2", "222", "333333333", "444.555", "1974-09-21", "3.5", "1"}};
  EXPECT_EQ(rows, expected);
}

TEST(JetFile, ReadsDatesBeforeAndFarAfterTheEpoch) {
  const data::jet::File file(ReadFile("DateTestDatabase.mdb"));
  const auto rows = Rows(file, FindTable(file.Tables(), "DateTest"));
  // Only the first four rows are checked; years below 1000 are padded to four digits, as
  // 0632-01-01 shows.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "2021-12-02", "2021-12-02", "2021-12-02", "Hello", "Hello"}));
  EXPECT_EQ(rows[1][1], "9999-01-01");
  EXPECT_EQ(rows[2][1], "1898-01-01");
  EXPECT_EQ(rows[2][2], "1899-01-01");
  EXPECT_EQ(rows[2][3], "1900-01-01");
  EXPECT_EQ(rows[3][1], "0632-01-01");
}

TEST(JetFile, FormatsDatesWithTimes) {
  // Days count from 1899-12-30 and the fraction is the time of day. For -1.25 the whole part -1
  // gives 1899-12-29 and the .25 counts forward from that midnight, giving 06:00:00 rather than
  // 18:00 of the day before. Values past 9999-12-31, too far before the epoch, or NaN give an
  // empty text.
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0, "1899-12-30"},           {1.0, "1899-12-31"},          {2.0, "1900-01-01"},
      {0.5, "1899-12-30 12:00:00"},  {-1.25, "1899-12-29 06:00:00"}, {24601.0, "1967-05-09"},
      {2958465.0, "9999-12-31"},     {2958466.0, ""},              {-700000.0, ""},
      {std::numeric_limits<double>::quiet_NaN(), ""}};
  for (const auto& [days, text] : cases) EXPECT_EQ(data::jet::FormatDateTime(days), text) << days;
}

TEST(JetFile, OlderFormatTablesFollowTheUsageMapNotStalePages) {
  // Umsätze's pages are listed in a bitmap; pages the table once used still carry its number
  // and would add rows that are no longer there.
  const data::jet::File file(ReadFile("nwind.mdb"));
  const auto tables = file.Tables();
  for (const char* name : {"Umsätze", "Orders", "Customers", "Employees", "Order Details", "Products"}) {
    const auto& table = FindTable(tables, name);
    // stored_rows comes from the table's definition; reading stale pages would make the rows read
    // outnumber it.
    EXPECT_EQ(Rows(file, table).size(), table.stored_rows) << name;
  }
  const auto customers = Rows(file, FindTable(tables, "Customers"));
  bool helsinki = false;
  // Counts alone could agree by chance, so one known value is also looked for among the customers'
  // cells.
  for (const auto& row : customers) helsinki = helsinki || std::find(row.begin(), row.end(), "Helsinki") != row.end();
  EXPECT_TRUE(helsinki);
}

TEST(JetFile, EveryTableOfEveryFileGivesTheRowCountItsDefinitionKeeps) {
  for (const char* name :
       {"nwind.mdb", "testV1997.mdb", "DateTestDatabase.mdb", "testUnicodeCompV2003.mdb", "catalogue-jet4.mdb"}) {
    const data::jet::File file(ReadFile(name));
    for (const auto& table : file.Tables()) {
      std::size_t rows = 0;
      // EXPECT_NO_THROW records a failure and goes on, so one unreadable table does not hide the
      // results of the others; each row must also have one cell per column.
      EXPECT_NO_THROW(file.ReadRows(table, [&](std::span<const data::jet::Cell> cells) {
        EXPECT_EQ(cells.size(), table.columns.size());
        ++rows;
      })) << name << " " << table.name;
      EXPECT_EQ(rows, table.stored_rows) << name << " " << table.name;
    }
  }
}

TEST(JetText, DecodesBothEncodings) {
  // Plain text is two bytes per character, low byte first.
  const std::vector<std::uint8_t> plain = {0x1C, 0x04, 0x38, 0x04, 0x40, 0x04};
  EXPECT_EQ(data::jet::Ucs2ToUtf8(plain), "Мир");
  // Compressed: "ab", switch to two-byte units for "Ж", back to single bytes for "c".
  const std::vector<std::uint8_t> compressed = {0xFF, 0xFE, 'a', 'b', 0x00, 0x16, 0x04, 0x00, 'c'};
  EXPECT_EQ(data::jet::Ucs2ToUtf8(compressed), "abЖc");
  // The two units of the pair join into one four-byte UTF-8 character, and the trailing odd byte
  // is dropped without an error.
  const std::vector<std::uint8_t> pair = {0x3D, 0xD8, 0x00, 0xDE, 0x3D};  // a surrogate pair, an odd byte
  EXPECT_EQ(data::jet::Ucs2ToUtf8(pair), "\xF0\x9F\x98\x80");
  // A high surrogate not followed by a low one becomes a replacement character, and the unit after
  // it still decodes on its own.
  const std::vector<std::uint8_t> lone = {0x3D, 0xD8, 'x', 0x00};
  EXPECT_EQ(data::jet::Ucs2ToUtf8(lone), "\xEF\xBF\xBDx");

  // Single-byte code pages map each byte through the page's own table; the bytes above 0x7F decide
  // the result, as the Ё, ё, № and € cases show.
  const std::vector<std::uint8_t> cp1251 = {0xCC, 0xE8, 0xF0, 0x20, 0xA8, 0xB8, 0xB9};
  EXPECT_EQ(data::jet::CodePageToUtf8(cp1251, 1251), "Мир Ёё№");
  const std::vector<std::uint8_t> cp1252 = {'U', 'm', 's', 0xE4, 't', 'z', 'e', 0x80};
  EXPECT_EQ(data::jet::CodePageToUtf8(cp1252, 1252), "Umsätze€");
  EXPECT_TRUE(data::jet::IsKnownCodePage(1251));
  EXPECT_FALSE(data::jet::IsKnownCodePage(0));
}

// Reads everything a file has, as the loader would; true when it was read, false for an error.
bool ReadsOrRefuses(std::vector<std::uint8_t> bytes, std::string* error) {
  // Only base::Error counts as a refusal; any other exception escapes to gtest and fails the test.
  // Every table's rows are read too, so damage past the definitions is reached, not just the
  // header.
  try {
    const data::jet::File file(std::move(bytes));
    for (const auto& table : file.Tables()) file.ReadRows(table, [](std::span<const data::jet::Cell>) {});
    return true;
  } catch (const base::Error& e) {
    *error = e.what();
    return false;
  }
}

TEST(JetFile, CutAndDamagedFilesAreRefusedWithAReason) {
  for (const char* name : {"testV1997.mdb", "catalogue-jet4.mdb", "testUnicodeCompV2003.mdb"}) {
    const auto whole = ReadFile(name);
    std::string error;
    EXPECT_TRUE(ReadsOrRefuses(whole, &error)) << name << ": " << error;
    // A cut file may still read whole if all it needs lies before the cut, so a successful read is
    // accepted; only a refusal is checked, and it must give a reason.
    for (const std::size_t size : {std::size_t(0), std::size_t(19), std::size_t(100), std::size_t(2048),
                                   std::size_t(3 * 2048), whole.size() / 3, whole.size() - 1}) {
      std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
      error.clear();
      if (!ReadsOrRefuses(cut, &error)) {
        EXPECT_FALSE(error.empty()) << name << " cut to " << size;
      }
    }
    // The first pages scrambled: refused or read, never a crash (the fuzz target goes further).
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
      auto damaged = whole;
      // Eight random bytes per round land from offset 64 up to the end of the file or its first 64
      // KiB, whichever comes first; the first 64 bytes stay as they were.
      for (int k = 0; k < 8; ++k) damaged[64 + random() % (std::min<std::size_t>(whole.size(), 16 * 4096) - 64)] = std::uint8_t(random());
      error.clear();
      if (!ReadsOrRefuses(damaged, &error)) {
        EXPECT_FALSE(error.empty());
      }
    }
  }
  std::string error;
  // A file without the signature is refused with this exact text.
  EXPECT_FALSE(ReadsOrRefuses({'n', 'o', 't'}, &error));
  EXPECT_EQ(error, "not a Jet database (no signature)");
  // A cut file names the fault.
  auto cut = ReadFile("catalogue-jet4.mdb");
  // Two 4096-byte pages are kept; the reason names the size left, 2 * 4096 = 8192 bytes.
  cut.resize(4096 * 2);
  EXPECT_FALSE(ReadsOrRefuses(cut, &error));
  EXPECT_EQ(error, "the file is damaged: the file is cut short (8192 bytes)");
}

TEST(JetFile, DamageInTheStructureIsNamed) {
  // catalogue-jet4.mdb: the definition of mun is page 24 (4096-byte pages).
  const auto whole = ReadFile("catalogue-jet4.mdb");
  // Byte offset of page 24; each case below patches bytes relative to it.
  const std::size_t mun = 24 * 4096;
  struct Case {
    std::size_t at;
    std::vector<std::uint8_t> bytes;
    std::string error;
  };
  // Writing the page's own number 24 at offset 4 makes the definition chain lead back to page 24;
  // 0x01 as the first byte is not a table definition's type; at offset 55 the three 0xFF bytes
  // form page 16777215 (0xFFFFFF) in a file of 40 pages; the last case is refused as a field
  // running past its bounds.
  const std::vector<Case> cases = {
      {mun + 4, {24, 0, 0, 0}, "the file is damaged: the definition on page 24 runs in a loop"},
      {mun, {0x01}, "the file is damaged: page 24 is not a table definition"},
      {mun + 55, {0, 0xFF, 0xFF, 0xFF}, "the file is damaged: page 16777215 is past the end of the file (40 pages)"},
      {mun + 45, {0xFF, 0xFF}, "the file is damaged: a field runs past its page or row"},
  };
  for (const auto& c : cases) {
    // Each case patches a fresh copy, so one case's damage never reaches the next.
    auto damaged = whole;
    std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + std::ptrdiff_t(c.at));
    std::string error;
    EXPECT_FALSE(ReadsOrRefuses(damaged, &error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
