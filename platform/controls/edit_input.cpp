// Keyboard, mouse, wheel and scroll bar input of the edit control.
#include <algorithm>

#include "platform/controls/edit_state.h"

namespace controls::edit {
namespace {

// The high bit, read as a negative SHORT, means the key is down.
bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

// The position on the line `delta` lines away from the caret's, nearest to the goal x.
std::size_t VerticalTarget(State& s, long delta) {
  const POINT caret = PointOf(s, s.text.caret());
  // The column is kept across consecutive vertical moves and taken from the caret only after it
  // was reset to -1.
  if (s.goal_x < 0) s.goal_x = caret.x;
  const long line = std::clamp<long>(long(LineOf(s, s.text.caret())) + delta, 0, long(s.lines.size()) - 1);
  const long row = line - long(s.top_line);
  const RECT format = FormatRect(s);
  return PositionAt(s, POINT{s.goal_x, LONG(format.top + row * s.line_height)});
}

// Moves the caret as a navigation key asks; Shift keeps the anchor.
bool Navigate(HWND hwnd, State& s, WPARAM key) {
  const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  const bool multiline = IsMultiline(hwnd);
  const EditText& t = s.text;
  const std::size_t caret = t.caret();
  std::size_t target = caret;
  bool keep_goal = false;
  switch (key) {
    case VK_LEFT:
      // Without Shift, Left first collapses a selection onto its start.
      target = (!shift && !ctrl && t.has_selection()) ? t.selection_start() : ctrl ? t.WordLeft(caret) : t.PreviousPosition(caret);
      break;
    case VK_RIGHT:
      target = (!shift && !ctrl && t.has_selection()) ? t.selection_end() : ctrl ? t.WordRight(caret) : t.NextPosition(caret);
      break;
    case VK_UP:
    case VK_DOWN:
      if (!multiline) {
        // In a single-line field Up and Down act like Left and Right.
        target = key == VK_UP ? t.PreviousPosition(caret) : t.NextPosition(caret);
        break;
      }
      target = VerticalTarget(s, key == VK_UP ? -1 : 1);
      keep_goal = true;
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      // Page keys in a single-line field go on to OnKeyDown's other handling.
      if (!multiline) return false;
      const long page = VisibleLines(s);
      const long delta = key == VK_PRIOR ? -page : page;
      target = VerticalTarget(s, delta);
      // The view scrolls by the same page, so the caret keeps its row on screen unless the scroll
      // is clamped.
      ScrollToLine(s, long(s.top_line) + delta);
      keep_goal = true;
      break;
    }
    case VK_HOME:
      // In a memo Home and End go to the bounds of the wrapped line, which may be mid-paragraph;
      // Ctrl or a single-line field uses the whole text.
      target = (!multiline || ctrl) ? 0 : s.lines[LineOf(s, caret)].start;
      break;
    case VK_END:
      target = (!multiline || ctrl) ? t.size() : s.lines[LineOf(s, caret)].end;
      break;
    default: return false;
  }
  // The column is saved across MoveCaret and restored only for vertical moves, so horizontal keys
  // reset it.
  const int goal = s.goal_x;
  s.text.MoveCaret(target, shift);
  s.goal_x = keep_goal ? goal : -1;
  UpdateScrollInfo(s);
  SelectionMoved(s);
  return true;
}

void SelectAll(State& s) {
  s.text.Select(0, s.text.size());
  SelectionMoved(s);
}

// Deletes the selection, or from the caret to `to` when nothing is selected.
void DeleteTo(HWND hwnd, State& s, std::size_t to) {
  // With no selection, the caret..to range is selected first so deletion takes the same path as
  // replacing a selection; when to equals the caret there is nothing to delete.
  if (IsReadOnly(hwnd)) return;
  if (!s.text.has_selection()) {
    if (to == s.text.caret()) return;
    s.text.Select(s.text.caret(), to);
  }
  ReplaceSelectionFromUser(hwnd, U"", EditText::Kind::kOther);
}

}  // namespace

// Navigation keys come first, then Alt combinations are dropped, then editing keys, and Ctrl
// shortcuts last.
LRESULT OnKeyDown(HWND hwnd, WPARAM key) {
  State* s = Find(hwnd);
  if (!s) return 0;
  // Navigation runs before the Alt check, so Alt with an arrow still moves the caret.
  if (Navigate(hwnd, *s, key)) return 0;
  const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT), alt = KeyDown(VK_MENU);
  if (alt) return 0;
  switch (key) {
    case VK_DELETE:
      // Shift+Delete cuts; Ctrl+Delete deletes to the next word boundary.
      if (shift) Cut(hwnd);
      else DeleteTo(hwnd, *s, ctrl ? s->text.WordRight(s->text.caret()) : s->text.NextPosition(s->text.caret()));
      return 0;
    case VK_BACK:
      DeleteTo(hwnd, *s, ctrl ? s->text.WordLeft(s->text.caret()) : s->text.PreviousPosition(s->text.caret()));
      return 0;
    case VK_INSERT:
      // Shift+Insert pastes and Ctrl+Insert copies.
      if (shift) Paste(hwnd);
      else if (ctrl) Copy(*s);
      return 0;
    case VK_RETURN:
      // Enter inserts CR LF only in a memo and not with Ctrl; a single-line field ignores it.
      if (IsMultiline(hwnd) && !ctrl) ReplaceSelectionFromUser(hwnd, U"\r\n", EditText::Kind::kOther);
      return 0;
    default: break;
  }
  if (!ctrl) return 0;
  switch (key) {
    // Letter keys arrive as their uppercase virtual-key codes.
    case 'A': SelectAll(*s); break;
    case 'C': Copy(*s); break;
    case 'X': Cut(hwnd); break;
    case 'V': Paste(hwnd); break;
    case 'Z': UndoLast(hwnd); break;
    default: break;
  }
  return 0;
}

LRESULT OnChar(HWND hwnd, char32_t c) {
  // Control characters are the keys' business (handled as WM_KEYDOWN), except a tab typed
  // into a memo.
  const bool tab = c == U'\t' && IsMultiline(hwnd);
  // Drops C0 controls except a memo's Tab, DEL, C1 controls, surrogates and anything above the
  // Unicode range.
  if ((c < 0x20 && !tab) || c == 0x7F || (c >= 0x80 && c < 0xA0) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  // ES_NUMBER accepts only ASCII digits, and only for typed characters.
  if ((GetWindowLong(hwnd, GWL_STYLE) & ES_NUMBER) && !(c >= U'0' && c <= U'9')) return 0;
  const char32_t typed[1] = {c};
  // Typed input is tagged kTyping, while deletes, cuts and pastes use kOther.
  ReplaceSelectionFromUser(hwnd, std::u32string_view(typed, 1), EditText::Kind::kTyping);
  return 0;
}

// Press, double click, drag and release drive the selection; capture keeps drag messages coming
// when the pointer leaves the window.
LRESULT OnMouse(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  State* s = Find(hwnd);
  if (!s) return 0;
  const POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  switch (msg) {
    case WM_LBUTTONDOWN: {
      // SetFocus runs the focus handlers, which may destroy the window, hence the lookup after it.
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!(s = Find(hwnd))) return 0;
      // Shift+click extends the selection from the existing anchor.
      s->text.MoveCaret(PositionAt(*s, p), (wparam & MK_SHIFT) != 0);
      s->mouse_selecting = true;
      s->selecting_words = false;
      s->goal_x = -1;
      SetCapture(hwnd);
      if ((s = Find(hwnd))) SelectionMoved(*s);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      // Selects the word under the point and keeps it as the anchor for word-wise dragging.
      const auto [start, end] = s->text.WordAt(PositionAt(*s, p));
      s->text.Select(start, end);
      s->word_anchor_start = start;
      s->word_anchor_end = end;
      s->selecting_words = true;
      s->mouse_selecting = true;
      SetCapture(hwnd);
      if ((s = Find(hwnd))) SelectionMoved(*s);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (!s->mouse_selecting || GetCapture() != hwnd) return 0;
      const std::size_t pos = PositionAt(*s, p);
      if (s->selecting_words) {
        // Dragging after a double click grows the selection a whole word at a time.
        const auto [start, end] = s->text.WordAt(pos);
        // Dragging before the anchor word selects from the anchor's end back to the start of the
        // word under the pointer, keeping the anchor word selected. Example: anchor 10..15 and
        // pointer in the word 3..7 selects 15 back to 3.
        if (pos < s->word_anchor_start) s->text.Select(s->word_anchor_end, start);
        else s->text.Select(s->word_anchor_start, std::max(end, s->word_anchor_end));
      } else {
        s->text.MoveCaret(pos, true);
      }
      SelectionMoved(*s);
      return 0;
    }
    case WM_LBUTTONUP:
      // Capture is released only when this edit holds it.
      if (s->mouse_selecting && GetCapture() == hwnd) ReleaseCapture();
      if ((s = Find(hwnd))) s->mouse_selecting = false;
      return 0;
    case WM_CAPTURECHANGED:
      s->mouse_selecting = false;
      return 0;
    default: return 0;
  }
}

// Only a memo's vertical bar scrolls; WM_HSCROLL does nothing.
LRESULT OnScroll(HWND hwnd, UINT msg, WPARAM wparam) {
  State* s = Find(hwnd);
  if (!s || msg != WM_VSCROLL || !IsMultiline(hwnd)) return 0;
  const long top = long(s->top_line), page = VisibleLines(*s);
  long target = top;
  switch (LOWORD(wparam)) {
    case SB_LINEUP: target = top - 1; break;
    case SB_LINEDOWN: target = top + 1; break;
    case SB_PAGEUP: target = top - page; break;
    case SB_PAGEDOWN: target = top + page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      target = HIWORD(wparam);
      // Past 65535 lines the 16-bit position is cut: the scroll information has it whole.
      SCROLLINFO si;
      si.fMask = SIF_TRACKPOS;
      if (s->lines.size() > 0xFFFF && GetScrollInfo(hwnd, SB_VERT, &si)) target = si.nTrackPos;
      break;
    }
    case SB_TOP: target = 0; break;
    // Asks past the end; ScrollToLine clamps to the top of the last full page.
    case SB_BOTTOM: target = long(s->lines.size()); break;
    default: return 0;  // SB_ENDSCROLL and anything unknown
  }
  // An unchanged top line sends no EN_VSCROLL and no repaint.
  if (!ScrollToLine(*s, target)) return 0;
  UpdateScrollInfo(*s);
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, EN_VSCROLL);
  return 0;
}

// Wheel deltas gather in wheel_remainder so small steps scroll once a full WHEEL_DELTA has built
// up. Example: three deltas of 40 make 120, one notch, scrolling per_notch lines up.
LRESULT OnWheel(HWND hwnd, WPARAM wparam, LPARAM lparam) {
  State* s = Find(hwnd);
  if (!s) return 0;
  if (!IsMultiline(hwnd)) return DefWindowProc(hwnd, WM_MOUSEWHEEL, wparam, lparam);
  // Stays 3 unless the system setting overwrites it.
  UINT per_notch = 3;
  SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &per_notch, 0);
  s->wheel_remainder += int(std::int16_t(HIWORD(wparam)));
  const int notches = s->wheel_remainder / WHEEL_DELTA;
  // Division truncates toward zero, so the leftover keeps its sign in both directions.
  s->wheel_remainder -= notches * WHEEL_DELTA;
  if (notches == 0) return 0;
  if (ScrollToLine(*s, long(s->top_line) - long(notches) * long(per_notch))) {
    UpdateScrollInfo(*s);
    InvalidateRect(hwnd, nullptr, FALSE);
    Notify(hwnd, EN_VSCROLL);
  }
  return 0;
}

}  // namespace controls::edit
