// The edit control's window procedure: creation, text and selection messages, focus, the
// clipboard and undo. Input is in edit_input.cpp, painting in edit_paint.cpp.
#include <algorithm>
#include <cstring>

#include "platform/base/utf8.h"
#include "platform/controls/edit_state.h"
#include "platform/controls/paint_message.h"
#include "platform/controls/window_state.h"

namespace controls::edit {
namespace {

// Per-window state lives in one function-local map keyed by HWND, built on first use; entries are
// made in OnCreate and removed on WM_NCDESTROY.
WindowStates<State>& States() {
  static WindowStates<State> states;
  return states;
}

// Builds the state from the window's style and caption. A password style starts with '*' as its
// mask, and only a memo created with WS_VSCROLL takes part in the automatic scroll bar decision.
// The caption goes in without TextChanged, so no change notifications are sent, and the undo
// history is cleared so an undo cannot return to an empty field.
LRESULT OnCreate(HWND hwnd, const CREATESTRUCT* cs) {
  State& s = States().Create(hwnd);
  s.hwnd = hwnd;
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  s.wants_vscroll = (style & ES_MULTILINE) && (style & WS_VSCROLL);
  if (style & ES_PASSWORD) s.password_char = U'*';
  std::u32string text = base::ToUtf32(cs && cs->lpszName ? cs->lpszName : "");
  // Memos convert LF or CR breaks to the CR LF form that LayOut splits paragraphs on; single-line
  // text is stored as given.
  if (style & ES_MULTILINE) text = NormalizeLineBreaks(text);
  s.text.Assign(std::move(text));
  s.text.ForgetUndo();
  Relayout(s);
  return 0;
}

// Replaces the whole text, resets both scroll offsets and sends EN_UPDATE and EN_CHANGE through
// TextChanged.
LRESULT OnSetText(HWND hwnd, const char* utf8) {
  State* s = Find(hwnd);
  // FALSE tells the sender the text was not set.
  if (!s) return FALSE;
  std::u32string text = base::ToUtf32(utf8 ? utf8 : "");
  if (IsMultiline(hwnd)) text = NormalizeLineBreaks(text);
  s->text.Assign(std::move(text));
  s->scroll_x = 0;
  s->top_line = 0;
  // The parent's change handlers may destroy the window, so the state pointer is looked up again
  // before it is used.
  TextChanged(hwnd);
  // Text set by the program is the new unmodified state, whatever the change handlers did.
  if ((s = Find(hwnd))) s->modified = false;
  return TRUE;
}

// Copies at most size-1 bytes of UTF-8 plus a terminator and returns the number of bytes copied,
// not counting the terminator.
LRESULT OnGetText(const State& s, WPARAM size, char* buffer) {
  if (!buffer || size == 0) return 0;
  const std::string text = base::ToUtf8(s.text.text());
  // Example: text "aé" is 3 bytes; with size 3, n starts at 2, which is é's continuation byte, so
  // n backs off to 1 and only "a" is copied instead of half a character.
  std::size_t n = std::min(text.size(), std::size_t(size - 1));
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return LRESULT(n);
}

// A start of -1 collapses the selection onto its start; any other negative bound means the end of
// the text.
LRESULT OnSetSel(HWND hwnd, WPARAM start, LPARAM end) {
  State* s = Find(hwnd);
  if (!s) return 0;
  const auto as_pos = [&](std::intptr_t v) { return v < 0 ? s->text.size() : std::size_t(v); };
  if (std::intptr_t(start) == -1) s->text.MoveCaret(s->text.selection_start(), false);  // deselect
  else s->text.Select(as_pos(std::intptr_t(start)), as_pos(std::intptr_t(end)));
  // Forgets the remembered column so the next Up or Down measures from the new caret.
  s->goal_x = -1;
  SelectionMoved(*s);
  return 0;
}

// Writes the exact positions through the optional DWORD pointers but packs each into 16 bits of
// the result, clamped to 0xFFFF. Example: selection 70000..70010 returns MAKELONG(0xFFFF, 0xFFFF)
// while the pointers get 70000 and 70010.
LRESULT OnGetSel(const State& s, WPARAM start_out, LPARAM end_out) {
  const std::size_t start = s.text.selection_start(), end = s.text.selection_end();
  if (auto* p = reinterpret_cast<DWORD*>(start_out)) *p = DWORD(start);
  if (auto* p = reinterpret_cast<DWORD*>(end_out)) *p = DWORD(end);
  return LRESULT(DWORD(std::min<std::size_t>(start, 0xFFFF) | (std::min<std::size_t>(end, 0xFFFF) << 16)));
}

// On focus creates a one-pixel caret at line height and places it; on loss destroys it and ends
// any mouse drag. The whole client is repainted and the parent notified either way.
LRESULT OnFocus(HWND hwnd, bool gained) {
  State* s = Find(hwnd);
  if (!s) return 0;
  s->focused = gained;
  if (gained) {
    CreateCaret(hwnd, nullptr, 1, s->line_height);
    PlaceCaret(*s);
    ShowCaret(hwnd);
  } else {
    s->mouse_selecting = false;
    DestroyCaret();
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, gained ? EN_SETFOCUS : EN_KILLFOCUS);
  return 0;
}

// Answers the line queries from the layout in s.lines; the caret's line is computed once up front
// for the messages that accept -1.
LRESULT LineMessage(State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  const std::size_t caret_line = LineOf(s, s.text.caret());
  switch (msg) {
    case EM_GETLINECOUNT: return LRESULT(s.lines.size());
    case EM_GETFIRSTVISIBLELINE:
      // A single-line field reports the position at the format rectangle's top-left, which is the
      // first character scrolled into view.
      return IsMultiline(s.hwnd) ? LRESULT(s.top_line) : LRESULT(PositionAt(s, POINT{FormatRect(s).left, FormatRect(s).top}));
    case EM_LINEINDEX: {
      // Any negative wParam means the caret's line; a line past the last gives -1.
      const std::size_t line = std::intptr_t(wparam) < 0 ? caret_line : std::size_t(wparam);
      return line < s.lines.size() ? LRESULT(s.lines[line].start) : -1;
    }
    case EM_LINEFROMCHAR:
      return LRESULT(std::intptr_t(wparam) < 0 ? caret_line : LineOf(s, std::min(std::size_t(wparam), s.text.size())));
    case EM_LINELENGTH: {
      // With -1, returns the unselected code points of the whole text. Example: 10 code points
      // with 3..5 selected gives 10 - 5 + 3 = 8.
      if (std::intptr_t(wparam) < 0) return LRESULT(s.text.size() - s.text.selection_end() + s.text.selection_start());
      // Otherwise wParam is a position, clamped to the text length, and the length of its line is
      // returned.
      const Line& l = s.lines[LineOf(s, std::min(std::size_t(wparam), s.text.size()))];
      return LRESULT(l.end - l.start);
    }
    // Reads the buffer's size from its first WORD, then overwrites the buffer from the start with
    // the line's UTF-8, trimmed to whole characters and not terminated; returns the bytes written.
    case EM_GETLINE: {
      auto* buffer = reinterpret_cast<char*>(lparam);
      if (!buffer || wparam >= s.lines.size()) return 0;
      WORD size = 0;
      // memcpy reads the WORD without assuming the char buffer is aligned.
      std::memcpy(&size, buffer, sizeof size);
      const Line& l = s.lines[wparam];
      const std::string text = base::ToUtf8(s.text.text().substr(l.start, l.end - l.start));
      std::size_t n = std::min<std::size_t>(text.size(), size);
      while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
      std::memcpy(buffer, text.data(), n);
      return LRESULT(n);
    }
    case EM_POSFROMCHAR: {
      // The end of the text is a valid position and maps to the point after the last character;
      // anything beyond gives -1.
      if (wparam > s.text.size()) return -1;
      const POINT p = PointOf(s, std::size_t(wparam));
      // Each coordinate is cut to 16 bits, so an x scrolled off to the left comes back as a
      // negative signed WORD.
      return LRESULT(DWORD(WORD(p.x)) | (DWORD(WORD(p.y)) << 16));
    }
    case EM_CHARFROMPOS: {
      const std::size_t pos = PositionAt(s, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)});
      // Both the position and its line are clamped to 0xFFFF.
      return LRESULT(DWORD(std::min<std::size_t>(pos, 0xFFFF)) | (DWORD(std::min<std::size_t>(LineOf(s, pos), 0xFFFF)) << 16));
    }
    default: return 0;
  }
}

// Only an actual change of the top line updates the bar, the caret and the paint; EM_LINESCROLL
// and EM_SCROLLCARET report TRUE either way.
LRESULT ScrollMessage(HWND hwnd, State& s, UINT msg, WPARAM wparam, LPARAM lparam) {
  bool moved = false;
  LRESULT result = TRUE;
  if (msg == EM_SCROLLCARET) {
    moved = ScrollCaretIntoView(s);
  } else if (msg == EM_LINESCROLL) {
    // Lines only: a wrapping memo has nothing to scroll sideways, and a single line ignores it.
    if (!IsMultiline(hwnd)) return FALSE;
    moved = ScrollToLine(s, long(s.top_line) + long(lparam));
  } else if (msg == EM_SCROLL) {
    if (!IsMultiline(hwnd)) return FALSE;
    const long before = long(s.top_line);
    const long page = VisibleLines(s);
    switch (LOWORD(wparam)) {
      case SB_LINEUP: moved = ScrollToLine(s, before - 1); break;
      case SB_LINEDOWN: moved = ScrollToLine(s, before + 1); break;
      case SB_PAGEUP: moved = ScrollToLine(s, before - page); break;
      case SB_PAGEDOWN: moved = ScrollToLine(s, before + page); break;
      // Unknown codes return FALSE before anything is scrolled.
      default: return FALSE;
    }
    // HIWORD is TRUE and LOWORD the lines actually moved as a signed 16-bit value. Example: top 2
    // and SB_PAGEUP with 10 visible lines clamps at 0, so LOWORD is -2.
    result = LRESULT(DWORD(WORD(long(s.top_line) - before)) | (DWORD(TRUE) << 16));
  }
  if (moved) {
    UpdateScrollInfo(s);
    PlaceCaret(s);
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  return result;
}

// Stores the font handle, re-measures line height and wrapping, keeps the caret in view and
// rebuilds the caret at the new height when focused.
LRESULT OnSetFont(HWND hwnd, State& s, WPARAM font, LPARAM redraw) {
  s.font = reinterpret_cast<HFONT>(font);
  Relayout(s);
  // Relayout may change the frame and run other handlers, so the state is looked up again.
  if (State* again = Find(hwnd)) {
    ScrollCaretIntoView(*again);
    if (again->focused) {
      CreateCaret(hwnd, nullptr, 1, again->line_height);
      PlaceCaret(*again);
      ShowCaret(hwnd);
    }
  }
  // A nonzero lParam asks for a repaint.
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

// EC_USEFONTINFO in the low word sets each chosen margin to 1 pixel instead of a given value;
// otherwise the left margin comes from the low word and the right from the high word.
LRESULT OnSetMargins(State& s, WPARAM flags, LPARAM value) {
  const bool from_font = LOWORD(std::uintptr_t(value)) == EC_USEFONTINFO;
  if (flags & EC_LEFTMARGIN) s.margin_left = from_font ? 1 : int(LOWORD(std::uintptr_t(value)));
  if (flags & EC_RIGHTMARGIN) s.margin_right = from_font ? 1 : int(HIWORD(std::uintptr_t(value)));
  Relayout(s);
  InvalidateRect(s.hwnd, nullptr, FALSE);
  return 0;
}

// Only the edit's own bits matter here. The window bits belong to whoever set them: a scroll
// bar painter clears WS_VSCROLL around a frame calculation and puts it back, and the edit
// answering that with a relayout would toggle the bar against it.
LRESULT OnStyleChanged(HWND hwnd, State& s, WPARAM which, LPARAM lparam) {
  const auto* change = reinterpret_cast<const STYLESTRUCT*>(lparam);
  if (std::intptr_t(which) != GWL_STYLE || !change) return 0;
  // Edit styles occupy the low word; WS_* bits above it are ignored.
  constexpr DWORD kEditBits = 0xFFFF;
  if (((change->styleOld ^ change->styleNew) & kEditBits) == 0) return 0;
  // Turning on ES_PASSWORD without a mask picks '*', as at creation.
  if ((change->styleNew & ES_PASSWORD) && !s.password_char) s.password_char = U'*';
  // Restored to its earlier value rather than cleared, so a nested call does not end an outer bar
  // update.
  const bool was_updating = s.updating_bar;
  s.updating_bar = true;  // the bar is not decided here
  Relayout(s);
  if (State* again = Find(hwnd)) {
    again->updating_bar = was_updating;
    ScrollCaretIntoView(*again);
    PlaceCaret(*again);
  }
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

}  // namespace

// Null before WM_CREATE and after WM_NCDESTROY, which is why handlers look the state up again
// after calls that can reenter.
State* Find(HWND hwnd) { return States().Find(hwnd); }

// Read from the live style on each call, so EM_SETREADONLY and style changes take effect at once.
bool IsMultiline(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE) & ES_MULTILINE; }
bool IsReadOnly(HWND hwnd) { return GetWindowLong(hwnd, GWL_STYLE) & ES_READONLY; }

// Sent synchronously, so the parent's handler runs before this returns and may change or destroy
// the edit; an edit with no parent notifies no one.
void Notify(HWND hwnd, WORD code) {
  const HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// Does nothing without focus, since the caret exists only between gaining and losing focus.
void PlaceCaret(const State& s) {
  if (!s.focused) return;
  const POINT p = PointOf(s, s.text.caret());
  SetCaretPos(p.x, p.y);
}

// Common tail after a caret or selection move: scroll so the caret shows, move the system caret,
// repaint.
void SelectionMoved(State& s) {
  ScrollCaretIntoView(s);
  PlaceCaret(s);
  InvalidateRect(s.hwnd, nullptr, FALSE);
}

// Common tail after a text change: marks the field modified, relays out, brings the caret into
// view, then sends EN_UPDATE and EN_CHANGE, so the parent sees the new text and layout.
void TextChanged(HWND hwnd) {
  State* s = Find(hwnd);
  if (!s) return;
  s->modified = true;
  s->goal_x = -1;
  Relayout(*s);
  // Relayout may toggle the scroll bar through SetWindowPos, so the state is looked up again.
  if ((s = Find(hwnd))) SelectionMoved(*s);
  Notify(hwnd, EN_UPDATE);
  Notify(hwnd, EN_CHANGE);
}

// Path of every user edit: refused when read-only; a memo's line breaks are normalized and a
// single-line field takes FirstLine of the input. When the limit truncates the insert, EN_MAXTEXT
// is sent before the change notifications.
bool ReplaceSelectionFromUser(HWND hwnd, std::u32string_view with, EditText::Kind kind) {
  State* s = Find(hwnd);
  if (!s || IsReadOnly(hwnd)) return false;
  std::u32string normalized;
  if (IsMultiline(hwnd)) {
    normalized = NormalizeLineBreaks(with);
    // with now views normalized, which stays alive until ReplaceSelection below has used it.
    with = normalized;
  } else {
    with = FirstLine(with);
  }
  bool truncated = false;
  const bool changed = s->text.ReplaceSelection(with, kind, s->limit, &truncated);
  if (truncated) Notify(hwnd, EN_MAXTEXT);
  if (changed) TextChanged(hwnd);
  return changed;
}

void Copy(const State& s) {
  // A password never leaves the field.
  if (!s.text.has_selection() || (GetWindowLong(s.hwnd, GWL_STYLE) & ES_PASSWORD)) return;
  SetClipboardText(base::ToUtf8(s.text.selected()).c_str());
}

// Copies, then deletes through ReplaceSelectionFromUser so the usual notifications follow;
// read-only and password fields lose nothing.
void Cut(HWND hwnd) {
  State* s = Find(hwnd);
  if (!s || IsReadOnly(hwnd) || !s->text.has_selection() || (GetWindowLong(hwnd, GWL_STYLE) & ES_PASSWORD)) return;
  Copy(*s);
  ReplaceSelectionFromUser(hwnd, U"", EditText::Kind::kOther);
}

// Reads the clipboard from the current display; no display, no text or empty text changes nothing.
void Paste(HWND hwnd) {
  display::Display* d = user::CurrentDisplay();
  if (!d || IsReadOnly(hwnd)) return;
  const std::optional<std::string> text = d->ClipboardText();
  if (!text || text->empty()) return;
  ReplaceSelectionFromUser(hwnd, base::ToUtf32(*text), EditText::Kind::kOther);
}

// Only a selection is deleted; the read-only check happens inside ReplaceSelectionFromUser.
void Clear(HWND hwnd) {
  State* s = Find(hwnd);
  if (s && s->text.has_selection()) ReplaceSelectionFromUser(hwnd, U"", EditText::Kind::kOther);
}

// An undo counts as a text change: it marks the field modified and notifies like any edit.
void UndoLast(HWND hwnd) {
  State* s = Find(hwnd);
  if (!s || IsReadOnly(hwnd) || !s->text.Undo()) return;
  TextChanged(hwnd);
}

}  // namespace controls::edit

namespace controls {

using namespace edit;

// WM_CREATE builds the state and WM_NCDESTROY removes it; any other message arriving while no
// state exists goes to DefWindowProc.
LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NCDESTROY) {
    // Removed only at the last message a window gets, so earlier teardown messages still find the
    // state.
    States().Destroy(hwnd);
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  if (msg == WM_CREATE) return OnCreate(hwnd, reinterpret_cast<const CREATESTRUCT*>(lparam));
  State* s = Find(hwnd);
  if (!s) return DefWindowProc(hwnd, msg, wparam, lparam);
  switch (msg) {
    case WM_PAINT:
    case WM_PRINTCLIENT: return PaintClientMessage(hwnd, msg, wparam, Paint);
    case WM_ERASEBKGND: return 1;  // the paint fills every pixel
    case WM_SETTEXT: return OnSetText(hwnd, reinterpret_cast<const char*>(lparam));
    case WM_GETTEXT: return OnGetText(*s, wparam, reinterpret_cast<char*>(lparam));
    // Length in UTF-8 bytes, the count WM_GETTEXT copies when its buffer has room for it plus the
    // terminator.
    case WM_GETTEXTLENGTH: return LRESULT(base::ToUtf8(s->text.text()).size());
    case WM_SETFONT: return OnSetFont(hwnd, *s, wparam, lparam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SIZE:
      Relayout(*s);
      // Relayout may change the frame, so the state is fetched again.
      if ((s = Find(hwnd))) {
        ScrollCaretIntoView(*s);
        PlaceCaret(*s);
      }
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_STYLECHANGED: return OnStyleChanged(hwnd, *s, wparam, lparam);
    case WM_ENABLE:
      Relayout(*s);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS: return OnFocus(hwnd, true);
    case WM_KILLFOCUS: return OnFocus(hwnd, false);
    case WM_GETDLGCODE:
      // Memos take every key, including Enter and Tab; a single-line field leaves them to the
      // dialog.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (IsMultiline(hwnd) ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN: return OnKeyDown(hwnd, wparam);
    case WM_CHAR: return OnChar(hwnd, char32_t(wparam));
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: return OnMouse(hwnd, msg, wparam, lparam);
    case WM_VSCROLL:
    case WM_HSCROLL: return OnScroll(hwnd, msg, wparam);
    case WM_MOUSEWHEEL: return OnWheel(hwnd, wparam, lparam);
    case WM_COPY: Copy(*s); return 0;
    case WM_CUT: Cut(hwnd); return 0;
    case WM_PASTE: Paste(hwnd); return 0;
    case WM_CLEAR: Clear(hwnd); return 0;
    case WM_UNDO:
    case EM_UNDO: {
      // Taken before UndoLast runs, so the result tells whether an undo could take place.
      const bool could = s->text.can_undo() && !IsReadOnly(hwnd);
      UndoLast(hwnd);
      return could;
    }
    case EM_CANUNDO: return s->text.can_undo();
    case EM_EMPTYUNDOBUFFER: s->text.ForgetUndo(); return 0;
    case EM_GETSEL: return OnGetSel(*s, wparam, lparam);
    case EM_SETSEL: return OnSetSel(hwnd, wparam, lparam);
    case EM_REPLACESEL: {
      // A program may replace text in a read-only field; only the user may not.
      std::u32string with = base::ToUtf32(lparam ? reinterpret_cast<const char*>(lparam) : "");
      if (IsMultiline(hwnd)) with = NormalizeLineBreaks(with);
      bool truncated = false;
      const bool changed = s->text.ReplaceSelection(with, EditText::Kind::kOther, s->limit, &truncated);
      // wParam FALSE makes the replacement permanent by clearing the whole undo history, not just
      // this step.
      if (!wparam) s->text.ForgetUndo();
      if (truncated) Notify(hwnd, EN_MAXTEXT);
      if (changed) TextChanged(hwnd);
      return 0;
    }
    case EM_LIMITTEXT:
      // Zero means the largest limit and larger requests are capped at kLargestLimit; text already
      // longer than the new limit is kept.
      s->limit = wparam == 0 ? kLargestLimit : std::min<std::size_t>(wparam, kLargestLimit);
      return 0;
    case EM_GETLIMITTEXT: return LRESULT(s->limit);
    case EM_GETMODIFY: return s->modified;
    case EM_SETMODIFY: s->modified = wparam != 0; return 0;
    case EM_SETREADONLY: {
      const LONG style = GetWindowLong(hwnd, GWL_STYLE);
      SetWindowLong(hwnd, GWL_STYLE, wparam ? (style | LONG(ES_READONLY)) : (style & ~LONG(ES_READONLY)));
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case EM_SETPASSWORDCHAR: {
      // A zero wParam clears both the mask and ES_PASSWORD, showing the text again.
      s->password_char = char32_t(wparam);
      const LONG style = GetWindowLong(hwnd, GWL_STYLE);
      SetWindowLong(hwnd, GWL_STYLE, wparam ? (style | LONG(ES_PASSWORD)) : (style & ~LONG(ES_PASSWORD)));
      // SetWindowLong may run other handlers, so the state is fetched again before relayout.
      if ((s = Find(hwnd))) Relayout(*s);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case EM_GETPASSWORDCHAR: return LRESULT(s->password_char);
    case EM_SETMARGINS: return OnSetMargins(*s, wparam, lparam);
    case EM_GETMARGINS: return MAKELPARAM(s->margin_left, s->margin_right);
    case EM_GETRECT:
      if (auto* r = reinterpret_cast<RECT*>(lparam)) *r = FormatRect(*s);
      return 0;
    case EM_SETCUEBANNER:
      s->cue_banner = lparam ? reinterpret_cast<const char*>(lparam) : "";
      s->cue_while_focused = wparam != 0;
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    case EM_GETCUEBANNER: {
      // Unlike WM_GETTEXT, the buffer comes in wParam and its size in lParam; the copy is
      // terminated and trimmed to whole UTF-8 characters.
      auto* buffer = reinterpret_cast<char*>(wparam);
      const std::size_t size = std::size_t(lparam);
      if (!buffer || size == 0) return FALSE;
      std::size_t n = std::min(s->cue_banner.size(), size - 1);
      while (n > 0 && n < s->cue_banner.size() && (static_cast<unsigned char>(s->cue_banner[n]) & 0xC0) == 0x80) --n;
      std::memcpy(buffer, s->cue_banner.data(), n);
      buffer[n] = 0;
      return TRUE;
    }
    case EM_SCROLL:
    case EM_LINESCROLL:
    case EM_SCROLLCARET: return ScrollMessage(hwnd, *s, msg, wparam, lparam);
    case EM_GETLINECOUNT:
    case EM_GETFIRSTVISIBLELINE:
    case EM_LINEINDEX:
    case EM_LINEFROMCHAR:
    case EM_LINELENGTH:
    case EM_GETLINE:
    case EM_POSFROMCHAR:
    case EM_CHARFROMPOS: return LineMessage(*s, msg, wparam, lparam);
    default: return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

// Returns true without registering again when the class already exists, so repeated calls do
// nothing.
bool RegisterEditClass() {
  WNDCLASS existing;
  if (GetClassInfo(nullptr, WC_EDIT, &existing)) return true;
  WNDCLASS wc;
  // CS_DBLCLKS lets WM_LBUTTONDBLCLK reach the edit for word selection.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = EditWindowProc;
  wc.hCursor = LoadCursor(nullptr, IDC_IBEAM);
  wc.lpszClassName = WC_EDIT;
  return RegisterClass(&wc) != 0;
}

}  // namespace controls
