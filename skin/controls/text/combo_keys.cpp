/*
 * Decides whether a locked combo box swallows a keyboard message: character messages always, key
 * messages only for the listed key codes, and no other message.
 */
#include "platform/framework/framework_messages.h"
#include "skin/controls/text/combo_box.h"

namespace skincontrols {

bool LockedComboSwallowsKey(UINT msg, WPARAM key) {
  switch (msg) {
    case WM_CHAR:
    case CN_CHAR:
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    case CN_KEYDOWN:
    case CN_SYSKEYDOWN:
    case CN_SYSCHAR:
      return (key >= 0x20 && key <= 0x28) || key == 0x39 || (key >= 0x41 && key <= 0x5A) || key == 0x73;
    default:
      return false;
  }
}

}  // namespace skincontrols
