#pragma once
// The fade of a skinned button's state changes through the effects' fade timer.
#include <memory>

#include "skin/controls/buttons/button_face.h"
#include "skin/controls/common/common_data.h"

namespace skinbuttons {

// A fader for `face` whose timer lives in `data`'s AnimTimer; nullptr when fades are not
// available.
std::unique_ptr<ButtonFader> MakeButtonFader(skincontrols::TsCommonData& data, TacButtonFace& face);

}  // namespace skinbuttons
