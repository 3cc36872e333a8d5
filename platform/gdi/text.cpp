// Text output and measurement: TextOut, ExtTextOut, extents and metrics, text colours.
#include <algorithm>
#include <utility>
#include <cstring>
#include <string>

#include "platform/base/utf8.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/text_render.h"

namespace gdi {

// Each channel is blended as colour·a + dst·(255−a) + 128, and (v + (v >> 8)) >> 8 then divides by
// 255 with rounding. For example, a = 128, colour 255 and dst 0 give 32768, then 32896, then 128.
// Rows shorter than 16 skip zero coverage and write solid colour at full coverage. Longer rows
// blend every pixel, where zero coverage keeps the channel: dst 200 gives 51128, plus 199, which
// shifts back to 200.
void BlendCoverage(base::Bgra* __restrict dst, const std::uint8_t* __restrict coverage, int n, base::Bgra color) {
  const unsigned cb = color.b, cg = color.g, cr = color.r;
  if (n < 16) {
    // Glyph rows are short and mostly empty or solid: branch on the common cases.
    for (int i = 0; i < n; ++i) {
      const unsigned a = coverage[i];
      if (a == 0) continue;
      if (a == 255) {
        dst[i] = base::Bgra{color.b, color.g, color.r, 255};
        continue;
      }
      const unsigned ia = 255 - a;
      const unsigned b = cb * a + dst[i].b * ia + 128;
      const unsigned g = cg * a + dst[i].g * ia + 128;
      const unsigned r = cr * a + dst[i].r * ia + 128;
      dst[i] = base::Bgra{std::uint8_t((b + (b >> 8)) >> 8), std::uint8_t((g + (g >> 8)) >> 8),
                          std::uint8_t((r + (r >> 8)) >> 8), 255};
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    const unsigned a = coverage[i];
    const unsigned ia = 255 - a;
    const unsigned b = cb * a + dst[i].b * ia + 128;
    const unsigned g = cg * a + dst[i].g * ia + 128;
    const unsigned r = cr * a + dst[i].r * ia + 128;
    dst[i].b = std::uint8_t((b + (b >> 8)) >> 8);
    dst[i].g = std::uint8_t((g + (g >> 8)) >> 8);
    dst[i].r = std::uint8_t((r + (r >> 8)) >> 8);
    // Alpha becomes 255 only where some coverage falls; uncovered pixels keep the alpha they had.
    dst[i].a = std::uint8_t(dst[i].a | (a != 0 ? 0xFF : 0));
  }
}

// A tab jumps to the next stop strictly past the pen: x = 10 with stops of 8 gives (1 + 1)·8 = 16,
// and x = 16 gives 24. With tab_width ≤ 0 a tab counts as its own advance. The sum runs in 64 bits
// and is clamped once at the end.
int MeasureWithTabs(FontFace& face, std::u32string_view text, int tab_width) {
  long long x = 0;
  for (char32_t c : text) {
    if (c == U'\t' && tab_width > 0) x = (x / tab_width + 1) * tab_width;
    else x += face.Advance(c);
  }
  return ClampCoord(x);
}

// Glyphs are blended and underline or strike rectangles are filled only inside the clip bounds,
// narrowed by `limit`. Every piece drawn is folded into one rectangle that is reported to the DC
// once at the end.
void RenderLine(const Target& t, FontFace& face, const TextLine& line, COLORREF color, const RECT* limit) {
  const base::Bgra pixel = ToPixel(color);
  RECT bounds = t.clip->Bounds();
  if (limit != nullptr) bounds = IntersectRects(bounds, *limit);
  // An empty drawing area means nothing can show, so the DC is not told of any drawing.
  if (bounds.IsEmpty()) return;
  const FontMetrics& m = face.metrics();
  RECT touched{};
  auto draw_rect = [&](const RECT& r) {
    const RECT want = IntersectRects(r, bounds);
    ForEachClipped(*t.clip, want, [&](const RECT& piece) {
      FillPixels(*t.surface, piece, PackPixel(pixel));
      touched = UnionRects(touched, piece);
    });
  };
  // The pen is 64-bit so that a long run of advances cannot overflow before it is clamped below.
  long long pen = line.x;
  // The underline is centred on the font's underline offset below the baseline; every marked
  // character and the whole-line underline share this top.
  const int underline_top = line.baseline + m.underline_offset - m.underline_thickness / 2;
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    const char32_t c = line.text[i];
    const Glyph& g = face.GetGlyph(c);
    // When explicit advances are given, they must hold one entry per code point of the text.
    const int advance = line.advances != nullptr ? line.advances[i] : g.advance;
    // The guard also keeps int(pen) in range. Characters after the break add nothing, so the
    // strike and underline end at the pen where the loop stopped.
    if (pen > bounds.right + 1024 || pen < -(1LL << 29)) break;  // nothing further can show
    const int x = int(pen);
    if (line.glyphs && g.width > 0 && c != U'\t') {
      // g.left is the bitmap's offset right of the pen and g.top its height above the baseline;
      // the box is g.width by g.rows.
      const RECT box{x + g.left, line.baseline - g.top, x + g.left + g.width, line.baseline - g.top + g.rows};
      const RECT want = IntersectRects(box, bounds);
      ForEachClipped(*t.clip, want, [&](const RECT& piece) {
        const int w = piece.right - piece.left;
        for (int y = piece.top; y < piece.bottom; ++y) {
          // Coverage is stored row by row, g.width bytes per row. For box.top 10, row 12, a piece
          // starting 3 columns into the box and width 7, the index is 2·7 + 3 = 17.
          const std::uint8_t* cov = g.coverage.data() + std::size_t(y - box.top) * std::size_t(g.width) +
                                    std::size_t(piece.left - box.left);
          BlendCoverage(t.surface->row(y) + piece.left, cov, w, pixel);
        }
        touched = UnionRects(touched, piece);
      });
    }
    // A marks vector shorter than the text leaves the remaining characters unmarked; a marked
    // character is underlined across its full advance.
    if (line.marks != nullptr && i < line.marks->size() && (*line.marks)[i]) {
      draw_rect(RECT{x, underline_top, x + advance, underline_top + m.underline_thickness});
    }
    pen += advance;
  }
  // Strike and underline span from the start to the final pen, capped at 2^29 so the right edge
  // fits an int. They are skipped when the pen ended at or left of the start.
  if (line.strike_all && pen > line.x) {
    const int top = line.baseline - m.strike_offset - m.strike_thickness / 2;
    draw_rect(RECT{line.x, top, int(std::min<long long>(pen, 1LL << 29)), top + m.strike_thickness});
  }
  if (line.underline_all && pen > line.x) {
    draw_rect(RECT{line.x, underline_top, int(std::min<long long>(pen, 1LL << 29)),
                   underline_top + m.underline_thickness});
  }
  t.dc->NoteDrawn(touched);
}

namespace {

// count == -1 means NUL-terminated. Any other count is a byte count, not a character count, and
// counts below -1 fail. A null text passes only for a count of 0 or -1, and then leaves `out` as
// the caller made it.
bool Utf8Argument(const char* text, int count, std::u32string& out) {
  if (count < -1) return false;
  if (text == nullptr) return count <= 0;
  const std::size_t n = count == -1 ? std::strlen(text) : std::size_t(count);
  out = base::ToUtf32(std::string_view(text, n));
  return true;
}

}  // namespace

// The LOGFONT of the DC's font (the default font's for a stale handle).
const LOGFONT* SelectedLogFont(HDC dc) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr) return nullptr;
  const auto* f = ObjectTable::Instance().Find<FontObject>(d->state.font);
  // A font handle that is no longer in the table falls back to the stock default GUI font.
  if (f == nullptr) f = ObjectTable::Instance().Find<FontObject>(GetStockObject(DEFAULT_GUI_FONT));
  return f != nullptr ? &f->log : nullptr;
}

namespace {

bool FontUnderlined(HDC dc) {
  const LOGFONT* f = SelectedLogFont(dc);
  return f != nullptr && f->lfUnderline != 0;
}

bool FontStruckOut(HDC dc) {
  const LOGFONT* f = SelectedLogFont(dc);
  return f != nullptr && f->lfStrikeOut != 0;
}

// The order is: decode the text, place it by the alignment flags, move the current position, fill
// the option rectangle, fill the text cell in opaque mode, then render the glyphs.
BOOL TextOutImpl(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, int count, const int* dx) {
  DcObject* d = FindDc(dc);
  std::u32string u;
  if (d == nullptr || !Utf8Argument(text, count, u)) return FALSE;
  FontFace* face = FaceForFont(d->state.font);
  if (face == nullptr) return FALSE;
  const FontMetrics& m = face->metrics();
  const UINT align = d->state.text_align;
  // With TA_UPDATECP the given x and y are ignored, and the text starts at the DC's current
  // position.
  if (align & TA_UPDATECP) {
    x = d->state.position.x;
    y = d->state.position.y;
  }
  int width = 0;
  // The width uses dx when given, so dx must have one entry per decoded code point, not per byte.
  for (std::size_t i = 0; i < u.size(); ++i) width += dx != nullptr ? dx[i] : face->Advance(u[i]);
  long long left = x;
  // TA_CENTER is tested by equality because its bits include TA_RIGHT's. Width 40 at x = 100
  // starts at 80 when centred and at 60 when right-aligned.
  if ((align & TA_CENTER) == TA_CENTER) left -= width / 2;
  else if (align & TA_RIGHT) left -= width;
  long long baseline = y;
  if ((align & TA_BASELINE) == TA_BASELINE) baseline = y;
  else if (align & TA_BOTTOM) baseline = (long long)y - m.descent;
  else baseline = (long long)y + m.ascent;
  if (align & TA_UPDATECP) {
    // Right-aligned text leaves the position at its left end; other text leaves it past its right
    // end. Centred text does not move it.
    const long long next = (align & TA_RIGHT) && (align & TA_CENTER) != TA_CENTER ? left : left + width;
    if ((align & TA_CENTER) != TA_CENTER) d->state.position.x = ClampCoord(next);
  }

  Target t;
  // The position has already moved, so a DC with no drawing target still reports success.
  if (!Resolve(dc, t)) return TRUE;
  RECT limit_rect{};
  const RECT* limit = nullptr;
  if (rect != nullptr) {
    limit_rect = LogicalToSurface(t, *rect);
    // The option rectangle is filled in the background colour whatever the background mode, and
    // before the empty-text check below, so it fills even for an empty string.
    if (options & ETO_OPAQUE) {
      const std::uint32_t bk = PackPixel(ToPixel(d->state.bk_color));
      RECT touched{};
      ForEachClipped(*t.clip, limit_rect, [&](const RECT& piece) {
        FillPixels(*t.surface, piece, bk);
        touched = UnionRects(touched, piece);
      });
      d->NoteDrawn(touched);
    }
    // Only ETO_CLIPPED makes the rectangle a limit; it then clips both the opaque cell and the
    // glyphs.
    if (options & ETO_CLIPPED) limit = &limit_rect;
  }
  if (u.empty()) return TRUE;
  if (d->state.bk_mode == OPAQUE) {
    // The opaque cell spans the measured width and runs from ascent above to descent below the
    // baseline.
    RECT cell = LogicalToSurface(t, RECT{ClampCoord(left), ClampCoord(baseline - m.ascent),
                                         ClampCoord(left + width), ClampCoord(baseline + m.descent)});
    if (limit != nullptr) cell = IntersectRects(cell, *limit);
    const std::uint32_t bk = PackPixel(ToPixel(d->state.bk_color));
    RECT touched{};
    ForEachClipped(*t.clip, cell, [&](const RECT& piece) {
      FillPixels(*t.surface, piece, bk);
      touched = UnionRects(touched, piece);
    });
    d->NoteDrawn(touched);
  }
  TextLine line;
  line.text = u;
  // The pen start and baseline move into surface coordinates by the target's offsets.
  line.x = ClampCoord(left + t.ox);
  line.baseline = ClampCoord(baseline + t.oy);
  line.advances = dx;
  line.underline_all = FontUnderlined(dc);
  line.strike_all = FontStruckOut(dc);
  RenderLine(t, *face, line, d->state.text_color, limit);
  return TRUE;
}

}  // namespace
}  // namespace gdi

using gdi::DcObject;
using gdi::FindDc;

// TextOut is ExtTextOut with no options, no rectangle and the font's own advances.
BOOL TextOut(HDC dc, int x, int y, const char* text, int count) {
  return gdi::TextOutImpl(dc, x, y, 0, nullptr, text, count, nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, int count, const int* dx) {
  return gdi::TextOutImpl(dc, x, y, options, rect, text, count, dx);
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
  const DcObject* d = FindDc(dc);
  if (d == nullptr || metrics == nullptr) return FALSE;
  gdi::FontFace* face = gdi::FaceForFont(d->state.font);
  if (face == nullptr) return FALSE;
  const gdi::FontMetrics& m = face->metrics();
  TEXTMETRIC tm;
  tm.tmHeight = m.height;
  tm.tmAscent = m.ascent;
  tm.tmDescent = m.descent;
  tm.tmInternalLeading = m.internal_leading;
  tm.tmExternalLeading = m.external_leading;
  tm.tmAveCharWidth = m.ave_char_width;
  tm.tmMaxCharWidth = m.max_char_width;
  const LOGFONT* lf = gdi::SelectedLogFont(dc);
  // A weight of zero or less in the LOGFONT reports FW_NORMAL. Italic comes from the face, while
  // underline and strike-out come from the LOGFONT.
  tm.tmWeight = lf != nullptr && lf->lfWeight > 0 ? lf->lfWeight : FW_NORMAL;
  tm.tmItalic = m.italic ? 1 : 0;
  tm.tmUnderlined = lf != nullptr && lf->lfUnderline ? 1 : 0;
  tm.tmStruckOut = lf != nullptr && lf->lfStrikeOut ? 1 : 0;
  tm.tmCharSet = DEFAULT_CHARSET;
  *metrics = tm;
  return TRUE;
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int count, SIZE* size) {
  const DcObject* d = FindDc(dc);
  std::u32string u;
  // The width comes from the face's own measure of the decoded text, and the height is the font's
  // height.
  if (d == nullptr || size == nullptr || !gdi::Utf8Argument(text, count, u)) return FALSE;
  gdi::FontFace* face = gdi::FaceForFont(d->state.font);
  if (face == nullptr) return FALSE;
  *size = SIZE{face->Measure(u), face->metrics().height};
  return TRUE;
}

// dx receives cumulative extents per code point, not per byte. fit counts only the leading run
// within max_extent: advances 5, 5, 5 with a maximum of 12 give extents 5, 10, 15 and fit 2.
BOOL GetTextExtentExPoint(HDC dc, const char* text, int count, int max_extent, int* fit, int* dx, SIZE* size) {
  const DcObject* d = FindDc(dc);
  std::u32string u;
  if (d == nullptr || size == nullptr || !gdi::Utf8Argument(text, count, u)) return FALSE;
  gdi::FontFace* face = gdi::FaceForFont(d->state.font);
  if (face == nullptr) return FALSE;
  long long x = 0;
  int fitting = 0;
  for (std::size_t i = 0; i < u.size(); ++i) {
    x += face->Advance(u[i]);
    const int clamped = gdi::ClampCoord(x);
    if (dx != nullptr) dx[i] = clamped;
    // The fitting == i test stops counting at the first character that overflows, so later ones
    // never count even if their extent is small.
    if (clamped <= max_extent && fitting == int(i)) fitting = int(i) + 1;
  }
  if (fit != nullptr) *fit = fitting;
  *size = SIZE{gdi::ClampCoord(x), face->metrics().height};
  return TRUE;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
  DcObject* d = FindDc(dc);
  // Only the low 24 bits of the colour are stored; the previous colour is returned, or CLR_INVALID
  // for an unknown DC.
  return d != nullptr ? std::exchange(d->state.text_color, color & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetTextColor(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d != nullptr ? d->state.text_color : CLR_INVALID;
}
COLORREF SetBkColor(HDC dc, COLORREF color) {
  DcObject* d = FindDc(dc);
  return d != nullptr ? std::exchange(d->state.bk_color, color & 0xFFFFFF) : CLR_INVALID;
}
COLORREF GetBkColor(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d != nullptr ? d->state.bk_color : CLR_INVALID;
}
int SetBkMode(HDC dc, int mode) {
  DcObject* d = FindDc(dc);
  // Any mode other than TRANSPARENT or OPAQUE fails with 0 and leaves the mode as it was.
  if (d == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(d->state.bk_mode, mode);
}
int GetBkMode(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d != nullptr ? d->state.bk_mode : 0;
}
UINT SetTextAlign(HDC dc, UINT align) {
  DcObject* d = FindDc(dc);
  // The mask also keeps TA_RIGHT and TA_BOTTOM, whose bits lie inside TA_CENTER and TA_BASELINE.
  return d != nullptr ? std::exchange(d->state.text_align, align & (TA_UPDATECP | TA_CENTER | TA_BASELINE))
                      : GDI_ERROR;
}
UINT GetTextAlign(HDC dc) {
  const DcObject* d = FindDc(dc);
  return d != nullptr ? d->state.text_align : GDI_ERROR;
}
