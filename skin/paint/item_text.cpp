/*
 * Draws skinned text with per-section font colours and up to four one-pixel contours, either
 * straight onto a device context (WriteTextEx) or into a 32-bit picture through a black-on-white
 * mask that WriteColor applies (WriteText32). acDrawGlowForText builds a blurred grey mask of the
 * text, keeps it in a caller-owned GlowMaskCache and reuses it until any of its inputs changes.
 * Every DrawText call goes through a code-point limit that PrefixBytes measures in bytes. Small
 * fill, flag and extent helpers complete the set.
 */
#include "skin/paint/item_text.h"

#include <algorithm>
#include <array>

#include "platform/base/utf8.h"
#include "skin/paint/bitmap_ops.h"
#include "skin/paint/blur.h"
#include "skin/paint/colour_ops.h"
#include "skin/paint/text_blend.h"

namespace paint {
namespace {

// Draw and acDrawText both pass DrawText only the byte length of this many leading code points.
constexpr int kMaxDrawnCodePoints = 5460;

// One contour: its pixel offset and a pointer to the member of TsFontColor that holds its colour,
// so one loop can serve all four sides.
struct Contour {
  int dx, dy;
  std::int32_t skindata::TsFontColor::*colour;
};
constexpr std::array<Contour, 4> kContours = {{{-1, 0, &skindata::TsFontColor::Left},
                                               {0, -1, &skindata::TsFontColor::Top},
                                               {1, 0, &skindata::TsFontColor::Right},
                                               {0, 1, &skindata::TsFontColor::Bottom}}};

// Null for an invalid section; callers return early on null.
const skindata::TsGenState* StateOf(const skindata::Skin& skin, int skin_index, int state) {
  if (!skin.IsValidSkinIndex(skin_index)) return nullptr;
  return &skin.gd[std::size_t(skin_index)].State(state);
}

// Byte length of the first `max_code_points` code points.
std::size_t PrefixBytes(std::string_view text, int max_code_points) {
  // Each step takes one lead byte and then every following continuation byte (10xxxxxx); for "aé"
  // (61 C3 A9), a limit of 1 gives 1 and a limit of 2 gives 3.
  std::size_t i = 0;
  for (int n = 0; i < text.size() && n < max_code_points; ++n) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}

// Works on a copy of the rectangle, so nothing DrawText writes back reaches the caller.
void Draw(HDC dc, std::string_view text, RECT r, UINT flags) {
  DrawText(dc, text.data(), int(PrefixBytes(text, kMaxDrawnCodePoints)), &r, flags);
}

}  // namespace

// Passes the caller's rectangle by reference, so a rectangle that DrawText writes back (as with
// DT_CALCRECT) reaches the caller.
int acDrawText(HDC dc, std::string_view text, RECT& rect, UINT flags) {
  return DrawText(dc, text.data(), int(PrefixBytes(text, kMaxDrawnCodePoints)), &rect, flags);
}

void WriteTextEx(HDC dc, std::string_view text, bool enabled, const RECT& rect, UINT flags,
                 const skindata::Skin& skin, int skin_index, bool hot) {
  if (text.empty() || dc == nullptr) return;
  const skindata::TsGenState* st = StateOf(skin, skin_index, hot ? 1 : 0);
  if (st == nullptr) return;
  // Text colour and background mode are changed below; RestoreDC puts back the caller's settings.
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  if (enabled) {
    for (const Contour& c : kContours) {
      const std::int32_t colour = st->FontColor.*c.colour;
      // -1 marks a contour that is not drawn.
      if (colour == -1) continue;
      SetTextColor(dc, COLORREF(colour) & 0xFFFFFF);
      // Contours are drawn before the main text so that the text covers their inner pixels.
      Draw(dc, text, RECT{rect.left + c.dx, rect.top + c.dy, rect.right + c.dx, rect.bottom + c.dy}, flags);
    }
    SetTextColor(dc, COLORREF(st->FontColor.Color) & 0xFFFFFF);
    Draw(dc, text, rect, flags | DT_NOCLIP);
  } else {
    // StateOf already succeeded for this index, so the state-0 pointer is not null here; hot has
    // no effect on disabled text.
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
  // State lookup comes first, so an invalid section, empty text, an empty rectangle or an empty
  // picture all return before any drawing.
  if (text.empty() || st == nullptr || w <= 0 || h <= 0 || bmp.empty()) return;
  // Black on white at the rectangle's size, with the destination's font.
  base::Surface32 mask(w, h);
  mask.Fill(base::Bgra{255, 255, 255, 255});
  {
    HDC dc = gdi::CreateSurfaceDC(&mask, POINT{0, 0}, gdi::Region(RECT{0, 0, w, h}));
    // If no context can be made, nothing is written to the picture.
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
    // Contours always pass true as WriteColor's last flag; the main text passes `enabled` instead.
    WriteColor(bmp, POINT{rect.left + c.dx, rect.top + c.dy}, mask, TColor(colour) & 0xFFFFFF, true);
  }
  WriteColor(bmp, POINT{rect.left, rect.top}, mask, TColor(st->FontColor.Color) & 0xFFFFFF, enabled);
}

void acDrawGlowForText(base::Surface32& bmp, std::string_view text, const RECT& rect, GlowMaskCache& cache,
                       TColor colour, int glow_size, unsigned sides, UINT flags, HFONT font) {
  if (text.empty() || bmp.empty() || glow_size <= 0 || rect.IsEmpty()) return;
  // The area is 4 pixels wider than the glow on each side and shifted by one; for rect
  // {10,10,50,30} and glow 3, grow is 7, the area is {4,4,58,38} and the mask is 54 by 34.
  const int grow = glow_size + 4;
  const RECT area{rect.left + 1 - grow, rect.top + 1 - grow, rect.right + 1 + grow, rect.bottom + 1 + grow};
  const int w = area.right - area.left, h = area.bottom - area.top;
  // The position is not part of the key, so moving the same text reuses its mask; an empty mask
  // always forces a rebuild.
  const bool same = cache.text == text && cache.width == w && cache.height == h && cache.glow_size == glow_size &&
                    cache.sides == sides && cache.flags == flags && cache.font == font && !cache.mask.empty();
  if (!same) {
    base::Surface32 drawn(w, h);
    drawn.Fill(base::Bgra{255, 255, 255, 255});
    HDC dc = gdi::CreateSurfaceDC(&drawn, POINT{0, 0}, gdi::Region(RECT{0, 0, w, h}));
    // On failure the old cache stays as it was and nothing is tinted.
    if (dc == nullptr) return;
    if (font != nullptr) SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0x000000);
    // The text rectangle in mask coordinates, grow - 1 pixels in from the mask's top-left corner
    // ({6,6,46,26} in the example above).
    const RECT place{rect.left - area.left, rect.top - area.top, rect.right - area.left, rect.bottom - area.top};
    static constexpr struct { unsigned bit; int dx, dy; } kSides[] = {{1, -1, 0}, {2, 0, -1}, {4, 1, 0}, {8, 0, 1}};
    for (const auto& s : kSides)
      if (sides & s.bit) Draw(dc, text, RECT{place.left + s.dx, place.top + s.dy, place.right + s.dx, place.bottom + s.dy}, flags);
    Draw(dc, text, place, flags);
    gdi::ReleaseSurfaceDC(dc);
    Bitmap8 grey(w, h);
    // Channel 2 of the black-on-white drawing feeds the 8-bit plane, which is blurred with the
    // glow size as radius and then copied back into channels 0, 1 and 2, leaving a grey mask.
    CopyChannel(drawn, grey, 2, true);
    Blur8(grey, glow_size);
    CopyChannel(drawn, grey, 0, false);
    CopyChannel(drawn, grey, 1, false);
    CopyChannel(drawn, grey, 2, false);
    // The cache takes its key and mask only after a full rebuild.
    cache.text = std::string(text);
    cache.width = w;
    cache.height = h;
    cache.glow_size = glow_size;
    cache.sides = sides;
    cache.flags = flags;
    cache.font = font;
    cache.mask = std::move(drawn);
  }
  // The tint is placed at the area's current position, whether the mask is new or reused.
  TintByGlowMask(bmp, POINT{area.left, area.top}, cache.mask, colour);
}

void FillDC(HDC dc, const RECT& rect, TColor colour) {
  if (dc == nullptr) return;
  const int saved = SaveDC(dc);
  // The brush is made per call and deleted right after the fill.
  HBRUSH brush = CreateSolidBrush(colour & 0xFFFFFF);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  RestoreDC(dc, saved);
}

void FillDCBorder(HDC dc, const RECT& r, int left, int top, int right, int bottom, TColor colour) {
  // The bands do not overlap: for r {0,0,100,50} and all widths 2 they are {0,0,100,2},
  // {0,2,2,50}, {2,48,100,50} and {98,2,100,48}.
  FillDC(dc, RECT{r.left, r.top, r.right, r.top + top}, colour);
  FillDC(dc, RECT{r.left, r.top + top, r.left + left, r.bottom}, colour);
  FillDC(dc, RECT{r.left + left, r.bottom - bottom, r.right, r.bottom}, colour);
  FillDC(dc, RECT{r.right - right, r.top + top, r.right, r.bottom - bottom}, colour);
}

UINT GetStringFlags(TAlignment alignment) {
  // Indexed by the enum's order; DT_LEFT has the value 0.
  constexpr UINT kAlign[] = {0 /* DT_LEFT */, DT_RIGHT, DT_CENTER};
  return DT_EXPANDTABS | DT_VCENTER | kAlign[int(alignment)];
}

SIZE acGetTextExtent(HDC dc, std::string_view text, HFONT font) {
  SIZE size{};
  if (dc != nullptr) {
    // With a context given, its own selected font is used and `font` is ignored; the full byte
    // length is measured, with no code-point limit.
    GetTextExtentPoint32(dc, text.data(), int(text.size()), &size);
    return size;
  }
  // Without a context, a 1-by-1 surface supplies one for measuring; if it cannot be made, the size
  // stays zero.
  base::Surface32 scratch(1, 1);
  HDC screen = gdi::CreateSurfaceDC(&scratch, POINT{0, 0}, gdi::Region(RECT{0, 0, 1, 1}));
  if (screen == nullptr) return size;
  if (font != nullptr) SelectObject(screen, font);
  GetTextExtentPoint32(screen, text.data(), int(text.size()), &size);
  gdi::ReleaseSurfaceDC(screen);
  return size;
}

}  // namespace paint
