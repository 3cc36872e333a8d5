// The equality the tree fill and the card compare catalogue values with.
#include <gtest/gtest.h>

#include "app/store/catalogue_value.h"

namespace {

// These wrappers build one CatalogueValue of each kind, so each case below reads as a plain pair
// of values.
CatalogueValue Text(const char* text) { return CatalogueValue(data::Value::Text(text)); }
CatalogueValue Integer(std::int64_t value) { return CatalogueValue(data::Value::Integer(value)); }
CatalogueValue Date(int y, int m, int d) { return CatalogueValue(data::Value::FromDate(data::Date{y, m, d})); }

TEST(CatalogueValue, EqualOnlyAsTheSameTextOrBothNull) {
  struct Case {
    CatalogueValue a, b;
    bool equal;
    const char* why;
  };
  // Each case is checked both ways round, so the table fixes a symmetric equality: texts are equal
  // only when every character matches, two nulls are equal, and an integer or a date equals
  // nothing, not even itself.
  const Case cases[] = {
      {Text("Галерея"), Text("Галерея"), true, "same characters"},
      {Text("Галерея"), Text("галерея"), false, "letter case counts"},
      {Text("Галерея"), Text("Галерея "), false, "nothing trimmed"},
      {Text(""), Text(""), true, "two empty texts"},
      {CatalogueValue(), CatalogueValue(), true, "two nulls"},
      {CatalogueValue(), Text(""), false, "null is no text, not even the empty one"},
      {Integer(5), Integer(5), false, "an integer equals nothing"},
      {Integer(5), Text("5"), false, "not even its digits"},
      {Date(2001, 9, 1), Date(2001, 9, 1), false, "a date equals nothing"},
      {CatalogueValue(), Integer(0), false, "null is no integer"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.why;
    EXPECT_EQ(c.b == c.a, c.equal) << c.why << " (swapped)";
  }
  // Against a node's text.
  EXPECT_TRUE(Text("Район") == std::string_view("Район"));
  // Against a plain string, a null does not match even the empty text, and an integer does not
  // match its own digits.
  EXPECT_FALSE(CatalogueValue() == std::string_view(""));
  EXPECT_FALSE(Integer(5) == std::string_view("5"));
}

}  // namespace
