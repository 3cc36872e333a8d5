#include "skin/controls/buttons/button_fader.h"

namespace skinbuttons {

std::unique_ptr<ButtonFader> MakeButtonFader(skincontrols::TsCommonData& /*data*/, TacButtonFace& /*face*/) {
  return nullptr;
}

}  // namespace skinbuttons
