/*
 * Checks a finished skin's options text and master bitmap and collects one message per broken rule
 * instead of stopping at the first. CheckSkin parses the text as INI and checks every key of every
 * section: integers, percentages, gradients, image values against the master's pixels, and file
 * names. It then checks each section's STATES and what that count demands, and its PARENTCLASS
 * chain. Last come the GLOBALINFO values, the keys the catalogue reads, the see-through sections
 * and element sizes against the platform metrics. Inherited lookups go through FindInherited.
 */
#include "tools/skinart/skin_check.h"

#include <algorithm>
#include <set>

#include "tools/skinart/catalogue_needs.h"
#include "tools/skinart/image_value.h"
#include "tools/skinart/skin_metrics.h"

namespace skinart {
namespace {

// Same tuple that BuildSkin fills uncovered master pixels with.
constexpr base::Bgra kKey{255, 0, 255, 255};

// Only digits pass, so a sign, space or decimal point fails; this is what rejects negative values.
bool IsDecimal(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A decimal value, saturated so that absurdly long numbers cannot overflow.
int DecimalValue(std::string_view v) {
  long long n = 0;
  // Callers pass only strings IsDecimal accepted. Example: "99999999999" stops at 1000000000,
  // which still compares above 100 or 255.
  for (char c : v) n = std::min<long long>(n * 10 + (c - '0'), 1'000'000'000);
  return int(n);
}

bool IsUpperName(std::string_view name) {
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Keys whose values are integers (colours included) in every section.
bool IsIntegerKey(std::string_view key) {
  static constexpr std::string_view kKeys[] = {
      "COLOR", "HOTCOLOR", "COLOR2", "FONTCOLOR", "HOTFONTCOLOR", "FONTCOLOR2", "TCLEFT", "TCTOP", "TCRIGHT",
      "TCBOTTOM", "HOTTCLEFT", "HOTTCTOP", "HOTTCRIGHT", "HOTTCBOTTOM", "TCLEFT2", "TCTOP2", "TCRIGHT2", "TCBOTTOM2",
      "GCOL", "HGCOL", "GCOL2", "GSIZE", "HGSIZE", "GSIZE2", "GRADIENTPERCENT", "HOTGRADIENTPERCENT",
      "GRADIENTPERCENT2", "IMAGEPERCENT", "HOTIMAGEPERCENT", "IMAGEPERCENT2", "TRANSPARENCY", "HOTTRANSPARENCY",
      "TRANSPARENCY2", "STATES", "USESTATE2", "GLOW", "GLOWMARGIN", "BORDERCOLOR", "COMBOMARGIN", "BILEFT",
      "BIRIGHT", "BISPACE", "BITOP", "BIVALIGN", "LO_SOURCE", "SH_SOURCE"};
  return std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys);
}

// Used only on keys IsIntegerKey accepts, so it caps the PERCENT and TRANSPARENCY keys, with their
// HOT and 2 forms, at 100.
bool IsPercentKey(std::string_view key) {
  return key.find("PERCENT") != std::string_view::npos || key.find("TRANSPARENCY") != std::string_view::npos;
}

// Substring match covers GRADIENTDATA, HOTGRADIENTDATA and GRADIENTDATA2.
bool IsGradientKey(std::string_view key) { return key.find("GRADIENTDATA") != std::string_view::npos; }

void CheckGradient(std::string_view section, std::string_view key, std::string_view value,
                   std::vector<std::string>& problems) {
  const std::string where = "[" + std::string(section) + "] " + std::string(key) + ": ";
  if (value.size() <= 4 || value.back() != '0') {
    problems.push_back(where + "a gradient must be the five-field form ending in 0");
    return;
  }
  std::vector<std::string_view> fields;
  std::string_view rest = value;
  // Splits on every ';' and keeps empty fields, so "1;;2" yields an empty field that the digit
  // check reports.
  while (true) {
    const auto semi = rest.find(';');
    fields.push_back(rest.substr(0, semi));
    if (semi == std::string_view::npos) break;
    rest.remove_prefix(semi + 1);
  }
  // Example: GradientText output for two stops has ten fields and passes; eleven fields fail.
  if (fields.size() % 5 != 0 || fields.size() < 10) problems.push_back(where + "needs at least two points of five fields");
  for (auto f : fields)
    if (!IsDecimal(f)) problems.push_back(where + "field '" + std::string(f) + "' is not a non-negative integer");
  // Field 3 of each five-field point is the direction mode.
  for (std::size_t i = 3; i < fields.size(); i += 5)
    if (fields[i] != "0" && fields[i] != "1") problems.push_back(where + "only vertical (0) or horizontal (1) points");
}

// Checks an image element against the master bitmap and returns it when it parses.
std::optional<ImageValue> CheckImage(std::string_view section, std::string_view key, std::string_view value,
                                     const base::Surface32& master, std::vector<std::string>& problems) {
  const std::string where = "[" + std::string(section) + "] " + std::string(key) + ": ";
  const auto v = ParseImageValue(value);
  if (!v) {
    problems.push_back(where + "'" + std::string(value) + "' is not a fixed-width image value");
    return std::nullopt;
  }
  const RECT r = v->r;
  if (r.right <= r.left || r.bottom <= r.top) problems.push_back(where + "empty rectangle");
  if (r.left < 0 || r.top < 0 || r.right > master.width() || r.bottom > master.height()) {
    problems.push_back(where + "rectangle outside the master bitmap");
    // Returning here keeps the pixel scans below inside the master.
    return std::nullopt;
  }
  if (v->image_count < 1) problems.push_back(where + "no state images");
  if (v->mask_type < 0 || v->mask_type > 1) problems.push_back(where + "mask type must be 0 or 1");
  // Stops before the divisions by image_count and mask_type + 1, and before the scans that need
  // both in range.
  if (v->image_count < 1 || v->mask_type < 0 || v->mask_type > 1) return std::nullopt;
  if (r.Width() % v->image_count != 0) problems.push_back(where + "width is not a whole number of images");
  if (r.Height() % (v->mask_type + 1) != 0) problems.push_back(where + "height does not split into picture and mask");
  const int cw = v->CellWidth(), ch = v->CellHeight();
  if (v->syntax == ImageSyntax::kFrame) {
    if (v->wl + v->wt + v->wr + v->wb == 0) problems.push_back(where + "frame widths must be given");
    if (cw - v->wl - v->wr <= 0 || ch - v->wt - v->wb <= 0) problems.push_back(where + "frame has no centre");
    if (v->draw_mode & 4) problems.push_back(where + "frames here never draw their centre");
  }
  // Masks are grey.
  if (v->mask_type == 1) {
    // Scans from r.top + ch down to r.bottom, the mask rows. Only the first non-grey pixel is
    // reported; setting y to r.bottom also ends the outer loop.
    for (int y = r.top + ch; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const base::Bgra p = master.row(y)[x];
        if (p.r != p.g || p.g != p.b) {
          problems.push_back(where + "mask pixel is not grey");
          y = r.bottom;
          break;
        }
      }
  }
  // Key colour: anywhere in glyphs; only in the corners of frames; nowhere in textures.
  if (v->syntax != ImageSyntax::kGlyph) {
    // Each state cell is checked in cell coordinates. Example: a frame with all widths 4 in a 20 x
    // 20 cell allows key colour at (2, 2) but not at (10, 2). A texture allows none. Only the
    // first hit is reported: every counter is pushed to its end.
    for (int image = 0; image < v->image_count; ++image) {
      const int x0 = r.left + image * cw;
      for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
          if (!(master.row(r.top + y)[x0 + x] == kKey)) continue;
          const bool corner_column = x < v->wl || x >= cw - v->wr;
          const bool corner_row = y < v->wt || y >= ch - v->wb;
          if (v->syntax == ImageSyntax::kFrame && corner_column && corner_row) continue;
          problems.push_back(where + "key colour outside the corners at (" + std::to_string(x) + ", " +
                             std::to_string(y) + ") of image " + std::to_string(image));
          image = v->image_count;
          y = ch;
          break;
        }
      }
    }
  }
  // The parsed value is returned even when problems were recorded.
  return v;
}

}  // namespace

// Example: A's parent is B and B's parent is A, and neither has the key. The walk visits A, then
// B, then fails to insert A again and returns nothing. A missing section or empty PARENTCLASS also
// ends it.
std::optional<std::string> FindInherited(const IniDocument& doc, std::string_view section, std::string_view key) {
  std::set<std::string, std::less<>> visited;
  std::string current(section);
  while (!current.empty() && visited.insert(current).second) {
    const IniSection* s = doc.Find(current);
    if (!s) return std::nullopt;
    if (const std::string* v = s->Find(key)) return *v;
    const std::string* parent = s->Find("PARENTCLASS");
    current = parent ? *parent : std::string();
  }
  return std::nullopt;
}

std::vector<std::string> CheckSkin(std::string_view options, const base::Surface32& master) {
  std::vector<std::string> problems;
  // Tab and other control bytes fail like bytes above 0x7F; only CR and LF pass. One message is
  // enough.
  for (unsigned char c : options) {
    if (c >= 0x80 || (c < 0x20 && c != '\r' && c != '\n')) {
      problems.push_back("the options text must be plain ASCII");
      break;
    }
  }
  const IniDocument doc = ParseIni(options);
  std::set<std::string, std::less<>> section_names;
  for (const IniSection& s : doc.sections) {
    const std::string where = "[" + s.name + "] ";
    if (!section_names.insert(s.name).second) problems.push_back(where + "appears twice");
    if (!IsUpperName(s.name)) problems.push_back(where + "section names are upper case");
    std::set<std::string, std::less<>> keys;
    for (const auto& [key, value] : s.keys) {
      if (!keys.insert(key).second) problems.push_back(where + key + " appears twice");
      if (!IsUpperName(key)) problems.push_back(where + key + ": key names are upper case");
      if (value.empty()) problems.push_back(where + key + " is empty");
      // Non-decimal values are reported here, so STATES below needs no separate format message.
      if (IsIntegerKey(key)) {
        if (!IsDecimal(value)) problems.push_back(where + key + "=" + value + " is not a non-negative decimal integer");
        else if (IsPercentKey(key) && DecimalValue(value) > 100) problems.push_back(where + key + " is above 100");
      }
      if (IsGradientKey(key)) CheckGradient(s.name, key, value, problems);
      const char first = value.empty() ? ' ' : value.front();
      // A leading @, ^ or ~ marks an image value; the returned value is not used here.
      if (first == '@' || first == '^' || first == '~') CheckImage(s.name, key, value, master, problems);
      if (first == '!') problems.push_back(where + key + ": external images are not used");
      // A .BMP or .JPG anywhere in a value is reported, except the MASTERBITMAP entry that names
      // the master member.
      const bool names_file = value.find(".BMP") != std::string::npos || value.find(".JPG") != std::string::npos;
      if (names_file && !(s.name == "GLOBALINFO" && key == "MASTERBITMAP"))
        problems.push_back(where + key + " would load as an image file");
    }
    // STATES must be in the section itself, not inherited through PARENTCLASS.
    const std::string* states = s.Find("STATES");
    if (!states) {
      problems.push_back(where + "has no STATES");
    } else if (IsDecimal(*states)) {
      const int n = DecimalValue(*states);
      if (n < 1 || n > 255) problems.push_back(where + "STATES must be 1..255");
      if (n >= 2) {
        for (const char* key : {"HOTCOLOR", "HOTFONTCOLOR"})
          if (!FindInherited(doc, s.name, key)) problems.push_back(where + "has a hot state but no " + key);
        if (FindInherited(doc, s.name, "GRADIENTDATA") && !FindInherited(doc, s.name, "HOTGRADIENTDATA"))
          problems.push_back(where + "has a gradient but no HOTGRADIENTDATA");
      }
      const auto use2 = FindInherited(doc, s.name, "USESTATE2");
      // The comparison is true only when USESTATE2 was found and is "1"; an absent key leaves
      // state 2 unchecked.
      if (n >= 3 && use2 == "1") {
        for (const char* key : {"COLOR2", "FONTCOLOR2"})
          if (!FindInherited(doc, s.name, key)) problems.push_back(where + "uses state 2 but has no " + key);
        if (FindInherited(doc, s.name, "GRADIENTDATA") && !FindInherited(doc, s.name, "GRADIENTDATA2"))
          problems.push_back(where + "has a gradient but no GRADIENTDATA2");
      }
    }
    if (const std::string* parent = s.Find("PARENTCLASS")) {
      if (!doc.Find(*parent)) problems.push_back(where + "PARENTCLASS names no section");
      // Each section walks its own chain with its own set, so every section on a loop reports it.
      std::set<std::string, std::less<>> chain{s.name};
      for (const IniSection* p = doc.Find(*parent); p; ) {
        if (!chain.insert(p->name).second) {
          problems.push_back(where + "PARENTCLASS chain loops");
          break;
        }
        const std::string* next = p->Find("PARENTCLASS");
        p = next ? doc.Find(*next) : nullptr;
      }
    }
  }

  // Skin-wide values.
  const IniSection* global = doc.Find("GLOBALINFO");
  if (!global) {
    problems.push_back("no [GLOBALINFO]");
  } else {
    // sections is not empty here, since GLOBALINFO was found.
    if (doc.sections.front().name != "GLOBALINFO") problems.push_back("[GLOBALINFO] should come first");
    if (global->Find("MASTERBITMAP") == nullptr || *global->Find("MASTERBITMAP") != "MASTER.BMP")
      problems.push_back("[GLOBALINFO] MASTERBITMAP must name the member MASTER.BMP exactly");
    if (const std::string* version = global->Find("VERSION")) {
      double v = 0;
      try {
        // A failed parse leaves v at 0, which falls outside the range and is reported.
        v = std::stod(*version);
      } catch (...) {
      }
      if (!(v >= 10.25 && v <= 12.99)) problems.push_back("[GLOBALINFO] VERSION must lie in 10.25..12.99");
    }
    for (const char* key : {"LO_SOURCE", "SH_SOURCE"})
      if (global->Find(key) == nullptr || *global->Find(key) != "0")
        problems.push_back(std::string("[GLOBALINFO] ") + key + " must be 0 (no built-in blur image)");
    for (const char* key : {"AUTHOR", "DESCRIPTION"}) {
      const std::string* v = global->Find(key);
      if (v && !v->empty() && std::string_view("@^~!").find(v->front()) != std::string_view::npos)
        problems.push_back(std::string("[GLOBALINFO] ") + key + " must not start like an image value");
    }
  }

  // What the catalogue reads.
  for (const SectionKeyNeed& need : CatalogueNeeds()) {
    const std::string where = "[" + std::string(need.section) + "] " + std::string(need.key) + ": ";
    if (!doc.Find(need.section)) {
      problems.push_back("[" + std::string(need.section) + "] is missing");
      continue;
    }
    // GLOBALINFO values come from that section alone; other sections may inherit them.
    const auto value = need.section == "GLOBALINFO" ? doc.Get(need.section, need.key)
                                                    : FindInherited(doc, need.section, need.key);
    if (!value) {
      problems.push_back(where + "missing");
      continue;
    }
    switch (need.kind) {
      case NeedKind::kInteger:
        if (!IsDecimal(*value)) problems.push_back(where + "must be a non-negative integer");
        break;
      case NeedKind::kText:
        break;
      case NeedKind::kFrame:
      case NeedKind::kGlyph: {
        const auto v = ParseImageValue(*value);
        const ImageSyntax want = need.kind == NeedKind::kFrame ? ImageSyntax::kFrame : ImageSyntax::kGlyph;
        if (!v || v->syntax != want) problems.push_back(where + (want == ImageSyntax::kFrame ? "needs a frame" : "needs a glyph"));
        else if (v->image_count < need.min_images)
          problems.push_back(where + "needs " + std::to_string(need.min_images) + " state images");
        break;
      }
    }
  }

  // See-through sections: a picture never gets a frame or a background.
  for (const char* name : {"CHECKBOX", "TRANSPARENT"}) {
    // An absent TRANSPARENCY passes; only a value other than "100" is reported.
    const auto t = FindInherited(doc, name, "TRANSPARENCY");
    if (t && *t != "100") problems.push_back(std::string("[") + name + "] TRANSPARENCY must be 100");
  }
  if (FindInherited(doc, "CHECKBOX", "BORDERSMASK")) problems.push_back("[CHECKBOX] must have no BORDERSMASK");

  // Frame geometry against the platform's metrics.
  if (const auto form = FindInherited(doc, "FORM", "BORDERSMASK")) {
    // Only left, right and bottom widths are held to kDialogFrame; the top edge is not checked. An
    // unparseable value is skipped here.
    if (const auto v = ParseImageValue(*form); v && (v->wl > kDialogFrame || v->wr > kDialogFrame || v->wb > kDialogFrame))
      problems.push_back("[FORM] BORDERSMASK is wider than the window frame");
  }
  if (const auto title = FindInherited(doc, "FORMTITLE", "BORDERSMASK")) {
    if (const auto v = ParseImageValue(*title); v && v->CellHeight() != kTitleBand)
      problems.push_back("[FORMTITLE] BORDERSMASK must be as high as the title band");
  }
  // Arrows sit inside square buttons as wide as the scroll bar; the combo's arrow inside its
  // button, one pixel narrower.
  for (const char* section : {"SCROLLBTNLEFT", "SCROLLBTNTOP", "SCROLLBTNRIGHT", "SCROLLBTNBOTTOM", "COMBOBOX"}) {
    // Example: a scroll button allows a 17 x 17 glyph cell, the combo box 16 x 16.
    const int room = std::string_view(section) == "COMBOBOX" ? kScrollSize - 1 : kScrollSize;
    if (const auto glyph = FindInherited(doc, section, "GLYPHMASK")) {
      if (const auto v = ParseImageValue(*glyph); v && (v->CellWidth() > room || v->CellHeight() > room))
        problems.push_back(std::string("[") + section + "] GLYPHMASK is larger than its button");
    }
  }
  if (global) {
    if (const std::string* close = global->Find("BICONCLOSE")) {
      // With kSmallCaption at 23 the close glyph may be at most 21 pixels high.
      if (const auto v = ParseImageValue(*close); v && v->CellHeight() > kSmallCaption - 2)
        problems.push_back("[GLOBALINFO] BICONCLOSE is too high for the small caption");
    }
  }
  return problems;
}

}  // namespace skinart
