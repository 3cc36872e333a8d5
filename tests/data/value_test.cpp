// Field values and their text conversion.
#include <gtest/gtest.h>

#include "platform/data/value.h"

namespace {

TEST(Value, TextConversionOfEveryKind) {
  EXPECT_EQ(data::Value().AsText(), "");
  EXPECT_EQ(data::Value::Text(" как есть ").AsText(), " как есть ");
  EXPECT_EQ(data::Value::Integer(-42).AsText(), "-42");
  // Dates print as day.month.year with two-digit day and month, so {2005, 5, 9} gives
  // "09.05.2005".
  EXPECT_EQ(data::Value::FromDate({2005, 5, 9}).AsText(), "09.05.2005");
}

TEST(Value, DatesAreReadStrictly) {
  EXPECT_EQ(data::ParseIsoDate("2012-02-29"), (data::Date{2012, 2, 29}));
  EXPECT_EQ(data::ParseIsoDate("2000-01-02 10:30:00"), (data::Date{2000, 1, 2}));
  EXPECT_FALSE(data::ParseIsoDate("2011-02-29"));
  // 1900 is divisible by 100 but not by 400, so it has no 29 February; 2012 does.
  EXPECT_FALSE(data::ParseIsoDate("1900-02-29"));
  EXPECT_FALSE(data::ParseIsoDate("2011-13-01"));
  // Month and day must each be exactly two digits.
  EXPECT_FALSE(data::ParseIsoDate("2011-1-01"));
  EXPECT_FALSE(data::ParseIsoDate("2011-01-01x"));
  EXPECT_FALSE(data::ParseIsoDate("01.09.1987"));
  EXPECT_EQ(data::ParseShortDate("01.09.1987"), (data::Date{1987, 9, 1}));
  EXPECT_FALSE(data::ParseShortDate("31.04.1987"));
}

TEST(Value, IntegersAreWholeTexts) {
  EXPECT_EQ(data::ParseInteger("12"), 12);
  EXPECT_EQ(data::ParseInteger("-7"), -7);
  EXPECT_EQ(data::ParseInteger("+7"), 7);
  EXPECT_FALSE(data::ParseInteger("+-7"));
  EXPECT_FALSE(data::ParseInteger("12a"));
  EXPECT_FALSE(data::ParseInteger(""));
  EXPECT_FALSE(data::ParseInteger(" 1"));
  // A number too large for the integer type is refused rather than wrapped.
  EXPECT_FALSE(data::ParseInteger("99999999999999999999"));
}

TEST(Value, EqualityIsExact) {
  EXPECT_EQ(data::Value::Text("Школа"), data::Value::Text("Школа"));
  EXPECT_NE(data::Value::Text("Школа"), data::Value::Text("школа"));
  EXPECT_NE(data::Value::Text("Школа"), data::Value::Text("Школа "));
  EXPECT_NE(data::Value(), data::Value::Text(""));
  EXPECT_EQ(data::Value(), data::Value());
}

}  // namespace
