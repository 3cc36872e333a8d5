// Line wrapping, positions and scrolling of the edit control.
#include <algorithm>

#include "platform/base/utf8.h"
#include "platform/controls/edit_state.h"
#include "platform/controls/list_box_support.h"

namespace controls::edit {
namespace {

// Only a memo with neither ES_AUTOHSCROLL nor WS_HSCROLL wraps.
bool WrapsLines(HWND hwnd) {
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  return (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
}

// Greedy wrapping of the paragraph text[start, end) into lines of at most `width` pixels:
// a line breaks after a run of spaces (which hang past the edge), and a word wider than a
// line is cut where it stops fitting.
void WrapParagraph(const State& s, HDC dc, std::size_t start, std::size_t end, int width,
                   std::vector<Line>& out) {
  // Widths come from the displayed text, the mask when set, while break points come from the real
  // characters' classes.
  const std::u32string display = DisplayText(s, start, end);
  const std::vector<int> x = PrefixWidths(dc, display);
  const std::u32string_view text = s.text.text();
  std::size_t line_start = start;
  while (true) {
    const std::size_t ls = line_start - start;
    std::size_t fit = ls;
    while (fit < display.size() && x[fit + 1] - x[ls] <= width) ++fit;
    if (fit >= display.size()) break;
    // Example: "ab cd" at 10 pixels a character in width 35: fit reaches 3, cut stays at 3 because
    // the space before it ends a word, giving "ab " on one line and "cd" on the next.
    std::size_t cut = fit;
    while (cut > ls && ClassOf(text[start + cut]) != CharClass::kSpace && ClassOf(text[start + cut - 1]) != CharClass::kSpace)
      --cut;
    if (cut == ls) cut = std::max(fit, ls + 1);  // no space on the line: cut the word
    while (cut < display.size() && ClassOf(text[start + cut]) == CharClass::kSpace) ++cut;
    // Spaces running to the paragraph end stay on this line instead of starting an empty one.
    if (cut >= display.size()) break;
    out.push_back(Line{line_start, start + cut});
    line_start = start + cut;
  }
  // The last piece always ends at the paragraph end, so an empty paragraph yields one empty line.
  out.push_back(Line{line_start, end});
}

// Splits a memo at each CR LF into paragraphs, wrapped or kept whole; the break belongs to no
// line, so a line ends before it and the next starts two positions later. A single-line field is
// one line.
std::vector<Line> LayOut(const State& s, HDC dc, int width) {
  std::vector<Line> lines;
  const std::u32string_view text = s.text.text();
  if (!IsMultiline(s.hwnd)) {
    lines.push_back(Line{0, text.size()});
    return lines;
  }
  const bool wrap = WrapsLines(s.hwnd);
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(U"\r\n", start);
    const bool last = end == std::u32string_view::npos;
    if (last) end = text.size();
    // Width at least 1, so a zero-width box still advances at least one character per line.
    if (wrap) WrapParagraph(s, dc, start, end, std::max(width, 1), lines);
    else lines.push_back(Line{start, end});
    if (last) break;
    start = end + 2;
  }
  return lines;
}

// x always holds at least one element, so back() is defined even for an empty line.
int LineWidth(const State& s, HDC dc, const Line& line) {
  const std::vector<int> x = PrefixWidths(dc, DisplayText(s, line.start, line.end));
  return x.back();
}

}  // namespace

// The client area less the margins and one pixel at the top, never inverted: a box narrower than
// its margins gets zero width.
RECT FormatRect(const State& s) {
  RECT r{};
  GetClientRect(s.hwnd, &r);
  r.left += s.margin_left;
  r.right -= s.margin_right;
  r.top += 1;
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// At least 1 even when the box is shorter than a line, so page moves always advance. Example: 50
// pixels at 16 per line gives 3.
int VisibleLines(const State& s) {
  if (!IsMultiline(s.hwnd)) return 1;
  const RECT r = FormatRect(s);
  return std::max(1, int(r.Height() / std::max(1, s.line_height)));
}

// The range is clamped to the text; in a password field with a mask, that many mask characters are
// returned so measuring and wrapping match the drawn text.
std::u32string DisplayText(const State& s, std::size_t start, std::size_t end) {
  const std::u32string_view text = s.text.text();
  start = std::min(start, text.size());
  end = std::clamp(end, start, text.size());
  if (s.password_char && (GetWindowLong(s.hwnd, GWL_STYLE) & ES_PASSWORD)) return std::u32string(end - start, s.password_char);
  return std::u32string(text.substr(start, end - start));
}

// x[i] is the width of the first i code points. The partial extents fill x[1..n], each kept at
// least its predecessor so x never decreases; if the call fails every width stays 0.
std::vector<int> PrefixWidths(HDC dc, std::u32string_view display) {
  std::vector<int> x(display.size() + 1, 0);
  if (display.empty()) return x;
  const std::string utf8 = base::ToUtf8(display);
  std::vector<int> dx(display.size(), 0);
  SIZE size{};
  if (!GetTextExtentExPoint(dc, utf8.data(), int(utf8.size()), 0, nullptr, dx.data(), &size)) return x;
  for (std::size_t i = 0; i < display.size(); ++i) x[i + 1] = std::max(dx[i], x[i]);
  return x;
}

// Re-measures the line height, rewraps, clamps both scroll offsets and updates the bar and caret.
// For a wrapping memo created with WS_VSCROLL it also decides whether the bar is needed and
// toggles WS_VSCROLL when that differs from now, unless updating_bar says a toggle is already
// under way.
void Relayout(State& s) {
  user::ScopedMeasuringDC dc(support::FontOrDefault(s.font));
  TEXTMETRIC tm{};
  GetTextMetrics(dc.get(), &tm);
  s.line_height = std::max<int>(1, tm.tmHeight);
  const RECT format = FormatRect(s);
  const LONG style = GetWindowLong(s.hwnd, GWL_STYLE);
  const bool multiline = style & ES_MULTILINE;
  bool toggle_bar = false;
  if (multiline && s.wants_vscroll && WrapsLines(s.hwnd) && !s.updating_bar) {
    // Decide on the width without the bar, so the answer never depends on whether the bar
    // is shown now (which would flip it back and forth).
    const bool has_bar = style & WS_VSCROLL;
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    // Width as if no bar were shown. Example: client 200 with a 17-pixel bar shown gives 217; when
    // wrapping at 217 needs more lines than fit, the text is wrapped again at 200.
    const int full = format.Width() + (has_bar ? bar : 0);
    std::vector<Line> unbarred = LayOut(s, dc.get(), full);
    const bool needs_bar = int(unbarred.size()) > VisibleLines(s);
    if (needs_bar) s.lines = LayOut(s, dc.get(), full - bar);
    else s.lines = std::move(unbarred);
    toggle_bar = needs_bar != has_bar;
  } else {
    s.lines = LayOut(s, dc.get(), format.Width());
  }
  // Keeps at least one line so front() and line lookups stay valid.
  if (s.lines.empty()) s.lines.push_back(Line{});
  if (!multiline) {
    const int text_width = LineWidth(s, dc.get(), s.lines.front());
    const int room = format.Width();
    // Single-line scroll stays between 0 and the overflow, and text narrower than the box resets
    // it to 0. Example: 300 pixels of text in a 200-pixel box allows 0..101.
    s.scroll_x = std::clamp(s.scroll_x, 0, std::max(0, text_width + 1 - room));
  }
  // Re-clamps top_line to the new line count.
  ScrollToLine(s, long(s.top_line));
  UpdateScrollInfo(s);
  PlaceCaret(s);
  if (toggle_bar) {
    const HWND hwnd = s.hwnd;
    s.updating_bar = true;
    // Only WS_VSCROLL changes; updating_bar, set just before, keeps any relayout during the frame
    // change from deciding on the bar again.
    SetWindowLongPtr(hwnd, GWL_STYLE, style ^ WS_VSCROLL);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // WM_SIZE from the frame change has wrapped the text again at the new width.
    if (State* again = Find(hwnd)) again->updating_bar = false;
  }
}

std::size_t LineOf(const State& s, std::size_t pos) {
  // The last line starting at or before pos: a position at a wrap point belongs to the
  // line it starts.
  auto it = std::upper_bound(s.lines.begin(), s.lines.end(), pos,
                             [](std::size_t p, const Line& l) { return p < l.start; });
  return it == s.lines.begin() ? 0 : std::size_t(it - s.lines.begin() - 1);
}

int LineLeft(const State& s, const Line&, int line_width) {
  const RECT format = FormatRect(s);
  const LONG align = GetWindowLong(s.hwnd, GWL_STYLE) & (ES_CENTER | ES_RIGHT);
  int x = format.left;
  if (line_width < format.Width()) {
    if (align == ES_CENTER) x += (format.Width() - line_width) / 2;
    else if (align == ES_RIGHT) x += format.Width() - line_width - 1;
  }
  return x - s.scroll_x;
}

POINT PointOf(const State& s, std::size_t pos) {
  const std::size_t index = LineOf(s, pos);
  const Line& line = s.lines[index];
  user::ScopedMeasuringDC dc(support::FontOrDefault(s.font));
  const std::vector<int> x = PrefixWidths(dc.get(), DisplayText(s, line.start, line.end));
  const std::size_t offset = std::min(pos, line.end) - std::min(line.start, pos);
  const RECT format = FormatRect(s);
  const long row = long(index) - long(s.top_line);
  // row is relative to top_line and is negative for lines above the view.
  return POINT{LineLeft(s, line, x.back()) + x[std::min(offset, x.size() - 1)],
               LONG(format.top + row * s.line_height)};
}

std::size_t PositionAt(const State& s, POINT client) {
  const RECT format = FormatRect(s);
  // Rows above the box round down, not toward zero. Example: line_height 16 and y 5 pixels above
  // the top give row -1, not 0.
  long row = (client.y - format.top) >= 0 ? (client.y - format.top) / s.line_height
                                          : -((format.top - client.y + s.line_height - 1) / s.line_height);
  if (!IsMultiline(s.hwnd)) row = 0;
  const long index = std::clamp<long>(long(s.top_line) + row, 0, long(s.lines.size()) - 1);
  const Line& line = s.lines[std::size_t(index)];
  user::ScopedMeasuringDC dc(support::FontOrDefault(s.font));
  const std::vector<int> x = PrefixWidths(dc.get(), DisplayText(s, line.start, line.end));
  const int rel = client.x - LineLeft(s, line, x.back());
  // The nearer edge of the character under the point.
  std::size_t i = 0;
  while (i + 1 < x.size() && (x[i] + x[i + 1]) / 2 < rel) ++i;
  // Example: x = 0,10,20 and rel 14 stop at i 1 because the midpoint 15 is not below 14; rel 16
  // goes on to i 2.
  return line.start + i;
}

// The range has one entry per line and the page is the visible line count, so the thumb covers the
// visible share.
void UpdateScrollInfo(State& s) {
  if (!IsMultiline(s.hwnd)) return;
  SCROLLINFO si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = int(s.lines.size()) - 1;
  si.nPage = UINT(VisibleLines(s));
  si.nPos = int(s.top_line);
  SetScrollInfo(s.hwnd, SB_VERT, &si, TRUE);
}

// Clamped so the last page stays full, and returns whether the top changed so callers can skip
// repaints. Example: 20 lines with 5 visible allow tops 0..15.
bool ScrollToLine(State& s, long line) {
  const long last_top = std::max<long>(0, long(s.lines.size()) - VisibleLines(s));
  const std::size_t top = std::size_t(std::clamp<long>(line, 0, last_top));
  if (top == s.top_line) return false;
  s.top_line = top;
  PlaceCaret(s);
  return true;
}

// Memos scroll whole lines just far enough to show the caret's line; a single-line field scrolls
// horizontally in pixels.
bool ScrollCaretIntoView(State& s) {
  if (IsMultiline(s.hwnd)) {
    const long line = long(LineOf(s, s.text.caret()));
    const long visible = VisibleLines(s);
    long top = long(s.top_line);
    if (line < top) top = line;
    else if (line >= top + visible) top = line - visible + 1;
    const bool moved = ScrollToLine(s, top);
    if (moved) UpdateScrollInfo(s);
    return moved;
  }
  const Line& line = s.lines.front();
  user::ScopedMeasuringDC dc(support::FontOrDefault(s.font));
  const std::vector<int> x = PrefixWidths(dc.get(), DisplayText(s, line.start, line.end));
  const RECT format = FormatRect(s);
  const int room = std::max(1, int(format.Width()));
  // The single line starts at 0, so the caret position indexes x directly.
  const int caret_x = x[std::min(s.text.caret(), x.size() - 1)];
  int scroll = s.scroll_x;
  // Jump a quarter of the box at a time, as users of desktop fields are used to.
  if (caret_x < scroll) scroll = std::max(0, caret_x - room / 4);
  else if (caret_x + 1 > scroll + room) scroll = caret_x + 1 - room + room / 4;
  // Example: room 200, scroll 0, caret at x 250: 251 exceeds 200, so scroll becomes 251 - 200 + 50
  // = 101 before this clamp.
  scroll = std::clamp(scroll, 0, std::max(0, x.back() + 1 - room));
  if (scroll == s.scroll_x) return false;
  s.scroll_x = scroll;
  return true;
}

}  // namespace controls::edit
