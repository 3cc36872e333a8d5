#pragma once
// The one list of what the catalogue's window and controls read from a skin: every section and
// key they ask for, and what kind of value each must be. The skin build checks every skin
// against it, and so do the skin tests.
#include <span>
#include <string_view>

namespace skinart {

enum class NeedKind {
  kInteger,  // a non-negative decimal integer (colours included)
  kText,     // any value
  kFrame,    // a "^" frame in the master bitmap
  kGlyph,    // a "@" glyph in the master bitmap
};

struct SectionKeyNeed {
  std::string_view section;
  std::string_view key;
  NeedKind kind;
  int min_images = 1;  // frames and glyphs: state images the control draws
};

// Found in the section itself or along its PARENTCLASS chain (GLOBALINFO keys: directly).
std::span<const SectionKeyNeed> CatalogueNeeds();

}  // namespace skinart
