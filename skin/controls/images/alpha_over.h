#pragma once
// The hot path of drawing image-list items: a straight-alpha picture composited over a cache
// with the engine's arithmetic, without tone, overall transparency or reflection. It gives
// exactly what CopyBmp32 gives for those arguments over a cache info that is not ready, and is
// kept beside it (and checked against it in the tests) because every icon draw goes through it.
#include <span>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace skincontrols {

// Draws src_rect of `src` with its top-left at (x, y) of `dst`, cut to both pictures (a
// negative start on either side moves both). Per pixel p over d, with a = alpha of p:
// R, G, B = (c * a + d * (256 - a)) >> 8 (the same as ((c - d) * a + d * 256) >> 8);
// alpha = max(alpha of d, a). A pixel of alpha 0 leaves d as it is. Nothing for empty input.
void AlphaOver(base::Surface32& dst, int x, int y, const base::Surface32& src, const RECT& src_rect);

// The ways the composition can run: one pixel at a time (the reference), four (SSE2), eight
// (AVX2). AlphaOver takes the widest this processor has; the tests run every one listed.
enum class AlphaOverPath { kPlain, kFour, kEight };
std::span<const AlphaOverPath> AlphaOverPaths();
void AlphaOver(base::Surface32& dst, int x, int y, const base::Surface32& src, const RECT& src_rect,
               AlphaOverPath path);

// The pixels of `src` made opaque over `dst`: R, G, B copied, alpha 255 (drawing that ignores
// the picture's transparency). Cut like AlphaOver.
void OpaqueCopy(base::Surface32& dst, int x, int y, const base::Surface32& src, const RECT& src_rect);

}  // namespace skincontrols
