#pragma once
// The bits and class-code sets every skinned control's skin data is tested against.
#include <cstdint>

#include "skin/data/engine_messages.h"

namespace skincontrols {

// CtrlSkinState: how the control's background is known.
enum : std::uint16_t {
  ACS_FAST = 0x1,            // a plain colour suffices: no cache needed
  ACS_BGUNDEF = 0x2,         // not worked out yet
  ACS_PRINTING = 0x200,      // being printed into PrintDC
  ACS_MNUPDATING = 0x400,    // a form's menu waits for the end of an update
  ACS_LOCKED = 0x800,        // inside BeginUpdate
  ACS_FOCUSCHANGING = 0x1000,
  ACS_CHANGING = 0x2000,     // the engine itself is changing the font colour
  ACS_BGRECEIVING = 0x4000,
};

// BGType: what of the background depends on the control's size and position.
enum : std::uint16_t {
  BGT_GRADIENTHORZ = 0x1,
  BGT_GRADIENTVERT = 0x2,
  BGT_STRETCH = 0x4,
  BGT_TEXTURELEFT = 0x10,
  BGT_TEXTURETOP = 0x20,
  BGT_TEXTURERIGHT = 0x40,
  BGT_TEXTUREBOTTOM = 0x80,
  BGT_TEXTUREVERT = 0x50,
  BGT_TEXTUREHORZ = 0xA0,
  BGT_STRETCHVERT = 0x54,
  BGT_STRETCHHORZ = 0xA4,
  BGT_TOPLEFT = 0x100,
  BGT_TOPRIGHT = 0x200,
  BGT_BOTTOMLEFT = 0x400,
  BGT_BOTTOMRIGHT = 0x800,
};

// Edit-like controls: 2..18, 76..84, 132..140, 231.
extern const skindata::CocSet sEditCtrls;
// sEditCtrls and the data grid (85): hot only with ac_AllowHotEdits.
extern const skindata::CocSet sNoHotEdits;
// Containers and decorations that never take the hot look.
extern const skindata::CocSet sCanNotBeHot;
// Never marked as under the mouse: 19, 51..74, 110, 141..161.
extern const skindata::CocSet sForbidMouse;
// Windows whose frame is recalculated on a refresh: 7, 8, 10, 14, 78, 83, 85, 231.
extern const skindata::CocSet ssScrolledEdits;
// Speed button, button, bit button.
extern const skindata::CocSet ssButtons;

// Lets edit controls take the hot state (false: never hot from the mouse).
extern bool ac_AllowHotEdits;

}  // namespace skincontrols
