/*
 * Decides which look a skinned push button shows, and clamps that look to the number of states its
 * skin section has.
 */
#include "skin/controls/buttons/button_state.h"

#include <algorithm>

namespace skinbuttons {

ButtonState CurrentButtonState(const ButtonStateInput& in) {
  if (in.Pushed && (in.MouseAbove || !in.LeftButtonHeld || in.NoMouseHover)) return bsPressed;
  if (in.Down) return bsPressed;
  if (!in.Designing && in.Active) return bsHot;
  if (in.Default && !in.OtherButtonFocused) return bsDefault;
  return bsNormal;
}

int PaintState(ButtonState state, int section_states) {
  const int states = std::max(1, section_states);
  // Example: bsDefault with a three-state section gives min(1, 2) = 1, which is hot; with a
  // one-state section it gives min(1, 0) = 0.
  if (state == bsDefault && states < 4) return std::min(int(bsHot), states - 1);
  return std::min(int(state), states - 1);
}

}  // namespace skinbuttons
