#pragma once
// Composition of a picture with its own alpha (image lists, image controls) onto a cache, with
// an overall transparency, an optional tone and an optional reflection below.
#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/paint/cache_info.h"
#include "skin/paint/pixel.h"

namespace paint {

// Copies min(size of dst_rect, size of src_rect) pixels, cut to both pictures (a negative start
// on either side moves both rectangles). A source pixel p counts when it is not 0x00FF00FF and
// its alpha is above 16. With a ready cache info only counting pixels are drawn, and with
// `use_parent` the others take the parent's colour at (X + x, Y + y) keeping their alpha;
// without one every pixel is drawn. With N = 100 - transparency and w = N * alpha / 100
// (transparency > 0) or alpha: R, G, B = ((c - d) * w + d * 256) >> 8; alpha becomes
// max(alpha, alpha of p) when transparency is 0 and stays otherwise.
// Tone (not clNone): each channel of the tone raised by 255 minus its largest; c = the grey
// R / 4 + G / 2 + B / 4 of p times the tone channel >> 8.
// Reflection: H = min(height / 2 - 1, rows left below the copy - 1) mirrored rows under the
// copy, row s from source row (bottom - s - 1), weight alpha * (H - s) / H * f / 512 with f
// from 255 down by 255 / height per row (with a tone alpha * (H - s) / H / 4), times N / 100
// when transparent.
void CopyBmp32(const RECT& dst_rect, const RECT& src_rect, base::Surface32& dst, bool reflected, int transparency,
               TColor tone, bool use_parent, const TCacheInfo& ci, const base::Surface32& src);

}  // namespace paint
