#pragma once
// The masks of the two outer effects (light and shadow): none, a "^" frame from the options,
// or one built from the built-in blur picture "BLUR5".
#include <string_view>

#include "platform/base/surface.h"
#include "skin/data/options_lookup.h"
#include "skin/data/skin.h"

namespace skindata {

// The built-in "BLUR5": a square grey picture, a ramp from its edges to its centre.
const base::Surface32& Blur5();

// Appends the mask element of `effect` to skin.ma and returns its index, or -1 for none.
// Width fields still -1 take half the blur picture's side when the mask is built from it.
int MakeOuterEffectMask(const OptionsLookup& options, std::string_view key, int global_index,
                        TacOutEffData& effect, Skin& skin);

}  // namespace skindata
