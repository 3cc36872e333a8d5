#include "platform/controls/list_box_support.h"

#include "platform/base/utf8.h"

namespace controls::support {

Colours QueryColours(HWND ask, UINT msg, HWND control, HDC dc, user::ScopedBrush& fallback) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HBRUSH brush = nullptr;
  if (ask) brush = reinterpret_cast<HBRUSH>(SendMessage(ask, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  Colours c;
  c.text = GetTextColor(dc);
  c.background = GetBkColor(dc);
  if (!brush) {
    fallback.reset(CreateSolidBrush(c.background));
    brush = fallback.get();
  }
  c.brush = brush;
  return c;
}

void NotifyCommandTo(HWND receiver, HWND control, WORD code) {
  if (!receiver) return;
  SendMessage(receiver, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

void NotifyCommand(HWND control, WORD code) { NotifyCommandTo(GetParent(control), control, code); }

HFONT FontOrDefault(HFONT font) {
  if (font && GetObjectType(font) == OBJ_FONT) return font;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int FontHeight(HFONT font) {
  user::ScopedWindowDC dc(nullptr, GetDC(nullptr));
  user::ScopedSelectObject select(dc.get(), FontOrDefault(font));
  TEXTMETRIC tm;
  if (!GetTextMetrics(dc.get(), &tm)) return 16;
  return tm.tmHeight;
}

int TextWidth(HFONT font, std::string_view text) {
  if (text.empty()) return 0;
  user::ScopedWindowDC dc(nullptr, GetDC(nullptr));
  user::ScopedSelectObject select(dc.get(), FontOrDefault(font));
  SIZE size{};
  GetTextExtentPoint32(dc.get(), text.data(), int(text.size()), &size);
  return size.cx;
}

char32_t FoldCodePoint(char32_t cp) {
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 0x20 : cp;
  if (cp >= 0x0410 && cp <= 0x042F) return cp + 0x20;  // А..Я
  if (cp >= 0x0400 && cp <= 0x040F) return cp + 0x50;  // Ѐ..Џ, Ё among them
  if (cp >= 0x00C0 && cp <= 0x00DE && cp != 0x00D7) return cp + 0x20;  // Latin-1 capitals
  if (cp >= 0x0391 && cp <= 0x03A9 && cp != 0x03A2) return cp + 0x20;  // Greek capitals
  return cp;
}

namespace {

// Compares folded code points of `text` against `other` up to the end of `other`; `whole`
// also asks that text ends there.
bool MatchFolded(std::string_view text, std::string_view other, bool whole) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (j < other.size()) {
    if (i >= text.size()) return false;
    if (FoldCodePoint(base::DecodeUtf8(text, i)) != FoldCodePoint(base::DecodeUtf8(other, j))) return false;
  }
  return !whole || i == text.size();
}

}  // namespace

bool StartsWithFolded(std::string_view text, std::string_view prefix) { return MatchFolded(text, prefix, false); }
bool EqualsFolded(std::string_view a, std::string_view b) { return MatchFolded(a, b, true); }

char32_t FirstFolded(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t pos = 0;
  return FoldCodePoint(base::DecodeUtf8(text, pos));
}

}  // namespace controls::support
