#include "tools/skinkit/catalogue_texts.h"

#include <cstdio>

namespace skinkit {
namespace {

using paint::clNone;
using paint::TColor;

constexpr TColor kMaroon = 0x000080;
constexpr TColor kBlack = 0x000000;
// Window-text and button-text stay black under every skin: the main window names them as fixed
// colours, not as the skin's font colours.
constexpr TColor kWindowText = 0x000000;

constexpr paint::TextOverSection kTexts[] = {
    {"GROUPBOX", kMaroon, 0, "card title"},
    {"GROUPBOX", kBlack, 0, "card telephone and date"},
    {"GROUPBOX", kWindowText, 0, "card labels"},
    {"GROUPBOX", clNone, 0, "group box text"},
    {"PANEL", kMaroon, 0, "maroon text on a panel"},
    {"PANEL", kWindowText, 0, "panel labels"},
    {"PANEL", clNone, 0, "panel text"},
    {"BUTTON", kWindowText, 0, "button caption"},
    {"BUTTON", kWindowText, 1, "button caption, hot"},
    {"BUTTON", kWindowText, 2, "button caption, pressed"},
    {"BUTTON", clNone, 0, "button text"},
    {"BUTTON", clNone, 1, "button text, hot"},
    {"BUTTON", clNone, 2, "button text, pressed"},
    {"EDIT", clNone, 0, "edit, memo, tree and type list text"},
    {"EDIT", clNone, 1, "edit and memo text, focused"},
    {"SELECTION", clNone, 0, "tree selection"},
    {"SELECTION", clNone, 1, "tree selection, focused"},
    {"COMBOBOX", clNone, 0, "combo box text"},
    {"STATUSBAR", clNone, 0, "status bar text"},
    // The window's caption over its title band in the active state (1), or over the "CAPTION"
    // plate of a skin that has one. The inactive caption (state 0) is subdued on purpose, as an
    // inactive window's caption is on every desktop, and is left out.
    {"FORMTITLE", clNone, 1, "caption"},
    {"CAPTION", clNone, 1, "caption on its plate"},
};

std::string ColourText(TColor c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(c & 0xFF), unsigned((c >> 8) & 0xFF),
                unsigned((c >> 16) & 0xFF));
  return text;
}

}  // namespace

std::span<const paint::TextOverSection> CatalogueTexts() { return kTexts; }

std::vector<std::string> CatalogueReadabilityProblems(const skindata::Skin& skin) {
  std::vector<std::string> lines;
  for (const paint::ReadabilityProblem& p : paint::CheckReadability(skin, CatalogueTexts())) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.2f", p.ratio);
    lines.push_back("[" + p.section + "] " + p.what + ": " + ColourText(p.text) + " on " + ColourText(p.background) + " reads " +
                    ratio + ":1, below " + "4.5:1");
  }
  return lines;
}

}  // namespace skinkit
