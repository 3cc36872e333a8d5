#pragma once
// The text, selection and undo record behind an edit control, without any window: positions
// are code point indexes into the text, and a position never falls between the CR and LF of
// a line break.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace controls {

enum class CharClass { kSpace, kWord, kPunctuation, kBreak };
// Letters (Cyrillic included), digits and '_' form words; CR and LF are breaks.
CharClass ClassOf(char32_t c);

// Multi-line text keeps every line break as CR LF: lone CR and lone LF become CR LF.
std::u32string NormalizeLineBreaks(std::u32string_view text);
// What a single-line field keeps of pasted text: everything before the first line break.
std::u32string_view FirstLine(std::u32string_view text);

class EditText {
 public:
  std::u32string_view text() const { return text_; }
  std::size_t size() const { return text_.size(); }
  std::size_t anchor() const { return anchor_; }
  std::size_t caret() const { return caret_; }
  std::size_t selection_start() const { return std::min(anchor_, caret_); }
  std::size_t selection_end() const { return std::max(anchor_, caret_); }
  bool has_selection() const { return anchor_ != caret_; }
  std::u32string_view selected() const {
    return std::u32string_view(text_).substr(selection_start(), selection_end() - selection_start());
  }

  // Positions beyond the end are the end; a position inside CR LF moves past it.
  void Select(std::size_t anchor, std::size_t caret);
  // Moves the caret; with `extend` the anchor stays, else the selection collapses onto it.
  void MoveCaret(std::size_t pos, bool extend);

  // Replaces the whole text and forgets nothing of the undo record but the last state,
  // which the next undo brings back. The caret goes to the start.
  void Assign(std::u32string text);

  enum class Kind { kTyping, kOther };
  // Replaces the selection by `with`, cut to what `limit` code points allow (truncated says
  // whether it was cut). A run of typing at the caret is undone as one change. Returns
  // false when the text did not change.
  bool ReplaceSelection(std::u32string_view with, Kind kind, std::size_t limit, bool* truncated = nullptr);

  bool can_undo() const { return has_undo_; }
  // Swaps the text with the state before the last change, so a second undo redoes it.
  bool Undo();
  void ForgetUndo() { has_undo_ = false; typing_ = false; }
  // Ends a run of typing, so the next typed character starts a new undo step.
  void BreakTypingRun() { typing_ = false; }

  std::size_t PreviousPosition(std::size_t pos) const;
  std::size_t NextPosition(std::size_t pos) const;
  std::size_t WordLeft(std::size_t pos) const;
  std::size_t WordRight(std::size_t pos) const;
  // The run of one character class around pos (the word double-clicked).
  std::pair<std::size_t, std::size_t> WordAt(std::size_t pos) const;

 private:
  std::size_t Snap(std::size_t pos) const;
  void Remember();

  std::u32string text_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;

  std::u32string undo_text_;
  std::size_t undo_anchor_ = 0;
  std::size_t undo_caret_ = 0;
  bool has_undo_ = false;
  bool typing_ = false;  // the last change was typing that ended at the caret
};

}  // namespace controls
