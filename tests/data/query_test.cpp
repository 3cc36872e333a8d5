// Queries, the static cursor and the record filter over a small catalogue database.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/base/error.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "tests/data/fixture_db.h"
#include "tests/data/error_text.h"

namespace {

// Each test gets its own database file in a fresh temporary folder, an open connection to it and
// the organisations query, not yet opened.
class QueryTest : public testing::Test {
 protected:
  void SetUp() override {
    fixture::WriteDatabase(dir_.path() / "res.dat", fixture::SmallCatalogueSql());
    // Only the Data Source part is built from the folder; the rest is fixed text passed along with
    // it.
    connection_.SetConnectionString("Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";Data Source=" + dir_.Folder() +
                                    "res.dat;Persist Security Info=True");
    connection_.Open();
    // The join selects nam from both tables, which the qualified-name test relies on; rows come
    // sorted by the organisation's name.
    organisations_.SetSql(data::Query::JoinLines({"SELECT mun.nam, uz.nam, uz.id, uz.vid",
                                                  "FROM uz INNER JOIN mun ON uz.id_mun = mun.id", "order by uz.nam"}));
    // A static cursor keeps its rows after opening; the filter test closes the connection and
    // still filters them.
    organisations_.SetCursorType(data::CursorType::kStatic);
  }

  // Leaves the cursor at the end. Eof turns true only after Next moves past the last row, so the
  // last row is collected too.
  std::vector<std::string> VisibleNames(const std::string& field) {
    std::vector<std::string> names;
    for (organisations_.First(); !organisations_.Eof(); organisations_.Next())
      names.push_back(organisations_.FieldByName(field).AsText());
    return names;
  }

  // Forwards to datatest::ErrorOf; tests compare its text with whole messages that start with the
  // query's name.
  static std::string ErrorOf(const std::function<void()>& action) { return datatest::ErrorOf(action); }

  // Declared in this order so the folder exists before the database is written and is removed
  // last; members are destroyed in reverse, so the query, built from the connection, goes before
  // it.
  fixture::TempDir dir_;
  data::Connection connection_;
  data::Query organisations_{"ADOQuery2", connection_};
};

TEST_F(QueryTest, MultiLineTextsEndEveryLineWithCrLf) {
  // Each line, the last one too, ends with CR LF: {"a", "b"} gives a, CR LF, b, CR LF.
  EXPECT_EQ(data::Query::JoinLines({"a", "b"}), "a\r\nb\r\n");
}

TEST_F(QueryTest, SharedColumnNamesAreQualified) {
  // Only names that occur twice among the selected columns get their table in front: nam comes
  // from both tables, while id is selected from uz alone, so it stays bare although mun has an id
  // too.
  organisations_.Open();
  ASSERT_EQ(organisations_.FieldCount(), 4);
  EXPECT_EQ(organisations_.FieldName(0), "mun.nam");
  EXPECT_EQ(organisations_.FieldName(1), "uz.nam");
  EXPECT_EQ(organisations_.FieldName(2), "id");
  EXPECT_EQ(organisations_.FieldName(3), "vid");
}

TEST_F(QueryTest, FieldListHidesColumnsFromFieldsButNotFromTheFilter) {
  // Set before Open, the list hides vid from FieldByName and from index 3, yet the filter below
  // still matches on it.
  organisations_.SetFieldNames({"mun.nam", "uz.nam", "id"});
  organisations_.Open();
  EXPECT_EQ(organisations_.FieldCount(), 3);
  EXPECT_EQ(ErrorOf([&] { organisations_.FieldByName("vid"); }), "ADOQuery2: Field 'vid' not found");
  EXPECT_EQ(ErrorOf([&] { organisations_.Fields(3); }), "ADOQuery2: Field index out of range");
  organisations_.SetFilter("([vid] like '%галерея%')");
  organisations_.SetFiltered(true);
  EXPECT_EQ(VisibleNames("uz.nam"), std::vector<std::string>{"Лицей О'Нил"});
}

TEST_F(QueryTest, CursorWalksInOrderAndEofStaysOnTheLastRow) {
  organisations_.Open();
  // RecNo counts from 1, and an opened non-empty result starts on its first row.
  EXPECT_EQ(organisations_.RecordCount(), 8);
  EXPECT_EQ(organisations_.RecNo(), 1);
  // The expected order places школа села Ёлкино before ШКОЛА-ИНТЕРНАТ № 1, so letter case does not
  // decide it and the space sorts before the hyphen.
  EXPECT_EQ(VisibleNames("uz.nam"),
            (std::vector<std::string>{"Гимназия № 3", "Детский сад «Ёлочка»", "Лицей О'Нил", "МБОУ «Средняя школа № 2»",
                                      "Основная школа № 9", "Центр-творчества", "школа села Ёлкино",
                                      "ШКОЛА-ИНТЕРНАТ № 1"}));
  EXPECT_TRUE(organisations_.Eof());
  EXPECT_EQ(organisations_.RecNo(), 8);
  // Next at the end keeps the cursor on the last row, whose fields stay readable.
  organisations_.Next();
  EXPECT_TRUE(organisations_.Eof());
  EXPECT_EQ(organisations_.Fields(1).AsText(), "ШКОЛА-ИНТЕРНАТ № 1");
  EXPECT_EQ(organisations_.Fields(2).kind(), data::ValueKind::kInteger);
}

TEST_F(QueryTest, EmptyResultIsAtEofAtOnce) {
  organisations_.SetSql("select * from uz where id = 1000");
  organisations_.Open();
  EXPECT_TRUE(organisations_.Eof());
  EXPECT_EQ(organisations_.RecordCount(), 0);
  // With no rows, RecNo is 0 and a field reads as null instead of raising an error.
  EXPECT_EQ(organisations_.RecNo(), 0);
  organisations_.First();
  organisations_.Next();
  EXPECT_TRUE(organisations_.Eof());
  EXPECT_TRUE(organisations_.FieldByName("nam").IsNull());
}

TEST_F(QueryTest, FilterWorksOnTheKeptRowsWithoutRunningTheQueryAgain) {
  organisations_.Open();
  // Any new query would fail now, so the counts below can only come from rows kept when the query
  // opened.
  connection_.Close();  // nothing to run a query with any more
  organisations_.SetFilter("([uz.nam] like '%ШКОЛ%')");
  organisations_.SetFiltered(true);
  // RecordCount and RecNo count only the rows the filter admits.
  EXPECT_EQ(organisations_.RecordCount(), 4);
  EXPECT_EQ(organisations_.RecNo(), 1);
  EXPECT_EQ(VisibleNames("uz.nam"), (std::vector<std::string>{"МБОУ «Средняя школа № 2»", "Основная школа № 9",
                                                              "школа села Ёлкино", "ШКОЛА-ИНТЕРНАТ № 1"}));
  // Changing the filter while filtering is on applies at once; matching ignores case, Ё against ё
  // included.
  organisations_.SetFilter("([mun.nam] like '%ЁЛКИН%') and ([uz.nam] like '%ёлк%')");
  EXPECT_EQ(VisibleNames("uz.nam"), std::vector<std::string>{"школа села Ёлкино"});
  organisations_.SetFiltered(false);
  EXPECT_EQ(organisations_.RecordCount(), 8);
  organisations_.SetFilter("");
  organisations_.SetFiltered(true);  // an empty filter admits every row
  EXPECT_EQ(organisations_.RecordCount(), 8);
}

TEST_F(QueryTest, MalformedFilterLeavesFilteringOff) {
  organisations_.Open();
  organisations_.SetFilter("([uz.nam] like '%ШКОЛ%')");
  organisations_.SetFiltered(true);
  organisations_.SetFiltered(false);
  organisations_.SetFilter("([uz.nam] like '%О'Нил%')");
  // The apostrophe in О'Нил ends the quoted pattern early, so the parser meets text where it wants
  // the closing bracket.
  EXPECT_EQ(ErrorOf([&] { organisations_.SetFiltered(true); }),
            "ADOQuery2: Invalid filter: expected ')' at position 20");
  // A filter that fails to parse is not switched on, and the earlier filter stays off, so all 8
  // rows remain.
  EXPECT_FALSE(organisations_.Filtered());
  EXPECT_EQ(organisations_.RecordCount(), 8);
  organisations_.SetFilter("([nope] like '%a%')");
  // An unknown column is caught when filtering is switched on, not when the text is set.
  EXPECT_EQ(ErrorOf([&] { organisations_.SetFiltered(true); }), "ADOQuery2: Invalid filter: unknown column 'nope'");
  EXPECT_FALSE(organisations_.Filtered());
}

TEST_F(QueryTest, ClosedDatasetRefusesEveryCursorOperation) {
  // The query was never opened; each cursor call, reading calls included, raises the same message.
  const std::string closed = "ADOQuery2: Cannot perform this operation on a closed dataset";
  EXPECT_EQ(ErrorOf([&] { organisations_.First(); }), closed);
  EXPECT_EQ(ErrorOf([&] { organisations_.Next(); }), closed);
  EXPECT_EQ(ErrorOf([&] { organisations_.Eof(); }), closed);
  EXPECT_EQ(ErrorOf([&] { organisations_.RecordCount(); }), closed);
  EXPECT_EQ(ErrorOf([&] { organisations_.FieldByName("id"); }), closed);
  EXPECT_EQ(ErrorOf([&] { organisations_.Fields(0); }), closed);
}

TEST_F(QueryTest, ParametersAreBoundAtEveryOpening) {
  data::Query card("ADOQuery3", connection_);
  card.SetSql("select * from uz where id=:p1");
  card.DeclareParameter("p1", data::Value());
  for (const int id : {3, 5, 1000, 4}) {
    // Closed before rebinding; the new value takes effect at the next Open.
    card.Close();
    card.ParamByName("p1") = data::Value::Integer(id);
    card.Open();
    if (id == 1000) {
      EXPECT_TRUE(card.Eof());
    } else {
      // id 1000 matches no row, so that opening is checked for Eof instead of a value.
      EXPECT_EQ(card.FieldByName("id").integer(), id);
    }
  }
  card.Close();
  card.ParamByName("p1") = data::Value::Text("2");  // a text key is compared as the integer it spells
  card.Open();
  EXPECT_EQ(card.FieldByName("nam").AsText(), "ШКОЛА-ИНТЕРНАТ № 1");
  EXPECT_EQ(ErrorOf([&] { card.ParamByName("p2"); }), "ADOQuery3: Parameter 'p2' not found");
}

TEST_F(QueryTest, ValuesOfEveryKind) {
  data::Query card("ADOQuery3", connection_);
  card.SetSql("select * from uz where id=5");
  card.Open();
  EXPECT_EQ(card.FieldByName("nam").kind(), data::ValueKind::kText);
  // Row 5 has no opening date, so dat_o is null there.
  EXPECT_TRUE(card.FieldByName("dat_o").IsNull());
  card.Close();
  card.SetSql("select * from uz where id=4");
  card.Open();
  EXPECT_EQ(card.FieldByName("dat_o").kind(), data::ValueKind::kDate);
  // Field names are matched without regard to case, and a date reads as day.month.year, 29.02.2012
  // here.
  EXPECT_EQ(card.FieldByName("DAT_O").AsText(), "29.02.2012");
  EXPECT_EQ(card.FieldByName("phone").AsText(), "");
  EXPECT_EQ(ErrorOf([&] { card.FieldByName("nam2"); }), "ADOQuery3: Field 'nam2' not found");
}

TEST_F(QueryTest, SqlErrorsCarryTheQueryName) {
  organisations_.SetSql("select * from missing_table");
  // The database's message is passed on with the query name in front, and the failed Open leaves
  // the query inactive.
  EXPECT_EQ(ErrorOf([&] { organisations_.Open(); }), "ADOQuery2: no such table: missing_table");
  EXPECT_FALSE(organisations_.Active());
}

}  // namespace
