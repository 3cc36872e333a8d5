#pragma once
// The texts the catalogue's main window draws over skinned sections: the card's fixed maroon and
// black labels, the window-text captions of its panels and buttons, and each section's own font
// colour. Every skin the build draws must let all of them read.
#include <span>
#include <string>
#include <vector>

#include "skin/data/skin.h"
#include "skin/paint/readability.h"

namespace skinkit {

std::span<const paint::TextOverSection> CatalogueTexts();

// One line per text that does not read, naming the section, the state, the colours and the ratio.
std::vector<std::string> CatalogueReadabilityProblems(const skindata::Skin& skin);

}  // namespace skinkit
