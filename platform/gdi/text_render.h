#pragma once
// Drawing one line of already laid-out text into a DC's surface.
#include <string_view>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"

namespace gdi {

struct TextLine {
  std::u32string_view text;
  int x = 0;         // pen start, surface coordinates
  int baseline = 0;  // surface coordinates
  const int* advances = nullptr;            // per code point; nullptr: the font's
  const std::vector<bool>* marks = nullptr;  // per code point: underline this one (prefix '&')
  bool underline_all = false;
  bool strike_all = false;
  bool glyphs = true;  // false draws the underlines only
};

// Draws the line in `color`, clipped to the DC clip and, when given, to `limit` (surface).
void RenderLine(const Target& t, FontFace& face, const TextLine& line, COLORREF color, const RECT* limit);

// Width of a run with tabs expanded to `tab_width` stops counted from the run's start.
int MeasureWithTabs(FontFace& face, std::u32string_view text, int tab_width);

// The LOGFONT of the DC's font (the default font's for a stale handle); nullptr for a bad DC.
const LOGFONT* SelectedLogFont(HDC dc);

// Blends grey coverage in a solid colour onto a row; covered pixels become opaque.
void BlendCoverage(base::Bgra* dst, const std::uint8_t* coverage, int n, base::Bgra color);

}  // namespace gdi
