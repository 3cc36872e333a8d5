#pragma once
// Image elements of a skin: frames, textures, glyphs and glows cut from the master bitmap or
// from image files that several elements share.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"

namespace skindata {

enum TacImgType : std::int32_t {
  itisaBorder = 0,
  itisaTexture = 1,
  itisaGlyph = 2,
  itisaGlow = 3,
  itisaPngGlyph = 4,
};

enum TacFillMode : std::int32_t {
  fmTiled, fmStretched, fmTiledHorz, fmTiledVert, fmStretchHorzTop, fmStretchVertLeft,
  fmTileHorBtm, fmTileVertRight, fmStretchHorBtm, fmStretchVertRight, fmDisTiled,
  fmStretchHorz, fmStretchVert, fmFromBottomToTop, fmReserved1,
};

// A shared, immutable decoded picture (the master bitmap or an image file).
using SharedSurface = std::shared_ptr<const base::Surface32>;

struct TsMaskData {
  SharedSurface Bmp;  // null: the element lies in the master bitmap
  std::string ClassName;
  std::string PropertyName;
  RECT R{};  // inside Bmp or the master; clipped to that image at load
  std::int16_t ImageCount = 1;
  std::int16_t MaskType = 0;  // 0 none, 1 a mask below the images, n > 1: n + 1 rows, -1 no height
  std::int16_t BorderWidth = 0;
  std::int16_t DrawMode = 0;
  TacImgType ImgType = itisaBorder;
  std::int16_t WL = 0, WT = 0, WR = 0, WB = 0;
  std::int32_t CornerType = 0;  // 0 opaque corners, 1 a transparent corner pixel, 2 huge button
  std::int32_t SkinIndex = -1;
  std::int32_t Width = 0, Height = 0;  // one state image, set once loading is done
};

struct TacExtFileData {
  SharedSurface Bmp;
  std::string FileName;  // as named in the options file, upper-cased
  std::int32_t MaskType = 0;
};

}  // namespace skindata
