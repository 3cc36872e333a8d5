#pragma once
// Where a skinned image control shows its picture: the display size of a source in the control
// and the picture's top-left. Pure arithmetic, shared by the control and its tests.
#include "platform/base/win32_types.h"

namespace skincontrols {

// Without `stretch` (or for an empty source) the source size. With it: the available height h
// is the control's height (two thirds of it with `reflected`); without `proportional` the size
// is (control width, h); with it the source is scaled by one factor to the largest size inside
// (control width, h), its sides rounded to the nearest integer, halves to even. A source of
// zero height or width is never divided by.
SIZE ImageDisplaySize(SIZE source, SIZE control, bool stretch, bool proportional, bool reflected);

// (0, 0) without `center` or when stretching without proportions; otherwise centred:
// x = (control width - width) div 2, y = (control height - height - (height div 2 with
// `full_size`)) div 2.
POINT ImageDrawPos(SIZE display, SIZE control, bool center, bool stretch, bool proportional, bool full_size);

}  // namespace skincontrols
