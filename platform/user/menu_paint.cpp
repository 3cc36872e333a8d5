// Painting a pop-up menu in the system colours.
#include <algorithm>
#include <string>

#include "platform/gdi/bevel.h"
#include "platform/gdi/gdi.h"
#include "platform/user/menu_internal.h"
#include "platform/user/metrics.h"
#include "platform/user/scoped.h"
#include "platform/user/window.h"

namespace user::menus {
namespace {

void Fill(HDC dc, int left, int top, int right, int bottom, int colour) {
  const RECT r{left, top, right, bottom};
  FillRect(dc, &r, GetSysColorBrush(colour));
}

// Two raised one-pixel edges, then one pixel of the menu colour (kPopupBorder in all).
void PaintFrame(HDC dc, SIZE size) {
  Fill(dc, 0, 0, size.cx, size.cy, COLOR_MENU);
  gdi::DrawBevel(dc, RECT{0, 0, size.cx, size.cy}, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW),
                 GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

// A tick of seven columns, each three pixels tall, centred in the box.
void PaintCheck(HDC dc, const RECT& box, COLORREF colour) {
  ScopedBrush brush(CreateSolidBrush(colour));
  const int x0 = box.left + (box.Width() - 7) / 2, y0 = box.top + (box.Height() - 7) / 2;
  static constexpr int kTop[7] = {2, 3, 4, 3, 2, 1, 0};
  for (int i = 0; i < 7; ++i) {
    const RECT column{x0 + i, y0 + kTop[i], x0 + i + 1, y0 + kTop[i] + 3};
    FillRect(dc, &column, brush.get());
  }
}

// A round bullet, six pixels across, centred in the box.
void PaintBullet(HDC dc, const RECT& box, COLORREF colour) {
  ScopedBrush brush(CreateSolidBrush(colour));
  const int x0 = box.left + (box.Width() - 6) / 2, y0 = box.top + (box.Height() - 6) / 2;
  static constexpr int kInset[6] = {2, 1, 0, 0, 1, 2};
  for (int i = 0; i < 6; ++i) {
    const RECT row{x0 + kInset[i], y0 + i, x0 + 6 - kInset[i], y0 + i + 1};
    FillRect(dc, &row, brush.get());
  }
}

// A triangle pointing right, four pixels wide and seven tall, centred in the box.
void PaintArrow(HDC dc, const RECT& box, COLORREF colour) {
  ScopedBrush brush(CreateSolidBrush(colour));
  const int x0 = box.left + (box.Width() - 4) / 2, y0 = box.top + (box.Height() - 7) / 2;
  for (int i = 0; i < 4; ++i) {
    const RECT column{x0 + i, y0 + i, x0 + i + 1, y0 + 7 - i};
    FillRect(dc, &column, brush.get());
  }
}

void PaintText(HDC dc, std::string_view text, RECT r, UINT flags, COLORREF colour) {
  const std::string s(text);
  SetTextColor(dc, colour);
  DrawText(dc, s.c_str(), int(s.size()), &r, flags | DT_SINGLELINE | DT_VCENTER);
}

void PaintItem(HDC dc, const MenuItem& item, const RECT& r, const PopupLayout& layout, const MenuFonts& fonts,
               bool selected) {
  if (IsSeparator(item)) {
    const int y = r.top + r.Height() / 2 - 1;
    Fill(dc, r.left + 1, y, r.right - 1, y + 1, COLOR_BTNSHADOW);
    Fill(dc, r.left + 1, y + 1, r.right - 1, y + 2, COLOR_BTNHIGHLIGHT);
    return;
  }
  if (selected) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
  ScopedSelectObject font(dc, (item.state & MF_DEFAULT) ? fonts.bold() : fonts.normal());
  const RECT check{r.left, r.top, r.left + layout.check_width, r.bottom};
  const RECT caption{r.left + layout.check_width, r.top, r.right - layout.arrow_width, r.bottom};
  const RECT arrow{r.right - layout.arrow_width, r.top, r.right, r.bottom};
  // accel_left is measured in the first column; later columns are shifted by their left edge.
  const RECT accel{layout.accel_left ? r.left - kPopupBorder + layout.accel_left : caption.right, r.top, caption.right,
                   r.bottom};
  const std::string_view accel_text = AcceleratorPart(item.text);
  // Grey items are etched: the light copy one pixel down and right, the shadow over it.
  const bool grey = IsGrey(item);
  for (int pass = grey ? 0 : 1; pass < 2; ++pass) {
    const int dx = pass == 0 ? 1 : 0;
    COLORREF colour = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (grey) colour = GetSysColor(pass == 0 ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    const auto moved = [dx](RECT rect) {
      OffsetRect(&rect, dx, dx);
      return rect;
    };
    if (item.state & MF_CHECKED) {
      if (item.type & MFT_RADIOCHECK) PaintBullet(dc, moved(check), colour);
      else PaintCheck(dc, moved(check), colour);
    }
    PaintText(dc, CaptionPart(item.text), moved(caption), DT_LEFT, colour);
    if (!accel_text.empty()) PaintText(dc, accel_text, moved(accel), DT_LEFT | DT_NOPREFIX, colour);
    if (item.submenu) PaintArrow(dc, moved(arrow), colour);
  }
}

}  // namespace

void PaintPopup(HDC dc, const MenuRecord& menu, const PopupLayout& layout, const MenuFonts& fonts, int selected) {
  PaintFrame(dc, layout.size);
  SetBkMode(dc, TRANSPARENT);
  const std::size_t n = std::min(menu.items.size(), layout.items.size());
  for (std::size_t i = 0; i < n; ++i)
    PaintItem(dc, menu.items[i], layout.items[i], layout, fonts, int(i) == selected && IsSelectable(menu.items[i]));
}

}  // namespace user::menus
