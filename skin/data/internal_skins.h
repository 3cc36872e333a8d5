#pragma once
// The skins the program carries inside its executable: the seven packages drawn from
// assets/skins by `skinkit build`, in the order the program lists them.
#include "skin/data/stored_skins.h"

namespace skindata {

// A fresh collection of the internal skins, names as the program shows them
// ("Retro (внутренний)" ...), each holding its package bytes.
TsStoredSkins MakeInternalSkins();

}  // namespace skindata
