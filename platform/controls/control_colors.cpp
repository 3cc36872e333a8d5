/*
 * Puts the default colours in the DC before asking the parent, so they stay when the parent leaves
 * them.
 */
#include "platform/controls/control_colors.h"

namespace controls {

HBRUSH AskParentForColors(HWND hwnd, HDC dc, UINT msg, COLORREF text, COLORREF background, HBRUSH fallback) {
  SetTextColor(dc, text);
  SetBkColor(dc, background);
  const HWND parent = GetParent(hwnd);
  HBRUSH brush = nullptr;
  // A window that is its own parent is not asked.
  if (parent && parent != hwnd) {
    brush = reinterpret_cast<HBRUSH>(SendMessage(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
  }
  return brush ? brush : fallback;
}

}  // namespace controls
