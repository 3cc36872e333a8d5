/*
 * Holds the PNG picture format as a function-local static, built once on first call.
 */
#include "skin/paint/png_picture.h"

#include "skin/paint/picture_decoders.h"

namespace paint {

const PictureFormat& PngPictureFormat() {
  static const PictureFormat format{"png", "Portable network graphics (Mosaic)", &DecodePng};
  return format;
}

}  // namespace paint
