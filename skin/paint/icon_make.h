#pragma once
// Icons from painted pictures: the key colour or the alpha channel becomes the icon's mask.
#include "platform/base/surface.h"
#include "platform/user/icons.h"
#include "skin/paint/pixel.h"

namespace paint {

// The picture's pixels over a mask that is white (transparent) wherever a pixel equals the
// top-left one, all four bytes compared. NULL for an empty picture. The caller destroys the icon.
HICON MakeIcon32(const base::Surface32& bmp);

// A composed icon: the picture over a new bitmap filled with `background`; a picture without
// an alpha channel of its own (`has_alpha` false) is opaque except where it is fuchsia
// (0x00FF00FF), which becomes alpha 0. The colour bitmap takes the picture's pixels and the
// mask is white where their alpha is 0. NULL for an empty picture.
HICON MakeCompIcon(const base::Surface32& bmp, TColor background, bool has_alpha);

}  // namespace paint
