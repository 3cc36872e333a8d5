#pragma once
// Options text to records: the per-section looks (gd), the skin-wide values, the palette and
// the outer-effect records.
#include <string>
#include <vector>

#include "skin/data/options_lookup.h"
#include "skin/data/palette.h"
#include "skin/data/reporter.h"
#include "skin/data/skin.h"

namespace skindata {

// The 12 state keys of each state, in the order Color, FontColor.Color, Left, Top, Right,
// Bottom, GlowColor, GlowSize, GradientPercent, GradientData, ImagePercent, Transparency.
extern const std::array<std::array<std::string_view, 12>, 3> acPropsArray;

inline constexpr std::string_view kVersionWarningText =
    "This version of the skin has not complete support by used Mosaic package release.\n"
    "Components must be updated to latest version for using this skin.";

// "GLOBALINFO" "VERSION" with "." as the decimal separator; 0 when absent or invalid.
double GetSkinVersion(const IniFile& ini);

// GLOBALINFO key + scale suffix when it holds 0 or more, else the unsuffixed key scaled.
std::int32_t ScaledInteger(const OptionsLookup& options, std::string_view key, std::int32_t fallback,
                           int scale_percent);

void LoadGlobalData(const OptionsLookup& options, int scale_percent, const SystemColors& colors,
                    TsSkinData& data);

// One record per section in file order, states filled, indexes left at -1.
std::vector<TsGeneralData> BuildGeneralData(const OptionsLookup& options,
                                             std::vector<std::string>& problems);

Palette FillPalette(const OptionsLookup& options, const std::vector<TsGeneralData>& gd,
                    const SystemColors& colors);

// Appends "TRANSPARENT" and "MAINCOLOR" when the skin lacks them.
void AddMissingSections(std::vector<TsGeneralData>& gd, const Palette& palette);

TacOutEffects ReadOuterEffects(const OptionsLookup& options);

// Builds gd, the palette, CommonSkinData and oe of `skin` (its masks are already loaded; the
// outer-effect masks are appended to them). Shows the version warning through the reporter.
void LoadAllGeneralData(const OptionsLookup& options, int scale_percent, const SystemColors& colors,
                        const MessageReporter& reporter, Skin& skin);

}  // namespace skindata
