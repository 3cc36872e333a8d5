#pragma once
// Fonts: a LOGFONT is matched through fontconfig to an installed face with Cyrillic coverage
// and opened with FreeType at the requested pixel size. Each face+size keeps its metrics
// (with the meaning TEXTMETRIC gives them) and a cache of grey anti-aliased glyphs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gdi/font_match.h"
#include "platform/gdi/gdi.h"

namespace gdi {

struct Glyph {
  int width = 0;    // coverage bitmap size
  int rows = 0;
  int left = 0;     // bitmap offset from the pen position
  int top = 0;      // bitmap top above the baseline
  int advance = 0;  // whole pixels
  std::vector<std::uint8_t> coverage;
};

struct FontMetrics {
  int em = 0;  // character height in pixels
  int ascent = 0;
  int descent = 0;
  int height = 0;
  int internal_leading = 0;
  int external_leading = 0;
  int ave_char_width = 0;
  int max_char_width = 0;
  int underline_offset = 0;  // below the baseline, in pixels
  int underline_thickness = 1;
  int strike_offset = 0;  // above the baseline, in pixels
  int strike_thickness = 1;
  int weight = FW_NORMAL;
  bool italic = false;
};

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const FontMetrics& metrics() const { return metrics_; }
  const std::string& file() const { return file_; }
  int face_index() const { return index_; }
  const Glyph& GetGlyph(char32_t cp);
  int Advance(char32_t cp) { return GetGlyph(cp).advance; }
  int Measure(std::u32string_view text);

  // Opens file at the size a LOGFONT height asks for; nullptr when FreeType cannot.
  static std::unique_ptr<FontFace> Open(const std::string& file, int index, LONG lf_height, bool embolden,
                                        bool oblique, int weight, bool italic);

 private:
  FontFace() = default;
  Glyph Render(char32_t cp, bool allow_fallback);
  FontFace* Fallback();

  void Activate() const;

  void* face_ = nullptr;  // FT_Face, shared by all sizes of one file
  void* size_ = nullptr;  // FT_Size of this face+size
  std::string file_;
  int index_ = 0;
  bool embolden_ = false;
  bool oblique_ = false;
  FontMetrics metrics_;
  FontFace* fallback_ = nullptr;
  bool fallback_looked_up_ = false;
  // Latin and Cyrillic are looked up directly; the rest through the map.
  static constexpr char32_t kDirect = 0x500;
  std::vector<std::unique_ptr<Glyph>> direct_;
  std::unordered_map<char32_t, std::unique_ptr<Glyph>> others_;
};

// The face for a font handle (stale or NULL handles give the default font). Never nullptr
// unless no font at all can be opened.
FontFace* FaceForFont(HFONT font);
FontFace* FaceForLogFont(const LOGFONT& font);


}  // namespace gdi
