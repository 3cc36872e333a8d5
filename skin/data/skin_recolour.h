#pragma once
// The manager's hue, saturation and brightness changes of a whole loaded skin, in that order,
// each skipped when 0. Colours of -1 are left alone; pixels of colour $FF00FF (any alpha) are
// never changed. Pictures shared between elements are copied before they change, so a skin
// still in force elsewhere never sees the change.
//
// Per colour (paint/colour_ops.h):
//   hue         HSV rotation, H' = Trunc(H + degrees) taken into 0..359, channels truncated;
//   saturation  k = percent * 255 div 100 (percent first limited to -100..100 so nothing
//               overflows, k to -255..255); grey = round-half-even(.299 R + .587 G + .114 B);
//               c' = clamp((255 + k) c - k grey, 0, 65535) div 256;
//   brightness  b > 0: min(255, c + b c div 256); b < 0: max(0, c - (-b) c div 256).
//
// What each change reaches:
//   hue         master bitmap and shared images; Color, GlowColor and the five FontColor values
//               of every state; gradient points of states with GradientPercent > 0; Shadow1Color;
//               the 17 changeable palette entries. With BIKEEPHUE >= 1 the title glyphs' areas
//               ("BICONCLOSE", "BICLOSEALONE", "SICONCLOSE", and with 1 also the max, min, norm
//               and help glyphs) keep their pixels and their own image files are not changed.
//   saturation  as hue, but gradient points of every state.
//   brightness  pictures (the mask half of a MaskType-1 element in the master and the lower half
//               of a shared image with a mask are kept), section colours and every gradient
//               point; not the palette nor Shadow1Color. A brightened shared image without mask
//               gets its alpha recomputed (holes for skins below 7.45, else premultiplied).
// Element rectangles from the skin are clipped to their pictures before any copy.
#include <cstdint>

#include "skin/data/skin.h"

namespace skindata {

struct ColourChange {
  int HueOffset = 0;   // degrees, any sign
  int Saturation = 0;  // percent
  int Brightness = 0;  // percent, -100..100 (clamped here too)
  bool Empty() const { return HueOffset == 0 && Saturation == 0 && Brightness == 0; }
};

// The saturation factor k of a percentage.
int SaturationFactor(int percent);

// Colour values 0x00BBGGRR; -1 comes back unchanged.
std::int32_t HueColour(std::int32_t colour, int degrees);
std::int32_t SaturateColour(std::int32_t colour, int percent);
std::int32_t BrightenColour(std::int32_t colour, int percent);

void ApplyColourChange(Skin& skin, const ColourChange& change);

}  // namespace skindata
