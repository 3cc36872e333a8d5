#pragma once
// The pixel stages of skinned text, apart from any font: the text is rendered black on white
// into a picture of its own (the "text mask"), and that picture then colours the destination.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/paint/pixel.h"

namespace paint {

// Every text-mask pixel that is not white (0x00FFFFFF or 0xFFFFFFFF) changes the destination
// pixel at `at` plus its place, c being the colour's channel:
//  - alpha mode (pictures with alpha): g = round(.299 R + .587 G + .114 B) of the mask pixel,
//    alpha a = max((alpha + 255) >> 1, 255 - g), channel = ((channel - c) * g + c * 256) * a >> 16;
//  - otherwise alpha 255 and channel = ((channel - c) * t + c * 256) >> 8, t the mask pixel's
//    own channel.
// Mask pixels over places outside the destination are skipped.
void WriteColor(base::Surface32& dst, POINT at, const base::Surface32& text_mask, TColor colour, bool alpha_mode);

// The glow behind text: every mask value v below 255 tints the destination pixel under it
// (mask pixel (0, 0) at `at`) with k = 255 - v: alpha += (255 - alpha) * k >> 8 and
// R, G, B = (k * glow colour + channel * v) >> 8. Places outside the destination are skipped.
void TintByGlowMask(base::Surface32& dst, POINT at, const base::Surface32& glow_mask, TColor glow_colour);

}  // namespace paint
