#include "skin/paint/item_text.h"

#include <algorithm>
#include <array>

#include "platform/base/utf8.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/text_blend.h"

namespace paint {
namespace {

constexpr int kMaxDrawnCodePoints = 5460;

struct Contour {
  int dx, dy;
  std::int32_t skindata::TsFontColor::*colour;
};
constexpr std::array<Contour, 4> kContours = {{{-1, 0, &skindata::TsFontColor::Left},
                                               {0, -1, &skindata::TsFontColor::Top},
                                               {1, 0, &skindata::TsFontColor::Right},
                                               {0, 1, &skindata::TsFontColor::Bottom}}};

const skindata::TsGenState* StateOf(const skindata::Skin& skin, int skin_index, int state) {
  if (!skin.IsValidSkinIndex(skin_index)) return nullptr;
  return &skin.gd[std::size_t(skin_index)].State(state);
}

// Byte length of the first `max_code_points` code points.
std::size_t PrefixBytes(std::string_view text, int max_code_points) {
  std::size_t i = 0;
  for (int n = 0; i < text.size() && n < max_code_points; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

void Draw(HDC dc, std::string_view text, RECT r, UINT flags) {
  DrawText(dc, text.data(), int(PrefixBytes(text, kMaxDrawnCodePoints)), &r, flags);
}

}  // namespace

int acDrawText(HDC dc, std::string_view text, RECT& rect, UINT flags) {
  return DrawText(dc, text.data(), int(PrefixBytes(text, kMaxDrawnCodePoints)), &rect, flags);
}

void WriteTextEx(HDC dc, std::string_view text, bool enabled, const RECT& rect, UINT flags,
                 const skindata::Skin& skin, int skin_index, bool hot) {
  if (text.empty() || dc == nullptr) return;
  const skindata::TsGenState* st = StateOf(skin, skin_index, hot ? 1 : 0);
  if (st == nullptr) return;
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  if (enabled) {
    for (const Contour& c : kContours) {
      const std::int32_t colour = st->FontColor.*c.colour;
      if (colour == -1) continue;
      SetTextColor(dc, COLORREF(colour) & 0xFFFFFF);
      Draw(dc, text, RECT{rect.left + c.dx, rect.top + c.dy, rect.right + c.dx, rect.bottom + c.dy}, flags);
    }
    SetTextColor(dc, COLORREF(st->FontColor.Color) & 0xFFFFFF);
    Draw(dc, text, rect, flags | DT_NOCLIP);
  } else {
    const skindata::TsGenState& normal = *StateOf(skin, skin_index, 0);
    SetTextColor(dc, BlendColors(std::uint32_t(normal.FontColor.Color), std::uint32_t(normal.Color),
                                 std::uint8_t(kDisabledTextBlend)) & 0xFFFFFF);
    Draw(dc, text, rect, flags);
  }
  RestoreDC(dc, saved);
}

void WriteText32(base::Surface32& bmp, std::string_view text, bool enabled, const RECT& rect, UINT flags,
                 const skindata::Skin& skin, int skin_index, bool hot, HFONT font) {
  const skindata::TsGenState* st = StateOf(skin, skin_index, hot ? 1 : 0);
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  if (text.empty() || st == nullptr || w <= 0 || h <= 0 || bmp.empty()) return;
  // Black on white at the rectangle's size, with the destination's font.
  base::Surface32 mask(w, h);
  mask.Fill(base::Bgra{255, 255, 255, 255});
  {
    HDC dc = gdi::CreateSurfaceDC(&mask, POINT{0, 0}, gdi::Region(RECT{0, 0, w, h}));
    if (dc == nullptr) return;
    if (font != nullptr) SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x000000);
    Draw(dc, text, RECT{0, 0, w, h}, flags);
    gdi::ReleaseSurfaceDC(dc);
  }
  for (const Contour& c : kContours) {
    const std::int32_t colour = st->FontColor.*c.colour;
    if (colour == -1) continue;
    WriteColor(bmp, POINT{rect.left + c.dx, rect.top + c.dy}, mask, TColor(colour) & 0xFFFFFF, true);
  }
  WriteColor(bmp, POINT{rect.left, rect.top}, mask, TColor(st->FontColor.Color) & 0xFFFFFF, enabled);
}

UINT GetStringFlags(TAlignment alignment) {
  constexpr UINT kAlign[] = {0 /* DT_LEFT */, DT_RIGHT, DT_CENTER};
  return DT_EXPANDTABS | DT_VCENTER | kAlign[int(alignment)];
}

SIZE acGetTextExtent(HDC dc, std::string_view text, HFONT font) {
  SIZE size{};
  if (dc != nullptr) {
    GetTextExtentPoint32(dc, text.data(), int(text.size()), &size);
    return size;
  }
  base::Surface32 scratch(1, 1);
  HDC screen = gdi::CreateSurfaceDC(&scratch, POINT{0, 0}, gdi::Region(RECT{0, 0, 1, 1}));
  if (screen == nullptr) return size;
  if (font != nullptr) SelectObject(screen, font);
  GetTextExtentPoint32(screen, text.data(), int(text.size()), &size);
  gdi::ReleaseSurfaceDC(screen);
  return size;
}

}  // namespace paint
