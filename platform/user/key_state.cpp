// Key and mouse button state, two views of it: GetKeyState answers as of the input messages
// the program has taken from its queue, GetAsyncKeyState as of what the display delivered.
// The state is this file's own.
#include <cstdint>

#include "platform/user/input.h"
#include "platform/user/internal.h"
#include "platform/user/session.h"

namespace user::internal {
namespace {

struct KeyState {
  std::uint8_t down[256] = {};     // as of the retrieved messages
  std::uint8_t toggled[256] = {};  // flips with each retrieved press
  std::uint8_t async[256] = {};    // as delivered
};

KeyState& Keys() { return user::SessionRecord<KeyState>(); }

}  // namespace

void KeyMessageRetrieved(unsigned vk, bool down) {
  KeyState& k = Keys();
  vk &= 0xFF;
  if (down && !k.down[vk]) k.toggled[vk] ^= 1;
  k.down[vk] = down ? 1 : 0;
}

void KeyDelivered(unsigned vk, bool down) {
  std::uint8_t* async = Keys().async;
  vk &= 0xFF;
  async[vk] = down ? 1 : 0;
  // The side-blind code is down while either side is.
  auto generic = [&](unsigned l, unsigned r, unsigned g) {
    if (vk == l || vk == r || vk == g) async[g] = async[l] || async[r] || (vk == g && down);
  };
  generic(VK_LSHIFT, VK_RSHIFT, VK_SHIFT);
  generic(VK_LCONTROL, VK_RCONTROL, VK_CONTROL);
  generic(VK_LMENU, VK_RMENU, VK_MENU);
}

void ButtonDelivered(unsigned vk, bool down) {
  // Buttons carry no message of their own to the key state: both views change at once.
  Keys().async[vk & 0xFF] = down ? 1 : 0;
  Keys().down[vk & 0xFF] = down ? 1 : 0;
}

bool AsyncKeyDown(unsigned vk) { return Keys().async[vk & 0xFF] != 0; }

}  // namespace user::internal

using namespace user::internal;

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  const KeyState& k = Keys();
  return SHORT((k.down[vk] ? 0x8000 : 0) | (k.toggled[vk] ? 1 : 0));
}

SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  return Keys().async[vk] ? SHORT(0x8000) : SHORT(0);
}
