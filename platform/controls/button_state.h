#pragma once
// What a push button keeps between messages. Internal to the button's sources.
#include "platform/user/user.h"

namespace controls::button {

struct State {
  HFONT font = nullptr;
  bool pushed = false;      // the pushed look (BST_PUSHED)
  bool mouse_down = false;  // the left button went down on us and is held
  bool space_down = false;
  bool focused = false;
  bool hot = false;
  bool dont_click = false;
  UINT check = 0;
};

State* Find(HWND hwnd);
void Paint(HWND hwnd, HDC dc);

}  // namespace controls::button
