// The classic system colour scheme, fixed: the program never follows a desktop theme.
#include <array>
#include <map>

#include "platform/gdi/objects.h"
#include "platform/gdi/sys_colour_override.h"

namespace {

constexpr std::array<COLORREF, 31> kSysColors = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),   // COLOR_BACKGROUND
    RGB(10, 36, 106),    // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),    // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),     // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),        // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    RGB(181, 181, 181),  // (no name)
    RGB(0, 0, 128),      // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(49, 106, 197),   // COLOR_MENUHILIGHT
    RGB(236, 233, 216),  // COLOR_MENUBAR
};

}  // namespace

namespace {

gdi::SysColourOverride& Override() {
  static gdi::SysColourOverride o;
  return o;
}

bool Known(int index) { return index >= 0 && index < int(kSysColors.size()); }

// A kept solid brush of `colour`; made again if something managed to delete it.
HBRUSH KeptBrush(HBRUSH& b, COLORREF colour) {
  if (gdi::ObjectTable::Instance().Find<gdi::BrushObject>(b) == nullptr) {
    auto object = std::make_unique<gdi::BrushObject>(LOGBRUSH{BS_SOLID, colour & 0xFFFFFF, 0});
    object->stock = true;
    b = static_cast<HBRUSH>(gdi::ObjectTable::Instance().Add(std::move(object)));
  }
  return b;
}

}  // namespace

namespace gdi {

void SetSysColourOverride(SysColourOverride override) { Override() = std::move(override); }

COLORREF FixedSysColor(int index) { return Known(index) ? kSysColors[std::size_t(index)] : 0; }

COLORREF PenColour(COLORREF value) {
  const auto& pen = Override().pen;
  return pen ? pen(value) : value;
}

}  // namespace gdi

COLORREF GetSysColor(int index) {
  if (!Known(index)) return 0;
  if (const auto& colour = Override().colour) {
    if (const auto c = colour(index)) return *c & 0xFFFFFF;
  }
  return kSysColors[std::size_t(index)];
}

HBRUSH GetSysColorBrush(int index) {
  if (!Known(index)) return nullptr;
  if (const auto& brush = Override().brush) {
    if (const auto c = brush(index)) {
      // One brush per colour, not per call: skins switch back and forth over few colours.
      static std::map<COLORREF, HBRUSH> replaced;
      return KeptBrush(replaced[*c & 0xFFFFFF], *c & 0xFFFFFF);
    }
  }
  static std::array<HBRUSH, kSysColors.size()> brushes{};
  return KeptBrush(brushes[std::size_t(index)], kSysColors[std::size_t(index)]);
}
