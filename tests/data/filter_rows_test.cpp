// The record filter over a result large enough that repeating texts are stored once and
// distinct ones are not: every filter, applied in any order on the open query, must admit
// exactly the rows a plain check of each row admits.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "tests/data/fixture_db.h"

namespace {

constexpr int kRows = 6000;

// kind: two texts over and over, and nulls; nam: distinct; late: distinct for the first 5000 rows,
// then one text again and again (equal to row 1's); n: small integers.
constexpr char kSql[] =
    "WITH RECURSIVE r(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM r WHERE id < 6000) "
    "SELECT id, CASE id % 3 WHEN 0 THEN 'Музей' WHEN 1 THEN 'МУЗЕЙ истории' END AS kind, "
    "'Имя ' || id AS nam, CASE WHEN id <= 5000 THEN 'Х' || id ELSE 'Х1' END AS late, id % 7 AS n FROM r";

struct FilterCase {
  const char* filter;
  std::function<bool(int id)> admits;
};

bool Contains(int id, const char* digits) { return std::to_string(id).find(digits) != std::string::npos; }

const FilterCase kCases[] = {
    // A pattern that matches the empty text still admits no null.
    {"[kind] like '%'", [](int id) { return id % 3 != 2; }},
    {"([kind] like '%%') and ([n] like '%')", [](int id) { return id % 3 != 2; }},
    {"[kind] like '%музей%'", [](int id) { return id % 3 != 2; }},
    {"[kind] like 'музей'", [](int id) { return id % 3 == 0; }},
    {"([kind] like '%ИСТОР%') and ([nam] like '%99%')", [](int id) { return id % 3 == 1 && Contains(id, "99"); }},
    {"[nam] like 'имя 1*'", [](int id) { return std::to_string(id)[0] == '1'; }},
    {"[late] like 'х1'", [](int id) { return id == 1 || id > 5000; }},
    {"([n] like '3') and ([kind] like '%й')", [](int id) { return id % 7 == 3 && id % 3 == 0; }},
};

class FilterRows : public testing::Test {
 protected:
  void SetUp() override {
    fixture::WriteDatabase(dir_.path() / "res.dat", "CREATE TABLE t (x INTEGER);");
    connection_.SetConnectionString("Data Source=" + dir_.Folder() + "res.dat");
    connection_.Open();
    query_.SetSql(kSql);
    query_.Open();
  }

  std::vector<int> VisibleIds() {
    std::vector<int> ids;
    for (query_.First(); !query_.Eof(); query_.Next()) ids.push_back(int(query_.FieldByName("id").integer()));
    return ids;
  }

  fixture::TempDir dir_;
  data::Connection connection_;
  data::Query query_{"ADOQuery2", connection_};
};

TEST_F(FilterRows, EveryFilterInAnyOrderAdmitsExactlyTheMatchingRows) {
  // Forwards, backwards, then forwards again: folded texts kept from one filter serve the next.
  std::vector<const FilterCase*> order;
  for (const auto& c : kCases) order.push_back(&c);
  for (auto it = std::rbegin(kCases); it != std::rend(kCases); ++it) order.push_back(&*it);
  for (const auto& c : kCases) order.push_back(&c);
  for (const FilterCase* c : order) {
    std::vector<int> expected;
    for (int id = 1; id <= kRows; ++id)
      if (c->admits(id)) expected.push_back(id);
    query_.SetFiltered(false);
    query_.SetFilter(c->filter);
    query_.SetFiltered(true);
    EXPECT_EQ(VisibleIds(), expected) << c->filter;
    EXPECT_EQ(query_.RecordCount(), int(expected.size())) << c->filter;
  }
}

TEST_F(FilterRows, ReopeningForgetsTheFoldedTextsOfTheLastOpening) {
  query_.SetFilter("[kind] like 'музей'");
  query_.SetFiltered(true);
  ASSERT_EQ(query_.RecordCount(), kRows / 3);
  query_.Close();
  query_.SetSql("SELECT 1 AS id, 'другой' AS kind UNION ALL SELECT 2, 'Музей'");
  query_.Open();
  EXPECT_EQ(VisibleIds(), std::vector<int>{2});
}

}  // namespace
