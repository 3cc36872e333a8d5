/*
 * Turns a LOGFONT into an opened FreeType face at a pixel size, with its metrics and a glyph
 * cache. FaceForFont resolves a handle to its LOGFONT. FaceForLogFont resolves the family through
 * MatchFont and keeps one FontFace per file, index, synthetic style and height. Open derives the
 * pixel em and the TEXTMETRIC-style metrics. Each file is opened once as a shared FT_Face and
 * every FontFace owns an FT_Size of it, so that size must be active before FreeType loads a glyph;
 * GetGlyph renders on first use and keeps the result.
 */
#include "platform/gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/gdi/font_match.h"
#include "platform/gdi/objects.h"

namespace gdi {
namespace {

// Pixel em used when the LOGFONT height is 0; every em is held to 1..kMaxEm.
constexpr int kDefaultEm = 11;
constexpr int kMaxEm = 400;

// Created once on first use; nullptr when FreeType cannot start, which makes every Open fail.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) lib = nullptr;
    return lib;
  }();
  return library;
}

// Font units to pixels at em: 1854 units at em 16 with 2048 per em is 14.48, so 14. With ceil_it
// it rounds up (434 units gives 3.39, so 4), less a millionth so a value that is whole but for
// floating error is not pushed a pixel higher.
int Scale(long units, int em, int units_per_em, bool ceil_it = false) {
  if (units_per_em <= 0) return 0;
  const double v = double(units) * em / units_per_em;
  return int(ceil_it ? std::ceil(v - 1e-6) : std::lround(v));
}

}  // namespace

namespace {

// One FreeType face per font file, shared by every size of it (each size is an FT_Size),
// so any number of sizes costs no extra file handles. They live as long as the program.
FT_Face SharedFace(FT_Library lib, const std::string& file, int index) {
  // Heap-held and never freed, so faces stay valid however late a FontFace is used; a file that
  // fails to open is stored as nullptr and not tried again.
  static auto* faces = new std::map<std::pair<std::string, int>, FT_Face>();
  const auto key = std::make_pair(file, index);
  if (auto it = faces->find(key); it != faces->end()) return it->second;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), index, &face) != 0) face = nullptr;
  faces->emplace(key, face);
  return face;
}

}  // namespace

// Sizes belong to their shared face and go with it.
FontFace::~FontFace() = default;

// FreeType loads glyphs at the face's active size, and the face is shared by every size, so this
// must come before each load.
void FontFace::Activate() const {
  FT_Activate_Size(static_cast<FT_Size>(size_));
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& file, int index, LONG lf_height, bool embolden,
                                         bool oblique, int weight, bool italic) {
  FT_Library lib = Library();
  if (lib == nullptr || file.empty()) return nullptr;
  FT_Face face = SharedFace(lib, file, index);
  if (face == nullptr) return nullptr;
  FT_Size size = nullptr;
  if (FT_New_Size(face, &size) != 0) return nullptr;
  // Must be active before FT_Set_Pixel_Sizes below, which sets the active size.
  FT_Activate_Size(size);
  std::unique_ptr<FontFace> f(new FontFace());
  f->face_ = face;
  f->size_ = size;
  f->file_ = file;
  f->index_ = index;
  f->embolden_ = embolden;
  f->oblique_ = oblique;

  // A face that reports no units per em is taken as 2048, so Scale never divides by zero.
  const int upem = face->units_per_EM > 0 ? face->units_per_EM : 2048;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  long win_ascent = face->ascender, win_descent = -face->descender;
  if (os2 != nullptr && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
    win_ascent = os2->usWinAscent;
    win_descent = os2->usWinDescent;
  }
  // With no usable vertical metrics at all, 0.9 and 0.2 of the em make the cell.
  if (win_ascent + win_descent <= 0) {
    win_ascent = upem * 9 / 10;
    win_descent = upem / 5;
  }
  int em;
  // Negative heights are the em itself (-16 gives 16); positive ones are the whole cell, so with
  // 2048 units per em and a 1854 + 434 cell, 20 pixels give 20 * 2048 / 2288 = 17.9, an em of 18.
  if (lf_height < 0) {
    em = lf_height < -kMaxEm ? kMaxEm : int(-lf_height);
  } else if (lf_height > 0) {
    const long cell = std::min<long>(lf_height, kMaxEm * 2);
    em = std::max(1, int(std::lround(double(cell) * upem / double(win_ascent + win_descent))));
  } else {
    em = kDefaultEm;
  }
  em = std::clamp(em, 1, kMaxEm);
  if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(em)) != 0) return nullptr;

  FontMetrics& m = f->metrics_;
  m.em = em;
  m.ascent = Scale(win_ascent, em, upem);
  // The descent rounds up while the ascent rounds to nearest; internal leading is what the cell
  // holds beyond the em, never below 0.
  m.descent = Scale(win_descent, em, upem, true);
  m.height = m.ascent + m.descent;
  m.internal_leading = std::max(0, m.height - em);
  if (hhea != nullptr) {
    // How far the hhea line (gap plus ascender minus the negative descender) exceeds the win cell:
    // 67 + 1854 + 434 - 2288 = 67 units, 0.52 pixel at em 16, so 1. Without an hhea table it stays
    // 0.
    const long gap = hhea->Line_Gap + hhea->Ascender - hhea->Descender - (win_ascent + win_descent);
    m.external_leading = std::max(0, Scale(gap, em, upem));
  }
  m.ave_char_width = os2 != nullptr && os2->version != 0xFFFF && os2->xAvgCharWidth > 0
                         ? Scale(os2->xAvgCharWidth, em, upem)
                         : std::max(1, em / 2);
  m.max_char_width = std::max(1, Scale(face->bbox.xMax - face->bbox.xMin, em, upem));
  // FreeType gives the position as negative below the baseline; negated it is the downward offset
  // FontMetrics expects.
  m.underline_offset = std::max(1, Scale(-face->underline_position, em, upem));
  m.underline_thickness = std::max(1, Scale(face->underline_thickness, em, upem));
  if (os2 != nullptr && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    m.strike_offset = Scale(os2->yStrikeoutPosition, em, upem);
    m.strike_thickness = std::max(1, Scale(os2->yStrikeoutSize, em, upem));
  } else {
    // Without OS/2 strikeout data the line sits a third of the ascent up, as thick as the
    // underline.
    m.strike_offset = std::max(1, m.ascent / 3);
    m.strike_thickness = m.underline_thickness;
  }
  m.weight = weight;
  m.italic = italic;
  if (embolden) m.ave_char_width += 1;
  // GetGlyph indexes direct_ by code point below kDirect with no size check, so it must be sized
  // here.
  f->direct_.resize(kDirect);
  return f;
}

FontFace* FontFace::Fallback() {
  // Searched once; a face with no usable fallback keeps answering nullptr without a new search.
  if (!fallback_looked_up_) {
    fallback_looked_up_ = true;
    LOGFONT lf;
    lf.lfHeight = -metrics_.em;
    lf.lfWeight = metrics_.weight;
    lf.lfItalic = metrics_.italic ? 1 : 0;
    std::strncpy(lf.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
    FontFace* f = FaceForLogFont(lf);
    // A result that is this face or its file would lack the same characters, so it is not kept.
    if (f != nullptr && f != this && f->file_ != file_) fallback_ = f;
  }
  return fallback_;
}

Glyph FontFace::Render(char32_t cp, bool allow_fallback) {
  Glyph g;
  FT_Face face = static_cast<FT_Face>(face_);
  FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
  // Index 0 means the face lacks the character. Control characters below 0x20 never fall back, and
  // the fallback renders with allow_fallback false, so the chain stops after one face.
  if (index == 0 && allow_fallback && cp >= 0x20) {
    // A character this face lacks comes from the broad-coverage face rather than as a box.
    if (FontFace* other = Fallback()) {
      if (FT_Get_Char_Index(static_cast<FT_Face>(other->face_), FT_ULong(cp)) != 0) return other->Render(cp, false);
    }
  }
  Activate();
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return g;
  FT_GlyphSlot slot = face->glyph;
  if (embolden_) FT_GlyphSlot_Embolden(slot);
  if (oblique_) FT_GlyphSlot_Oblique(slot);
  // Advance is 26.6 fixed point and half a pixel is added before the shift: 600 (9.375) gives 9,
  // 608 (9.5) gives 10. It is kept even when no bitmap follows, as for a space.
  g.advance = int((slot->advance.x + 32) >> 6);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return g;
  const FT_Bitmap& bm = slot->bitmap;
  // Only 8-bit grey bitmaps are copied; anything else leaves a glyph with its advance and no
  // coverage.
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return g;
  g.width = int(bm.width);
  g.rows = int(bm.rows);
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.coverage.resize(std::size_t(g.width) * std::size_t(g.rows));
  // Rows are copied one by one because pitch, the byte step between rows, may exceed the width.
  for (int y = 0; y < g.rows; ++y) {
    const unsigned char* src = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
    std::memcpy(g.coverage.data() + std::size_t(y) * std::size_t(g.width), src, std::size_t(g.width));
  }
  return g;
}

const Glyph& FontFace::GetGlyph(char32_t cp) {
  // Each result, empty glyphs included, is stored on the heap once and never replaced, so the
  // reference returned stays valid for the face's life.
  if (cp < kDirect) {
    std::unique_ptr<Glyph>& slot = direct_[cp];
    if (!slot) slot = std::make_unique<Glyph>(Render(cp, true));
    return *slot;
  }
  std::unique_ptr<Glyph>& slot = others_[cp];
  if (!slot) slot = std::make_unique<Glyph>(Render(cp, true));
  return *slot;
}

int FontFace::Measure(std::u32string_view text) {
  // Summed in 64 bits so a long run of glyphs cannot overflow before ClampCoord.
  long long w = 0;
  for (char32_t c : text) w += Advance(c);
  return ClampCoord(w);
}

FontFace* FaceForLogFont(const LOGFONT& font) {
  using Key = std::tuple<std::string, int, bool, bool, LONG>;
  // Names that resolve to the same file, index and flags at one height share a face; a failed Open
  // is stored as nullptr and returned again without retrying.
  static std::map<Key, std::unique_ptr<FontFace>> faces;
  const std::string_view name(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  const bool italic = font.lfItalic != 0;
  const int weight = font.lfWeight <= 0 ? FW_NORMAL : std::min<int>(font.lfWeight, 1000);
  const FontMatch r = MatchFont(name, weight, italic, font.lfPitchAndFamily);
  // The height is clamped to ±10000 in the key, and that clamped height is what Open receives.
  Key key{r.file, r.index, r.embolden, r.oblique, std::clamp<LONG>(font.lfHeight, -10000, 10000)};
  auto it = faces.find(key);
  if (it == faces.end()) {
    it = faces.emplace(key, FontFace::Open(r.file, r.index, std::get<4>(key), r.embolden, r.oblique, weight,
                                           italic)).first;
  }
  return it->second.get();
}

FontFace* FaceForFont(HFONT font) {
  const FontObject* f = ObjectTable::Instance().Find<FontObject>(font);
  // A stale or NULL handle gets the default GUI stock font.
  if (f == nullptr) f = ObjectTable::Instance().Find<FontObject>(GetStockObject(DEFAULT_GUI_FONT));
  if (f == nullptr) return nullptr;
  if (f->face == nullptr) f->face = FaceForLogFont(f->log);
  return f->face;
}


}  // namespace gdi
