#pragma once
// Index caches resolved once per load: per section (border, textures, corner images, outer
// mask), per element (size of one state image) and the fixed elements of ConstData.
#include <string_view>

#include "skin/data/options_lookup.h"
#include "skin/data/skin.h"

namespace skindata {

void InitMaskIndexes(Skin& skin);

// Fills skin.ConstData, then runs InitMaskIndexes.
void InitConstantIndexes(const OptionsLookup& options, Skin& skin);

// A glyph by name at the skin's scale: name + scale suffix first, else the unscaled glyph.
// A negative section index looks in GLOBALINFO without inheritance.
int GetGlyphNdx(const Skin& skin, std::string_view name, int skin_index);

}  // namespace skindata
