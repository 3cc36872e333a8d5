#pragma once
// Which look a skinned push button shows: pure decisions on what the button, the pointer and
// the focus report, so that they can be checked without windows.
namespace skinbuttons {

enum ButtonState : int { bsNormal = 0, bsHot = 1, bsPressed = 2, bsDefault = 3 };

struct ButtonStateInput {
  bool Pushed = false;          // the native button holds the pushed look, or the engine forces it
  bool MouseAbove = false;      // the pointer is over the button
  bool LeftButtonHeld = false;  // the left mouse button is down
  bool NoMouseHover = false;    // the skin manager's option
  bool Down = false;            // the button's Down property
  bool Designing = false;
  bool Active = false;          // the skin data reports it active: pointer above or focused
  bool Default = false;         // the button's Default property
  bool OtherButtonFocused = false;  // another push button has the keyboard focus
};

// In this order: pushed and (pointer above, or left button up, or NoMouseHover) -> pressed;
// Down -> pressed; active (not designing) -> hot; Default and no other button focused ->
// default; else normal. A pushed button dragged off while the left button is held falls
// through to the later rules, so it never shows pressed then.
ButtonState CurrentButtonState(const ButtonStateInput& in);

// The state whose look is painted: default shows hot when the section has fewer than four
// states; otherwise min(state, states - 1) (a section without states counts as one).
int PaintState(ButtonState state, int section_states);

}  // namespace skinbuttons
