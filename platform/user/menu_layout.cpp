// Measuring a pop-up menu and placing it on the screen.
#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/user/menu_internal.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/scoped.h"

namespace user::menus {
namespace {

// The caption column is at least this wide, even when every caption is shorter or every item is a
// separator.
constexpr int kAcceleratorGap = 16;  // between the widest caption and the accelerators
constexpr int kMinTextWidth = 40;

// DT_CALCRECT makes DrawText only measure; empty text returns 0 at once, so an item without an
// accelerator adds nothing to the accelerator column.
SIZE MeasureText(HDC dc, HFONT font, std::string_view text, UINT flags) {
  if (text.empty()) return SIZE{0, 0};
  ScopedSelectObject select(dc, font);
  const std::string s(text);
  RECT r{0, 0, 0, 0};
  DrawText(dc, s.c_str(), int(s.size()), &r, flags | DT_SINGLELINE | DT_CALCRECT);
  return SIZE{r.Width(), r.Height()};
}

int FontHeight(HDC dc, HFONT font) {
  ScopedSelectObject select(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  return tm.tmHeight;
}

// Keeps [pos, pos + extent) inside [low, high) as far as the extent allows, the start first.
int Clamp(int pos, int extent, int low, int high) { return std::max(low, std::min(pos, high - extent)); }

// Strict comparisons: rectangles that only share an edge, such as a pop-up starting at x 100 and
// an exclusion ending at right 100, do not overlap.
bool Overlaps(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

// The bold font is a copy of the menu font with only its weight changed, used for MF_DEFAULT
// items.
MenuFonts::MenuFonts() {
  NONCLIENTMETRICS ncm;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  normal_ = CreateFontIndirect(&ncm.lfMenuFont);
  LOGFONT bold = ncm.lfMenuFont;
  bold.lfWeight = FW_BOLD;
  bold_ = CreateFontIndirect(&bold);
}

MenuFonts::~MenuFonts() {
  if (bold_) DeleteObject(bold_);
  if (normal_) DeleteObject(normal_);
}

// Example: a check width of 13 and a font height of 16 give rows of max(22, 17) = 22, a check
// column of 19 and an arrow column of 17; a widest caption of 80 and accelerator of 50 make every
// item 19 + 80 + 16 + 50 + 17 = 182 wide, with accel_left 3 + 19 + 80 + 16 = 118.
PopupLayout LayoutPopup(const MenuRecord& menu, const MenuFonts& fonts) {
  PopupLayout layout;
  ScopedWindowDC screen = ScopedWindowDC::ForClient(nullptr);
  const HDC dc = screen.get();
  const int check = GetSystemMetrics(SM_CXMENUCHECK);
  const int row = std::max(FontHeight(dc, fonts.normal()) + 6, GetSystemMetrics(SM_CYMENUCHECK) + 4);
  layout.check_width = check + 6;
  layout.arrow_width = check + 4;
  int caption_width = kMinTextWidth, accel_width = 0;
  for (const MenuItem& item : menu.items) {
    if (IsSeparator(item)) continue;
    // Default items are measured in bold, as they are painted, so their wider captions still fit.
    const HFONT font = (item.state & MF_DEFAULT) ? fonts.bold() : fonts.normal();
    caption_width = std::max(caption_width, int(MeasureText(dc, font, CaptionPart(item.text), 0).cx));
    accel_width = std::max(accel_width, int(MeasureText(dc, font, AcceleratorPart(item.text), DT_NOPREFIX).cx));
  }
  const int inner = layout.check_width + caption_width + (accel_width ? kAcceleratorGap + accel_width : 0) +
                    layout.arrow_width;
  if (accel_width) layout.accel_left = kPopupBorder + layout.check_width + caption_width + kAcceleratorGap;
  int x = kPopupBorder, y = kPopupBorder, bottom = kPopupBorder;
  layout.items.reserve(menu.items.size());
  for (const MenuItem& item : menu.items) {
    // The emptiness check keeps a break flag on the first item from opening an empty column.
    if ((item.type & MFT_MENUBREAK) && !layout.items.empty()) {
      x += inner;
      y = kPopupBorder;
    }
    const int h = IsSeparator(item) ? kSeparatorHeight : row;
    layout.items.push_back(RECT{x, y, x + inner, y + h});
    y += h;
    bottom = std::max(bottom, y);
  }
  // Two columns of 182 give a width of 3 + 182 + 182 + 3 = 370.
  layout.size = SIZE{x + inner + kPopupBorder, bottom + kPopupBorder};
  return layout;
}

RECT PlaceRootPopup(POINT at, SIZE size, UINT flags, const RECT* exclude, const RECT& screen) {
  const int w = size.cx, h = size.cy;
  int x = at.x, y = at.y;
  // Alignment comes first: TPM_RIGHTALIGN at x 500 with a width of 182 puts the left edge at 318.
  if (flags & TPM_CENTERALIGN) x -= w / 2;
  else if (flags & TPM_RIGHTALIGN) x -= w;
  if (flags & TPM_VCENTERALIGN) y -= h / 2;
  else if (flags & TPM_BOTTOMALIGN) y -= h;
  // Over the edge on the side asked for: the other side of the point, when there is room.
  if (x + w > screen.right && at.x - w >= screen.left) x = at.x - w;
  else if (x < screen.left && at.x + w <= screen.right) x = at.x;
  // A 768-high screen, y 700 and a height of 200: 900 is past the bottom and 500 is on screen, so
  // the pop-up opens upward from 500.
  if (y + h > screen.bottom && at.y - h >= screen.top) y = at.y - h;
  else if (y < screen.top && at.y + h <= screen.bottom) y = at.y;
  if (exclude && Overlaps(RECT{x, y, x + w, y + h}, *exclude)) {
    if (flags & TPM_VERTICAL) {
      y = exclude->bottom + h <= screen.bottom ? exclude->bottom : exclude->top - h;
    } else {
      x = exclude->right + w <= screen.right ? exclude->right : exclude->left - w;
    }
  }
  // Clamping runs last, so the result is inside the screen even where that brings it back over the
  // exclusion.
  x = Clamp(x, w, screen.left, screen.right);
  y = Clamp(y, h, screen.top, screen.bottom);
  return RECT{x, y, x + w, y + h};
}

RECT PlaceSubmenu(const RECT& parent_window, const RECT& parent_item, SIZE size, const RECT& screen) {
  const int w = size.cx, h = size.cy;
  // Parent right 400 gives x 397; parent right 900 with width 200 on a 1024-wide screen gives
  // 1097, so the submenu moves to parent left minus 197.
  int x = parent_window.right - kPopupBorder;
  if (x + w > screen.right) x = parent_window.left - w + kPopupBorder;
  int y = parent_item.top - kPopupBorder;
  x = Clamp(x, w, screen.left, screen.right);
  y = Clamp(y, h, screen.top, screen.bottom);
  return RECT{x, y, x + w, y + h};
}

}  // namespace user::menus
