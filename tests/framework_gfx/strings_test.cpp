// TStringList: CR LF text, sorting with the duplicates rule, objects, update brackets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/framework/exceptions.h"
#include "platform/framework/strings.h"

namespace {

// Copies the items in index order through operator[], so a whole list can be compared with
// EXPECT_EQ.
std::vector<std::string> Items(const TStrings& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

using Lines = std::vector<std::string>;

TEST(StringList, TextEndsEveryItemWithCrLf) {
  TStringList list;
  EXPECT_EQ(list.Text(), "");
  list.Add("Разделы");
  list.Add("");
  list.Add("экспозиции");
  // Every item, the empty one included, ends with CR LF, so non-empty text always ends with a line
  // break.
  EXPECT_EQ(list.Text(), "Разделы\r\n\r\nэкспозиции\r\n");
}

TEST(StringList, SettingTextSplitsAtAnyLineEnd) {
  struct Case {
    const char* text;
    Lines items;
  } cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\ntwo", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"one\r\rtwo", {"one", "", "two"}},
      {"\r\n", {""}},
      {"a\n\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.Add("old");
    // SetText replaces the earlier "old" item. The cases show that a final line end adds no empty
    // item, "\r\n" counts as one break, and "\n\r\n" is two breaks with an empty item between
    // them.
    list.SetText(c.text);
    EXPECT_EQ(Items(list), c.items) << c.text;
  }
}

TEST(StringList, SortedListsApplyTheDuplicatesRule) {
  struct Case {
    TDuplicates rule;
    Lines items;
  } cases[] = {
      {dupIgnore, {"a", "b", "c"}},
      {dupAccept, {"a", "b", "B", "c"}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetSorted(true);
    list.SetDuplicates(c.rule);
    // With the default case-insensitive comparison, "B" duplicates "b". dupIgnore drops the later
    // "B", while dupAccept keeps it right after "b".
    for (const char* s : {"b", "a", "B", "c"}) list.Add(s);
    EXPECT_EQ(Items(list), c.items);
  }
  TStringList strict;
  strict.SetSorted(true);
  strict.SetDuplicates(dupError);
  strict.Add("b");
  // dupError throws and leaves the list with its single item.
  EXPECT_THROW(strict.Add("B"), EStringListError);
  EXPECT_EQ(strict.Count(), 1);
  // Insert with an explicit index into a sorted list is refused with EStringListError, even for a
  // string that is not a duplicate.
  EXPECT_THROW(strict.Insert(0, "a"), EStringListError);
}

TEST(StringList, CyrillicSortsByAlphabetWithYoAfterYe) {
  TStringList list;
  for (const char* s : {"яблоко", "Ёж", "жук", "ель", "Абрикос", "Ель"}) list.Add(s);
  // Sorting after the adds reorders the existing items. Ё must fall between Е and Ж, although its
  // code point lies before А.
  list.SetSorted(true);
  EXPECT_EQ(Items(list), (Lines{"Абрикос", "ель", "Ель", "Ёж", "жук", "яблоко"}));
  list.SetCaseSensitive(true);
  // The case-sensitive order puts every capitalised item before every lower-case one, still with Ё
  // after Е.
  EXPECT_EQ(Items(list), (Lines{"Абрикос", "Ель", "Ёж", "ель", "жук", "яблоко"}));
}

TEST(StringList, IndexOfIgnoresLetterCaseUnlessAsked) {
  TStringList list;
  for (const char* s : {"Все", "Школьный музей", "музей"}) list.Add(s);
  EXPECT_EQ(list.IndexOf("ШКОЛЬНЫЙ МУЗЕЙ"), 1);
  EXPECT_EQ(list.IndexOf("МУЗЕЙ"), 2);
  // Only whole items match, so the prefix "музе" is not found.
  EXPECT_EQ(list.IndexOf("музе"), -1);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("МУЗЕЙ"), -1);
  EXPECT_EQ(list.IndexOf("музей"), 2);
  list.SetSorted(true);
  // The case-sensitive sorted order (В, Ш, then lower-case м) equals the insertion order, so the
  // indexes stay 2 and 1.
  EXPECT_EQ(list.IndexOf("музей"), 2);
  EXPECT_EQ(list.IndexOf("Школьный музей"), 1);
}

// Letter case is ignored in every script, as the list box, the tree view and the record filter
// ignore it: not only in Latin and Cyrillic.
TEST(StringList, IndexOfIgnoresLetterCaseBeyondLatinAndCyrillic) {
  TStringList list;
  for (const char* s : {"École", "Ελλάδα", "Ёлка"}) list.Add(s);
  EXPECT_EQ(list.IndexOf("école"), 0);
  EXPECT_EQ(list.IndexOf("ΕΛΛΆΔΑ"), 1);
  EXPECT_EQ(list.IndexOf("ёЛКА"), 2);
}

TEST(StringList, ObjectsTravelWithTheirItems) {
  TStringList list;
  list.SetSorted(true);
  list.AddObject("c", 3);
  list.AddObject("a", 1);
  list.AddObject("b", 2);
  // Sorting carries each object with its string, so a, b and c hold 1, 2 and 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(list.Objects(i), i + 1);
  EXPECT_EQ(list.IndexOfObject(2), 1);
  // Deleting "a" moves "b" and its object 2 to index 0.
  list.Delete(0);
  EXPECT_EQ(list.Objects(0), 2);
  TStringList copy;
  // Assign copies the objects as well as the strings.
  copy.Assign(list);
  EXPECT_EQ(copy.Text(), "b\r\nc\r\n");
  EXPECT_EQ(copy.Objects(1), 3);
}

TEST(StringList, BadIndexesThrowWithTheIndex) {
  TStringList list;
  list.Add("x");
  try {
    list.Get(5);
    FAIL();
  } catch (const EStringListError& e) {
    // The message carries the rejected index.
    EXPECT_STREQ(e.what(), "List index out of bounds (5)");
  }
  EXPECT_THROW(list.Delete(-1), EStringListError);
  EXPECT_THROW(list.Insert(2, "y"), EStringListError);
  // An index equal to Count appends, while Count + 1 was refused just above.
  list.Insert(1, "y");  // at the end is allowed
  EXPECT_EQ(list.Count(), 2);
}

TEST(StringList, UpdateBracketsAnnounceOneChange) {
  TStringList list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  list.Add("a");
  EXPECT_EQ(changes, 1);
  list.BeginUpdate();
  list.BeginUpdate();
  list.Add("b");
  list.Add("c");
  list.EndUpdate();
  // BeginUpdate calls nest. Only the outermost EndUpdate announces, and it announces the two adds
  // as a single change.
  EXPECT_EQ(changes, 1);
  list.EndUpdate();
  EXPECT_EQ(changes, 2);
  list.BeginUpdate();
  list.EndUpdate();
  // A bracket with no change inside announces nothing.
  EXPECT_EQ(changes, 2);  // nothing changed
  list.SetText("x\r\ny");
  // Replacing the text with two lines counts as one change.
  EXPECT_EQ(changes, 3);
}

}  // namespace
