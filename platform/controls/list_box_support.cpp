/*
 * Colour queries to a parent, WM_COMMAND notices, and font measurement that falls back to the
 * default GUI font whenever the given handle is null or is not a font.
 */
#include "platform/controls/list_box_support.h"

namespace controls::support {

Colours QueryColours(HWND ask, UINT msg, HWND control, HDC dc, user::ScopedBrush& fallback) {
  // The system window colours are set first, so a parent that ignores the query leaves those
  // colours on the DC.
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  HBRUSH brush = nullptr;
  if (ask) brush = reinterpret_cast<HBRUSH>(SendMessage(ask, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
  Colours c;
  c.text = GetTextColor(dc);
  c.background = GetBkColor(dc);
  if (!brush) {
    // The fallback brush uses whatever background the parent left on the DC.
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
  // GetObjectType rejects a handle that is not, or is no longer, a font.
  if (font && GetObjectType(font) == OBJ_FONT) return font;
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int FontHeight(HFONT font) {
  user::ScopedMeasuringDC dc(FontOrDefault(font));
  TEXTMETRIC tm;
  // If the metrics cannot be read, 16 pixels is used.
  if (!GetTextMetrics(dc.get(), &tm)) return 16;
  return tm.tmHeight;
}

int TextWidth(HFONT font, std::string_view text) {
  if (text.empty()) return 0;
  user::ScopedMeasuringDC dc(FontOrDefault(font));
  SIZE size{};
  GetTextExtentPoint32(dc.get(), text.data(), int(text.size()), &size);
  return size.cx;
}

}  // namespace controls::support
