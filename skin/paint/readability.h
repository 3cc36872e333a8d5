#pragma once
// Whether texts read on the sections painted behind them: each text colour against the
// section's painted background, by contrast ratio.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "skin/data/skin.h"
#include "skin/paint/contrast.h"

namespace paint {

// A text drawn over a section. `text` clNone stands for the section's own font colour in
// `state`.
struct TextOverSection {
  std::string_view section;
  TColor text = clNone;
  int state = 0;
  std::string_view what;  // how the problem is named: "card title", "label" ...
};

struct ReadabilityProblem {
  std::string section;
  std::string what;
  TColor text = 0;
  TColor background = 0;  // the painted pixel that reads worst
  double ratio = 0;
};

// Paints every named section at a probe size over the FORM section (as a control sits on its
// form) and compares the text colour with every pixel of the probe's middle row inside the
// border; a text whose worst ratio is below `minimum` is a problem. Sections the skin lacks
// are skipped.
std::vector<ReadabilityProblem> CheckReadability(const skindata::Skin& skin, std::span<const TextOverSection> texts,
                                                 double minimum = kReadableContrast);

}  // namespace paint
