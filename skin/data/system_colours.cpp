/*
 * Maps system colour, brush and pen requests onto the current skin's palette and packs those
 * mappings into the platform's override hook. The three lookup functions read only the
 * SkinColourSource passed in. SystemColourOverride wraps them so that each request asks the source
 * afresh.
 */
#include "skin/data/system_colours.h"

#include <memory>

#include "skin/paint/colour_ops.h"

namespace skindata {
namespace {

// Only the low 24 bits are kept, so whatever BlendColors puts in the top byte never reaches a
// COLORREF.
std::int32_t Blend(std::int32_t a, std::int32_t b, std::uint8_t w) {
  return std::int32_t(paint::BlendColors(std::uint32_t(a), std::uint32_t(b), w) & 0x00FFFFFFu);
}
// Callers check s.palette first; this helper does not.
std::int32_t P(const SkinColourSource& s, int i) { return (*s.palette)[std::size_t(i)]; }

}  // namespace

std::optional<std::int32_t> SkinSysColor(int index, const SkinColourSource& s) {
  if (!s.palette) return std::nullopt;
  switch (index) {
    case 5: return P(s, pcEditBG);
    case 6: return P(s, pcBorder);
    case 8: return P(s, pcEditText);
    case 11: return s.inactive_border;
    case 13: return P(s, pcSelectionBG_Focused);
    case 14: return P(s, pcSelectionText_Focused);
    case 16:
    case 21: return Blend(P(s, pcMainColor), 0x000000, 205);
    case 22: return Blend(P(s, pcMainColor), 0xFFFFFF, 205);
    default: return std::nullopt;
  }
}

std::optional<std::int32_t> SkinSysBrushColor(int index, const SkinColourSource& s) {
  if (!s.palette) return std::nullopt;
  switch (index) {
    case 5: return P(s, pcEditBG);
    case 8: return P(s, pcEditText);
    case 13: return P(s, pcSelectionBG_Focused);
    case 14: return P(s, pcSelectionText_Focused);
    default: return std::nullopt;
  }
}

std::int32_t SkinPenColor(std::int32_t value, const SkinColourSource& s) {
  if (!s.palette) return value;
  switch (value) {
    case 5: return P(s, pcEditBG);
    case 6: return P(s, pcBorder);
    case 11: return s.inactive_border;
    case 13: return P(s, pcSelectionBG_Focused);
    case 14: return P(s, pcSelectionText_Focused);
    case 15: return P(s, pcMainColor);
    case 16:
    case 21: return Blend(P(s, pcMainColor), 0x000000, 205);
    case 22: return Blend(P(s, pcMainColor), 0xFFFFFF, 205);
    case 0xC0C0C0:
    // Both light greys become a mix of the edit text and edit background colours with weight 38,
    // so grey lines follow the skin.
    case 0xF0F0F0: return Blend(P(s, pcEditText), P(s, pcEditBG), 38);
    default: return value;
  }
}

gdi::SysColourOverride SystemColourOverride(std::function<SkinColourSource()> source) {
  gdi::SysColourOverride o;
  if (!source) return o;
  // The three lambdas share one copy of the source through this pointer instead of each holding
  // its own copy of the callable.
  auto shared = std::make_shared<std::function<SkinColourSource()>>(std::move(source));
  auto as_colorref = [](std::optional<std::int32_t> c) -> std::optional<COLORREF> {
    if (!c) return std::nullopt;
    return COLORREF(std::uint32_t(*c) & 0x00FFFFFFu);
  };
  // Each call invokes the source again, so the answer follows whatever palette is in force at that
  // moment.
  o.colour = [shared, as_colorref](int index) { return as_colorref(SkinSysColor(index, (*shared)())); };
  o.brush = [shared, as_colorref](int index) { return as_colorref(SkinSysBrushColor(index, (*shared)())); };
  // The pen mapping always returns a value; unknown colours come back as given, masked to 24 bits.
  o.pen = [shared](COLORREF value) {
    return COLORREF(std::uint32_t(SkinPenColor(std::int32_t(value), (*shared)())) & 0x00FFFFFFu);
  };
  return o;
}

}  // namespace skindata
