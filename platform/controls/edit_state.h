#pragma once
// What an edit control keeps between messages, and the layout and notification services
// its message handlers share. Internal to the edit's sources.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/controls/edit.h"
#include "platform/controls/edit_text.h"
#include "platform/user/user.h"

namespace controls::edit {

// One visual line: [start, end) of the text, the line break (if any) left out.
struct Line {
  std::size_t start = 0;
  std::size_t end = 0;
};

constexpr std::size_t kDefaultLimit = 32767;
constexpr std::size_t kLargestLimit = 0x7FFFFFFE;

struct State {
  HWND hwnd = nullptr;
  EditText text;
  HFONT font = nullptr;
  std::size_t limit = kDefaultLimit;
  char32_t password_char = 0;
  int margin_left = 1;
  int margin_right = 1;
  std::string cue_banner;
  bool cue_while_focused = false;  // EM_SETCUEBANNER's wParam
  bool modified = false;
  bool focused = false;
  bool mouse_selecting = false;
  bool selecting_words = false;
  std::size_t word_anchor_start = 0, word_anchor_end = 0;
  bool wants_vscroll = false;  // created with WS_VSCROLL: the bar comes and goes with the text
  bool updating_bar = false;
  int wheel_remainder = 0;
  int goal_x = -1;           // the x Up/Down aim for, -1 when a horizontal move reset it

  // Layout, rebuilt by Relayout.
  std::vector<Line> lines{Line{}};
  int line_height = 16;
  int scroll_x = 0;          // pixels scrolled off to the left (single line)
  std::size_t top_line = 0;  // first visible line (multi-line)
};

State* Find(HWND hwnd);

bool IsMultiline(HWND hwnd);
bool IsReadOnly(HWND hwnd);

// ---- Layout (edit_layout.cpp) -------------------------------------------------------------
// The rectangle text is laid out in: the client area less the margins.
RECT FormatRect(const State& s);
int VisibleLines(const State& s);
// The characters shown for text[start, end): the text itself, or the password mask.
std::u32string DisplayText(const State& s, std::size_t start, std::size_t end);
// x[i] = width of the first i characters; x.size() = text.size() + 1.
std::vector<int> PrefixWidths(HDC dc, std::u32string_view display);
// Re-wraps the text, shows or hides the vertical bar of a memo as the text needs it, keeps
// the scroll position in range and updates the scroll information.
void Relayout(State& s);
std::size_t LineOf(const State& s, std::size_t pos);
// Left edge of a line's text in client coordinates (alignment and scrolling applied).
int LineLeft(const State& s, const Line& line, int line_width);
// Caret position (top of its line) in client coordinates.
POINT PointOf(const State& s, std::size_t pos);
std::size_t PositionAt(const State& s, POINT client);
void UpdateScrollInfo(State& s);
// Scrolls so the caret is visible; true when the view moved.
bool ScrollCaretIntoView(State& s);
// Sets the first visible line (clamped); true when it changed.
bool ScrollToLine(State& s, long line);

// ---- Shared handlers (edit_class.cpp) -----------------------------------------------------
// EN_* to the parent as WM_COMMAND.
void Notify(HWND hwnd, WORD code);
// After a change of the text: relayout, caret into view, repaint, EN_UPDATE and EN_CHANGE.
// The state may be gone once it returns (a parent may destroy the edit in its handler).
void TextChanged(HWND hwnd);
// After a caret or selection move: caret into view, the platform caret moved, repaint.
void SelectionMoved(State& s);
// Replaces the selection as the user would (limits, single-line paste cut at the first
// line break); returns false when nothing changed.
bool ReplaceSelectionFromUser(HWND hwnd, std::u32string_view with, EditText::Kind kind);
void Copy(const State& s);
void Cut(HWND hwnd);
void Paste(HWND hwnd);
void Clear(HWND hwnd);
void UndoLast(HWND hwnd);
// Moves the platform's caret (an overlay the window layer blinks, never painted by the edit)
// to the caret position while the edit has the focus.
void PlaceCaret(const State& s);

// ---- Input (edit_input.cpp) ---------------------------------------------------------------
LRESULT OnKeyDown(HWND hwnd, WPARAM key);
LRESULT OnChar(HWND hwnd, char32_t c);
LRESULT OnMouse(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT OnScroll(HWND hwnd, UINT msg, WPARAM wparam);
LRESULT OnWheel(HWND hwnd, WPARAM wparam, LPARAM lparam);

// ---- Painting (edit_paint.cpp) ------------------------------------------------------------
void Paint(HWND hwnd, HDC dc);

}  // namespace controls::edit
