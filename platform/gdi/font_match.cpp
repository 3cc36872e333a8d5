/*
 * Resolves a family name, weight and slant to an installed scalable font file through fontconfig.
 * CandidateFamilies turns the name into an ordered family list; MatchFamilies asks fontconfig for
 * the best face and accepts it only if it covers Cyrillic. MatchFont caches each answer and
 * retries with a generic sans list when the first search fails. When the chosen face lacks the
 * asked-for bold or italic, the result asks for it to be synthesized.
 */
#include "platform/gdi/font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "platform/base/case_fold.h"
#include "platform/gdi/gdi.h"

namespace gdi {
namespace {

// Families tried for a requested face name, best first. The faces the program's layout
// names are not installed on Linux; these stand-ins have close metrics and Cyrillic.
std::vector<std::string> CandidateFamilies(std::string_view requested, int pitch_and_family) {
  // Keys are lowercase; the empty key serves a request with no name.
  static const std::map<std::string, std::vector<std::string>, std::less<>> kStandIns = {
      {"", {"Liberation Sans", "DejaVu Sans"}},
      {"tahoma", {"Liberation Sans", "DejaVu Sans"}},
      {"segoe ui", {"Liberation Sans", "DejaVu Sans"}},
      {"ms sans serif", {"Liberation Sans", "DejaVu Sans"}},
      {"microsoft sans serif", {"Liberation Sans", "DejaVu Sans"}},
      {"ms shell dlg", {"Liberation Sans", "DejaVu Sans"}},
      {"ms shell dlg 2", {"Liberation Sans", "DejaVu Sans"}},
      {"arial", {"Liberation Sans", "DejaVu Sans"}},
      {"arial cyr", {"Liberation Sans", "DejaVu Sans"}},
      {"courier new cyr", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"times new roman cyr", {"Liberation Serif", "DejaVu Serif"}},
      {"verdana", {"DejaVu Sans", "Liberation Sans"}},
      {"system", {"Liberation Sans", "DejaVu Sans"}},
      {"courier new", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"courier", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"lucida console", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"consolas", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"fixedsys", {"Liberation Mono", "DejaVu Sans Mono"}},
      {"times new roman", {"Liberation Serif", "DejaVu Serif"}},
      {"times", {"Liberation Serif", "DejaVu Serif"}},
      {"georgia", {"Liberation Serif", "DejaVu Serif"}},
  };
  // Lookup ignores ASCII case, so any capitalization of a listed name gives the same list.
  const std::string key = base::AsciiLower(requested);
  if (auto it = kStandIns.find(key); it != kStandIns.end()) return it->second;
  // An unknown name falls back by the pitch and family the caller gave.
  constexpr int kFixedPitch = 1, kFamilyMask = 0xF0, kRoman = 0x10, kModern = 0x30;
  // The low two bits equal to 1 mean fixed pitch and the high nibble is the family: 0x31 or 0x30
  // pick the mono list, 0x12 the serif one, anything else sans; the requested name always goes
  // first.
  if ((pitch_and_family & 3) == kFixedPitch || (pitch_and_family & kFamilyMask) == kModern) {
    return {std::string(requested), "Liberation Mono", "DejaVu Sans Mono"};
  }
  if ((pitch_and_family & kFamilyMask) == kRoman) return {std::string(requested), "Liberation Serif", "DejaVu Serif"};
  return {std::string(requested), "Liberation Sans", "DejaVu Sans"};
}

// FcInit runs once through the static, and every later call reuses its answer.
bool EnsureFontconfig() {
  static const bool ok = [] {
    if (::FcInit() == FcFalse) return false;
    std::atexit([] { FcFini(); });  // hands fontconfig's caches back, so leak checkers stay quiet
    return true;
  }();
  return ok;
}

bool MatchFamilies(const std::vector<std::string>& families, int weight, bool italic, FontMatch& out) {
  if (!EnsureFontconfig()) return false;
  FcPattern* pattern = FcPatternCreate();
  // Families are added in order, so fontconfig prefers earlier ones.
  for (const std::string& f : families) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
  }
  // Weight is on the OpenType 1..1000 scale, 0 or below meaning 400, converted to fontconfig's own
  // scale.
  const int fc_weight = FcWeightFromOpenType(std::clamp(weight <= 0 ? 400 : weight, 1, 1000));
  FcPatternAddInteger(pattern, FC_WEIGHT, fc_weight);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcLangSet* langs = FcLangSetCreate();
  FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("ru"));
  FcPatternAddLangSet(pattern, FC_LANG, langs);
  FcLangSetDestroy(langs);
  // Config and default substitution must fill the pattern before FcFontMatch.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return false;
  bool ok = false;
  FcChar8* file = nullptr;
  FcCharSet* charset = nullptr;
  // Accepted only with a file and a charset holding U+0416; otherwise out is left as it was and
  // false is returned.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
      FcCharSetHasChar(charset, 0x0416) == FcTrue) {  // Ж: Cyrillic is a must
    out.file = reinterpret_cast<const char*>(file);
    int index = 0, got_weight = FC_WEIGHT_REGULAR, got_slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &got_weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &got_slant);
    out.index = index;
    // Synthetic bold only when semibold or more was asked and the face is lighter than demibold;
    // synthetic slant only when italic was asked and the face is upright, so an oblique face
    // already counts.
    out.embolden = weight >= FW_SEMIBOLD && got_weight < FC_WEIGHT_DEMIBOLD;
    out.oblique = italic && got_slant == FC_SLANT_ROMAN;
    ok = true;
  }
  // The file string belongs to the match, so it is copied into out before this.
  FcPatternDestroy(match);
  return ok;
}

}  // namespace

FontMatch MatchFont(std::string_view family, int weight, bool italic, int pitch_and_family) {
  using Key = std::tuple<std::string, bool, bool, int>;
  static std::map<Key, FontMatch> cache;
  // Only the bold bit is kept: weights 600 and 900 share one entry matched as FW_BOLD, lighter
  // ones as FW_NORMAL.
  const bool bold = weight >= FW_SEMIBOLD;
  Key key{base::AsciiLower(family), bold, italic, pitch_and_family};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  FontMatch r;
  if (!MatchFamilies(CandidateFamilies(family, pitch_and_family), bold ? FW_BOLD : FW_NORMAL, italic, r)) {
    // If this fails too, r keeps an empty file, and that result is cached like a success.
    MatchFamilies({"DejaVu Sans", "sans-serif"}, bold ? FW_BOLD : FW_NORMAL, italic, r);
  }
  cache.emplace(std::move(key), r);
  return r;
}


std::string ResolveFontFile(std::string_view family, int weight, bool italic) {
  // Pitch and family 0 sends an unknown name to the sans list.
  return MatchFont(family, weight, italic, 0).file;
}

}  // namespace gdi
