// Painting of the edit control: background and colours from the parent, the visible lines,
// the selection. The caret is the window layer's overlay: no paint of the edit, no print of it
// and no picture read back from its window ever holds it.
#include <algorithm>

#include "platform/base/utf8.h"
#include "platform/controls/control_colors.h"
#include "platform/controls/edit_state.h"
#include "platform/controls/list_box_support.h"
#include "platform/gdi/bevel.h"

namespace controls::edit {
namespace {

void DrawRun(HDC dc, int x, int y, std::u32string_view display) {
  if (display.empty()) return;
  const std::string utf8 = base::ToUtf8(display);
  TextOut(dc, x, y, utf8.data(), int(utf8.size()));
}

struct Colors {
  COLORREF text;
  COLORREF highlight;
  COLORREF highlight_text;
};

void PaintLine(const State& s, HDC dc, const Line& line, int y, const Colors& colors, bool show_selection) {
  const std::u32string display = DisplayText(s, line.start, line.end);
  const std::vector<int> x = PrefixWidths(dc, display);
  const int left = LineLeft(s, line, x.back());
  SetTextColor(dc, colors.text);
  DrawRun(dc, left, y, display);
  if (!show_selection) return;
  const std::size_t a = std::clamp(s.text.selection_start(), line.start, line.end) - line.start;
  const std::size_t b = std::clamp(s.text.selection_end(), line.start, line.end) - line.start;
  if (a >= b) return;
  gdi::FillSolid(dc, RECT{left + x[a], y, left + x[b], y + s.line_height}, colors.highlight);
  SetTextColor(dc, colors.highlight_text);
  DrawRun(dc, left + x[a], y, std::u32string_view(display).substr(a, b - a));
}

}  // namespace

void Paint(HWND hwnd, HDC dc) {
  if (!dc || !Find(hwnd)) return;
  user::ScopedSaveDC saved(dc);
  const bool enabled = IsWindowEnabled(hwnd);
  const bool plain = !enabled || IsReadOnly(hwnd);
  // Read-only and disabled fields ask as static text does, and look like it by default.
  const HBRUSH brush = AskParentForColors(hwnd, dc, plain ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                          GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT),
                                          GetSysColor(plain ? COLOR_BTNFACE : COLOR_WINDOW),
                                          GetSysColorBrush(plain ? COLOR_BTNFACE : COLOR_WINDOW));
  const State* s = Find(hwnd);
  if (!s) return;
  // A disabled field keeps the parent's background but always greys its text, as the combo
  // box face does, so that it reads as disabled whatever the parent answered.
  const Colors colors{enabled ? GetTextColor(dc) : GetSysColor(COLOR_GRAYTEXT), GetSysColor(COLOR_HIGHLIGHT),
                      GetSysColor(COLOR_HIGHLIGHTTEXT)};
  RECT client{};
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);

  SelectObject(dc, support::FontOrDefault(s->font));
  SetBkMode(dc, TRANSPARENT);
  const RECT format = FormatRect(*s);
  IntersectClipRect(dc, format.left, format.top, format.right, client.bottom);
  const bool show_selection = s->focused || (GetWindowLong(hwnd, GWL_STYLE) & ES_NOHIDESEL);

  if (s->text.size() == 0 && (!s->focused || s->cue_while_focused) && !s->cue_banner.empty()) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    TextOut(dc, format.left, format.top, s->cue_banner.data(), int(s->cue_banner.size()));
    return;
  }
  const std::size_t first = IsMultiline(hwnd) ? s->top_line : 0;
  const std::size_t rows = IsMultiline(hwnd) ? std::size_t(VisibleLines(*s)) + 1 : 1;
  for (std::size_t i = first; i < s->lines.size() && i < first + rows; ++i)
    PaintLine(*s, dc, s->lines[i], format.top + int(i - first) * s->line_height, colors, show_selection);
}

}  // namespace controls::edit
