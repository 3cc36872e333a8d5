/*
 * Parses a skin folder's skin.ini into a SkinSource. It holds the required [SKIN] text fields, a
 * palette of hex colours, gradients written as a direction and colour/position pairs, and free
 * style values. The key colour is refused in the palette and gradients. Gradients are sampled
 * continuously with At or row by row with EngineRows. ListSkinFolders and LoadSkinSource find and
 * read the folders named in skins.list, with errors prefixed by the folder path.
 */
#include "tools/skinart/skin_source.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/base/error.h"
#include "tools/skinart/source_ini.h"

namespace skinart {
namespace {

// Stricter than CheckSkin's text rule: tab, CR and LF are refused too.
bool IsPlainAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
  return true;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    text = Trim(text);
    if (text.empty()) return words;
    const auto end = text.find_first_of(" \t");
    words.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return words;
    text = text.substr(end);
  }
}

Gradient ParseGradient(std::string_view name, std::string_view text) {
  const auto words = Words(text);
  auto fail = [&](std::string_view why) {
    return base::Error("gradient '" + std::string(name) + "': " + std::string(why));
  };
  // Example: "v #102030 0 #405060 100" is five words: a direction and two colour/position pairs.
  // An even count means a colour lacks its position.
  if (words.size() < 5 || words.size() % 2 == 0) throw fail("expected 'v|h COLOUR POS COLOUR POS ...'");
  Gradient g;
  if (words[0] == "h") g.horizontal = true;
  else if (words[0] != "v") throw fail("direction must be v or h");
  int last = -1;
  for (std::size_t i = 1; i + 1 < words.size(); i += 2) {
    const auto colour = ParseHexColour(words[i]);
    if (!colour) throw fail("bad colour " + std::string(words[i]));
    int position = -1;
    try {
      position = std::stoi(std::string(words[i + 1]));
    } catch (...) {
    }
    // A non-numeric position leaves -1 and fails here. Equal positions are allowed.
    if (position < 0 || position > 100 || position < last) throw fail("positions must ascend within 0..100");
    g.stops.push_back({*colour, position});
    last = position;
  }
  if (g.stops.front().position != 0 || g.stops.back().position != 100)
    throw fail("the first stop must be at 0 and the last at 100");
  return g;
}

}  // namespace

// Example: stops at 0, 50 and 100 with t = 0.25 give p = 25; the stop at 50 matches, and its
// neighbours are mixed halfway. Equal positions return the later stop's colour. A p past every
// stop returns the last colour.
Rgb Gradient::At(double t) const {
  const double p = t * 100.0;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (p <= stops[i].position) {
      const int span = stops[i].position - stops[i - 1].position;
      if (span <= 0) return stops[i].colour;
      return Mix(stops[i - 1].colour, stops[i].colour, (p - stops[i - 1].position) / span);
    }
  }
  return stops.back().colour;
}

namespace {
// Rounded as the painter rounds (to nearest, ties to even).
std::uint8_t Channel(float v) { return std::uint8_t(std::clamp(int(std::nearbyint(v)), 0, 255)); }
}  // namespace

// Rows start as the first stop's colour. Each segment ends at start + share * height / 100
// (integer division), clamped to the last row, and the final segment always ends at height - 1.
// Example: height 10 with stops 0, 50, 100 blends rows 0..5, then rows 5..9, so row 5 is rewritten
// with the middle colour. Segments without rows are skipped, so heights 0 and 1 keep the start
// colour.
std::vector<Rgb> Gradient::EngineRows(int height) const {
  std::vector<Rgb> rows(std::size_t(std::max(0, height)), stops.empty() ? Rgb{} : stops.front().colour);
  int y = 0;
  for (std::size_t k = 1; k < stops.size(); ++k) {
    const int start = y;
    y = start + (stops[k].position - stops[k - 1].position) * height / 100;
    const bool last = k + 1 == stops.size();
    y = last ? height - 1 : std::min(y, height - 1);
    if (y - start <= 0) continue;
    const Rgb a = stops[k - 1].colour, b = stops[k].colour;
    // Channels are accumulated in float with a double step and each row goes through Channel, so
    // repeated additions drift as float sums do.
    float r = a.r, g = a.g, bl = a.b;
    const double n = y - start;
    const double dr = (b.r - a.r) / n, dg = (b.g - a.g) / n, db = (b.b - a.b) / n;
    for (int row = start; row <= y; ++row) {
      rows[std::size_t(row)] = {Channel(r), Channel(g), Channel(bl)};
      r = float(double(r) + dr), g = float(double(g) + dg), bl = float(double(bl) + db);
    }
  }
  return rows;
}

Rgb SkinSource::Colour(std::string_view name) const {
  const auto it = palette.find(name);
  if (it == palette.end()) throw base::Error("skin '" + file_stem + "': no colour '" + std::string(name) + "'");
  return it->second;
}

const Gradient* SkinSource::FindGradient(std::string_view name) const {
  const auto it = gradients.find(name);
  return it == gradients.end() ? nullptr : &it->second;
}

const Gradient& SkinSource::GradientOf(std::string_view name) const {
  if (const Gradient* g = FindGradient(name)) return *g;
  throw base::Error("skin '" + file_stem + "': no gradient '" + std::string(name) + "'");
}

// An absent key gives the fallback; a value stoi rejects throws.
int SkinSource::Number(std::string_view name, int fallback) const {
  const auto it = style.find(name);
  if (it == style.end()) return fallback;
  try {
    return std::stoi(it->second);
  } catch (...) {
    throw base::Error("skin '" + file_stem + "': style '" + std::string(name) + "' is not a number");
  }
}

std::string SkinSource::Word(std::string_view name, std::string_view fallback) const {
  const auto it = style.find(name);
  return it == style.end() ? std::string(fallback) : it->second;
}

SkinSource ParseSkinSource(std::string_view text) {
  const IniDocument doc = ParseIni(text);
  SkinSource source;
  const IniSection* skin = doc.Find("SKIN");
  if (!skin) throw base::Error("skin source: no [SKIN] section");
  // Every field must be present and non-empty; NAME alone may hold non-ASCII text.
  auto field = [&](std::string_view key, bool ascii) {
    const std::string* v = skin->Find(key);
    if (!v || v->empty()) throw base::Error("skin source: [SKIN] needs " + std::string(key));
    if (ascii && !IsPlainAscii(*v)) throw base::Error("skin source: [SKIN] " + std::string(key) + " must be ASCII");
    return *v;
  };
  source.display_name = field("NAME", false);
  source.file_stem = field("FILE", true);
  source.description = field("DESCRIPTION", true);
  source.author = field("AUTHOR", true);
  // BuildAllSkins compares FILE with the folder name.
  for (char c : source.file_stem)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      throw base::Error("skin source: FILE must be lower-case letters, digits, '_' or '-'");

  if (const IniSection* palette = doc.Find("PALETTE")) {
    for (const auto& [key, value] : palette->keys) {
      const auto colour = ParseHexColour(value);
      if (!colour) throw base::Error("skin '" + source.file_stem + "': colour '" + key + "' is not #RRGGBB");
      // A colour equal to kKeyColour, or a name given twice, is an error.
      if (*colour == kKeyColour)
        throw base::Error("skin '" + source.file_stem + "': colour '" + key + "' is the transparent key colour");
      if (!source.palette.emplace(key, *colour).second)
        throw base::Error("skin '" + source.file_stem + "': colour '" + key + "' given twice");
    }
  }
  if (const IniSection* gradients = doc.Find("GRADIENTS")) {
    for (const auto& [key, value] : gradients->keys) {
      Gradient g = ParseGradient(key, value);
      for (const auto& stop : g.stops)
        if (stop.colour == kKeyColour) throw base::Error("gradient '" + key + "' uses the transparent key colour");
      if (!source.gradients.emplace(key, std::move(g)).second)
        throw base::Error("skin '" + source.file_stem + "': gradient '" + key + "' given twice");
    }
  }
  // A repeated style key keeps its first value without error.
  if (const IniSection* style = doc.Find("STYLE"))
    for (const auto& [key, value] : style->keys) source.style.emplace(key, value);
  return source;
}

std::string ReadTextFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are, CR LF included.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw base::Error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

SkinSource LoadSkinSource(const std::filesystem::path& folder) {
  try {
    return ParseSkinSource(ReadTextFile(folder / "skin.ini"));
  } catch (const base::Error& e) {
    throw base::Error(folder.string() + ": " + e.what());
  }
}

std::vector<std::filesystem::path> ListSkinFolders(const std::filesystem::path& root) {
  std::vector<std::filesystem::path> folders;
  const std::string list = ReadTextFile(root / "skins.list");
  std::string_view rest = list;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    const std::string_view line = Trim(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    // Blank lines and lines starting with '#' are skipped. Each other line, trimmed, is a folder
    // relative to root.
    if (line.empty() || line.front() == '#') continue;
    folders.push_back(root / std::string(line));
  }
  if (folders.empty()) throw base::Error((root / "skins.list").string() + " lists no skins");
  return folders;
}

}  // namespace skinart
