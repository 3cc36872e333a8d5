// The edit's text record without a window: word movement, line breaks, undo and limits.
#include <gtest/gtest.h>

#include "platform/controls/edit_text.h"

namespace {

using controls::EditText;

// Builds a record holding text with the undo history cleared, so no test can undo the Assign.
EditText With(std::u32string text) {
  EditText t;
  t.Assign(std::move(text));
  t.ForgetUndo();
  return t;
}

// from is the starting position, and left and right are the positions WordLeft and WordRight must
// return from it.
struct WordCase {
  std::u32string text;
  std::size_t from;
  std::size_t left;
  std::size_t right;
};

// Positions are code-point indices. In the first text, from 8 inside the second word, left goes to
// its start at 6 and right to the next start at 14; from the end at 18, right stays at 18. In
// "ab\r\ncd", from 2 right skips CR LF together to 4.
TEST(EditTextTest, WordMovementStopsAtWordStartsAcrossScriptsAndBreaks) {
  const WordCase cases[] = {
      {U"музей истории края", 0, 0, 6},
      {U"музей истории края", 8, 6, 14},
      {U"музей истории края", 18, 14, 18},
      {U"one,  two", 0, 0, 3},    // punctuation is a word of its own
      {U"one,  two", 3, 0, 6},
      {U"ab\r\ncd", 2, 0, 4},     // a line break is one stop, CR LF never split
      {U"ab\r\ncd", 4, 2, 6},
      {U"  lead", 0, 0, 2},
  };
  for (const WordCase& c : cases) {
    const EditText t = With(c.text);
    EXPECT_EQ(t.WordLeft(c.from), c.left) << "from " << c.from;
    EXPECT_EQ(t.WordRight(c.from), c.right) << "from " << c.from;
  }
}

// Indices: "Музей" is 0..4, the comma 5, "№2" 11..12, CR 13, LF 14 and the last word 15..20. At
// 13, before the CR, the word ending there (11..13) is chosen.
TEST(EditTextTest, WordAtPicksTheRunUnderThePosition) {
  const EditText t = With(U"Музей, зал №2\r\nвторой");
  EXPECT_EQ(t.WordAt(2), std::make_pair(std::size_t(0), std::size_t(5)));
  EXPECT_EQ(t.WordAt(5), std::make_pair(std::size_t(5), std::size_t(6)));   // the comma
  EXPECT_EQ(t.WordAt(13), std::make_pair(std::size_t(11), std::size_t(13)));  // end of line: the last word
  EXPECT_EQ(t.WordAt(16), std::make_pair(std::size_t(15), std::size_t(21)));
}

// Index 2 lies between CR and LF. MoveCaret(2) lands on 3, and stepping from 3 or 1 jumps the
// whole break. Select(99, 0) clamps the anchor to 4, the text length.
TEST(EditTextTest, PositionsNeverFallInsideALineBreak) {
  EditText t = With(U"a\r\nb");
  t.MoveCaret(2, false);
  EXPECT_EQ(t.caret(), 3u);
  EXPECT_EQ(t.PreviousPosition(3), 1u);
  EXPECT_EQ(t.NextPosition(1), 3u);
  t.Select(99, 0);
  EXPECT_EQ(t.anchor(), 4u);
}

// A lone LF, a lone CR and CR LF each become CR LF. FirstLine stops at the first break, or returns
// all of the text when there is none.
TEST(EditTextTest, LineBreaksBecomeCrLf) {
  EXPECT_EQ(controls::NormalizeLineBreaks(U"a\nb\rc\r\nd\n\n"), U"a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_EQ(controls::FirstLine(U"first\r\nsecond"), U"first");
  EXPECT_EQ(controls::FirstLine(U"only"), U"only");
}

// The three letters are typed with kTyping and stay well below the limit of 100. Undo removes them
// as one step, and a second Undo puts them back.
TEST(EditTextTest, ARunOfTypingIsUndoneAsOneChangeAndUndoTwiceRedoes) {
  EditText t = With(U"x");
  t.MoveCaret(1, false);
  for (char32_t c : std::u32string(U"абв")) {
    const char32_t one[1] = {c};
    ASSERT_TRUE(t.ReplaceSelection(std::u32string_view(one, 1), EditText::Kind::kTyping, 100));
  }
  EXPECT_EQ(t.text(), U"xабв");
  ASSERT_TRUE(t.Undo());
  EXPECT_EQ(t.text(), U"x");
  ASSERT_TRUE(t.Undo());
  EXPECT_EQ(t.text(), U"xабв");
}

// The caret move between the two typed letters splits them into two undo steps, so undo removes
// only "b".
TEST(EditTextTest, MovingTheCaretEndsATypingRun) {
  EditText t = With(U"");
  t.ReplaceSelection(U"a", EditText::Kind::kTyping, 100);
  t.MoveCaret(0, false);
  t.ReplaceSelection(U"b", EditText::Kind::kTyping, 100);
  EXPECT_EQ(t.text(), U"ba");
  t.Undo();
  EXPECT_EQ(t.text(), U"a");
}

// With a limit of 5, "abc" takes only "de" of the five letters and reports the cut. Once the
// record is full, ReplaceSelection returns false and still sets truncated. With "ab" and a limit
// of 3, only the CR would fit, which would split CR LF, so nothing is inserted.
TEST(EditTextTest, TheLimitCutsInsertedTextAndNeverHalvesALineBreak) {
  EditText t = With(U"abc");
  t.MoveCaret(3, false);
  bool truncated = false;
  EXPECT_TRUE(t.ReplaceSelection(U"defgh", EditText::Kind::kOther, 5, &truncated));
  EXPECT_TRUE(truncated);
  EXPECT_EQ(t.text(), U"abcde");
  EXPECT_FALSE(t.ReplaceSelection(U"z", EditText::Kind::kTyping, 5, &truncated));
  EXPECT_TRUE(truncated);
  EditText u = With(U"ab");
  u.MoveCaret(2, false);
  u.ReplaceSelection(U"\r\nx", EditText::Kind::kOther, 3, &truncated);
  EXPECT_EQ(u.text(), U"ab");
}

// Replacing an empty selection with empty text returns false and leaves nothing to undo.
TEST(EditTextTest, ReplacingAnEmptySelectionWithNothingIsNoChange) {
  EditText t = With(U"abc");
  EXPECT_FALSE(t.ReplaceSelection(U"", EditText::Kind::kOther, 100));
  EXPECT_FALSE(t.can_undo());
}

}  // namespace
