/*
 * Implements the window-free text model: character classes, line-break normalisation, and
 * EditText's selection, one-step undo and caret movement. Select, MoveCaret, Undo and the movement
 * methods pass their positions through Snap, which clamps to the text end and steps past the LF of
 * a CR LF pair. Assign and ReplaceSelection save the previous text, anchor and caret through
 * Remember before changing anything. Undo swaps that record with the current state. A run of
 * typing skips Remember while typing_ holds and the caret is still where the last typed text
 * ended.
 */
#include "platform/controls/edit_text.h"

#include <algorithm>

namespace controls {

// Tests run in order: breaks, then spaces, then ASCII word characters, then the wide letter range.
// Anything left over is punctuation.
CharClass ClassOf(char32_t c) {
  if (c == U'\r' || c == U'\n') return CharClass::kBreak;
  if (c == U' ' || c == U'\t' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200B)) return CharClass::kSpace;
  if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c == U'_') return CharClass::kWord;
  // Latin letters with marks, Greek, Cyrillic and everything past them count as letters;
  // the punctuation blocks of Latin-1 and General Punctuation do not.
  if (c >= 0xC0 && c != 0xD7 && c != 0xF7 && !(c >= 0x2000 && c <= 0x206F)) return CharClass::kWord;
  return CharClass::kPunctuation;
}

std::u32string NormalizeLineBreaks(std::u32string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    // A CR followed by an LF consumes both, so "a\rb\n" becomes "a\r\nb\r\n" and an existing CR LF
    // is not doubled.
    if (c == U'\r') {
      out += U"\r\n";
      if (i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    } else if (c == U'\n') {
      out += U"\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

std::u32string_view FirstLine(std::u32string_view text) {
  const std::size_t end = text.find_first_of(U"\r\n");
  return end == std::u32string_view::npos ? text : text.substr(0, end);
}

std::size_t EditText::Snap(std::size_t pos) const {
  pos = std::min(pos, text_.size());
  // For "a\r\nb", position 2 (between CR and LF) becomes 3. Position 1, before the CR, stays where
  // it is.
  if (pos > 0 && pos < text_.size() && text_[pos - 1] == U'\r' && text_[pos] == U'\n') ++pos;
  return pos;
}

void EditText::Select(std::size_t anchor, std::size_t caret) {
  anchor_ = Snap(anchor);
  caret_ = Snap(caret);
  // Clearing typing_ makes the next typed character after a caret or selection move start a new
  // undo step.
  typing_ = false;
}

void EditText::MoveCaret(std::size_t pos, bool extend) {
  caret_ = Snap(pos);
  if (!extend) anchor_ = caret_;
  typing_ = false;
}

// Only one earlier state is kept: each call overwrites the last one.
void EditText::Remember() {
  undo_text_ = text_;
  undo_anchor_ = anchor_;
  undo_caret_ = caret_;
  has_undo_ = true;
}

void EditText::Assign(std::u32string text) {
  Remember();
  text_ = std::move(text);
  anchor_ = caret_ = 0;
  typing_ = false;
}

bool EditText::ReplaceSelection(std::u32string_view with, Kind kind, std::size_t limit, bool* truncated) {
  if (truncated) *truncated = false;
  const std::size_t start = selection_start(), end = selection_end();
  const std::size_t kept = text_.size() - (end - start);
  // With 10 code points, 3 of them selected and a limit of 8: kept is 7 and room is 1. When kept
  // already reaches the limit, room is 0.
  const std::size_t room = limit > kept ? limit - kept : 0;
  if (with.size() > room) {
    with = with.substr(0, room);
    // Never keep half of a line break.
    if (!with.empty() && with.back() == U'\r') with.remove_suffix(1);
    if (truncated) *truncated = true;
  }
  // There is nothing to insert or delete, so the undo record and the typing run are left
  // untouched.
  if (with.empty() && start == end) return false;
  // The state saved at the start of the run still covers the whole run, so the run undoes as one
  // change.
  const bool continues_typing = kind == Kind::kTyping && typing_ && start == end && caret_ == start;
  if (!continues_typing) Remember();
  text_.replace(start, end - start, with);
  anchor_ = caret_ = start + with.size();
  typing_ = kind == Kind::kTyping;
  return true;
}

bool EditText::Undo() {
  if (!has_undo_) return false;
  std::swap(text_, undo_text_);
  std::swap(anchor_, undo_anchor_);
  std::swap(caret_, undo_caret_);
  // The swapped-in positions are snapped again against the restored text.
  anchor_ = Snap(anchor_);
  caret_ = Snap(caret_);
  typing_ = false;
  return true;
}

std::size_t EditText::PreviousPosition(std::size_t pos) const {
  pos = Snap(pos);
  if (pos == 0) return 0;
  // Steps back over a whole CR LF pair, so "x\r\n" from 3 goes to 1.
  if (pos >= 2 && text_[pos - 1] == U'\n' && text_[pos - 2] == U'\r') return pos - 2;
  return pos - 1;
}

std::size_t EditText::NextPosition(std::size_t pos) const {
  pos = Snap(pos);
  if (pos >= text_.size()) return text_.size();
  if (text_[pos] == U'\r' && pos + 1 < text_.size() && text_[pos + 1] == U'\n') return pos + 2;
  return pos + 1;
}

std::size_t EditText::WordRight(std::size_t pos) const {
  pos = Snap(pos);
  const std::size_t n = text_.size();
  if (pos >= n) return n;
  const CharClass first = ClassOf(text_[pos]);
  // A break is a word on its own: one step past it, covering both CR and LF.
  if (first == CharClass::kBreak) return NextPosition(pos);
  // In "foo  bar", starting at 0 skips "foo" and then the two spaces, giving 5. Starting on a
  // space skips only spaces.
  if (first != CharClass::kSpace)
    while (pos < n && ClassOf(text_[pos]) == first) ++pos;
  while (pos < n && ClassOf(text_[pos]) == CharClass::kSpace) ++pos;
  return pos;
}

std::size_t EditText::WordLeft(std::size_t pos) const {
  pos = Snap(pos);
  while (pos > 0 && ClassOf(text_[pos - 1]) == CharClass::kSpace) --pos;
  if (pos == 0) return 0;
  const CharClass cls = ClassOf(text_[pos - 1]);
  // At "a\r\n|b" the caret moves back over the whole CR LF, to 1.
  if (cls == CharClass::kBreak) return PreviousPosition(pos);
  while (pos > 0 && ClassOf(text_[pos - 1]) == cls) --pos;
  return pos;
}

std::pair<std::size_t, std::size_t> EditText::WordAt(std::size_t pos) const {
  pos = Snap(pos);
  const std::size_t n = text_.size();
  if (n == 0) return {0, 0};
  // Past the end of a line, the word is the one the line ends with.
  std::size_t probe = pos;
  // In "ab\r\n", position 2 (on the CR) probes 1 and returns [0, 2). At the start of an empty line
  // or text it returns the empty range at pos.
  if (probe >= n || ClassOf(text_[probe]) == CharClass::kBreak) {
    if (probe == 0 || ClassOf(text_[probe - 1]) == CharClass::kBreak) return {pos, pos};
    --probe;
  }
  const CharClass cls = ClassOf(text_[probe]);
  // The run can be spaces or punctuation as well as letters.
  std::size_t start = probe, end = probe + 1;
  while (start > 0 && ClassOf(text_[start - 1]) == cls) --start;
  while (end < n && ClassOf(text_[end]) == cls) ++end;
  return {start, end};
}

}  // namespace controls
