#pragma once
// Index caches resolved once per load: per section (border, textures, corner images, outer
// mask), per element (size of one state image) and the fixed elements of ConstData.
#include <string_view>

#include "skin/data/options_lookup.h"
#include "skin/data/skin.h"

namespace skindata {

void InitMaskIndexes(Skin& skin);

// Fills skin.ConstData, then runs InitMaskIndexes. At a scale above 100 % a fixed glyph that
// has no scaled variant is resampled in place (once) to the scale.
void InitConstantIndexes(const OptionsLookup& options, Skin& skin);

// A glyph by name at the skin's scale: name + scale suffix first, else the unscaled glyph.
// A negative section index looks in GLOBALINFO without inheritance.
int GetGlyphNdx(const Skin& skin, std::string_view name, int skin_index);

// Resamples element `index` to the skin's scale with the Mitchell filter; the element then owns
// the new picture and R is all of it. Every band (picture and masks) of a masked element is
// scaled and kept, MaskType unchanged; an element without a mask gets one built from its
// magenta (MaskType 1). With `stretch` the element's whole rectangle is scaled as one picture.
void RescaleGlyph(Skin& skin, int index, bool stretch = false);

}  // namespace skindata
