// The Russian order put into a query's ORDER BY at run time, and what it must leave alone.
#include <gtest/gtest.h>

#include "platform/data/collated_order.h"

namespace {

TEST(CollatedOrder, AddsTheCollationToEachOuterTermOnly) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"select * from mun order by nam", "select * from mun order by nam COLLATE R"},
      {"SELECT mun.nam, uz.nam, uz.id, uz.vid\r\nFROM uz INNER JOIN mun ON uz.id_mun = mun.id\r\norder by uz.nam\r\n",
       "SELECT mun.nam, uz.nam, uz.id, uz.vid\r\nFROM uz INNER JOIN mun ON uz.id_mun = mun.id\r\norder by uz.nam "
       "COLLATE R\r\n"},
      {"select * from t ORDER  BY a DESC, [b c] asc nulls last, 2", "select * from t ORDER  BY a COLLATE R DESC, [b c] COLLATE R asc nulls last, 2 COLLATE R"},
      {"select * from t order by a collate nocase, b", "select * from t order by a collate nocase, b COLLATE R"},
      {"select * from t order by lower(a||',') limit 5", "select * from t order by lower(a||',') COLLATE R limit 5"},
      {"select * from t order by a;", "select * from t order by a COLLATE R;"},
      // A column named like a keyword of the clause is still a term.
      {"select * from t order by last", "select * from t order by last COLLATE R"},
      // Sub-queries, windows, quoted texts and comments keep their own.
      {"select (select x from u order by x) from t", "select (select x from u order by x) from t"},
      {"select row_number() over (order by a) from t order by b",
       "select row_number() over (order by a) from t order by b COLLATE R"},
      {"select 'order by a' from t", "select 'order by a' from t"},
      {"select \"order by\" from t -- order by a\n", "select \"order by\" from t -- order by a\n"},
      {"select * from t /* order by a */", "select * from t /* order by a */"},
      {"select * from foto where id_uz=:p1", "select * from foto where id_uz=:p1"},
      // Broken texts stay in bounds and reach SQLite, which reports them.
      {"select 'unclosed order by a", "select 'unclosed order by a"},
      {"select * from t order by", "select * from t order by"},
      {"select * from t order by (a", "select * from t order by (a COLLATE R"},
      {"", ""},
  };
  for (const auto& [sql, expected] : cases) EXPECT_EQ(data::WithCollatedOrder(sql, "R"), expected) << sql;
}

}  // namespace
