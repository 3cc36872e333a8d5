/*
 * Loads a PNG stream into a bitmap through the engine's decoder and registers that bitmap class
 * for the png extension; decoder errors reach callers as EInvalidGraphic.
 */
#include "skin/paint/png_graphic.h"

#include <vector>

#include "platform/base/error.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/picture.h"
#include "platform/framework/streams.h"
#include "skin/paint/png_picture.h"

void TPngGraphic::LoadFromStream(TStream& stream) {
  const std::vector<std::uint8_t> bytes = stream.ReadAll();
  try {
    SetSurface(paint::PngPictureFormat().decode(bytes));
  } catch (const base::Error& e) {
    throw EInvalidGraphic(e.what());
  }
  // Reached only after a successful decode, so a failed load leaves the pixel format as it was.
  SetPixelFormat(pf32bit);
}

void RegisterEnginePictureFormats() {
  const paint::PictureFormat& png = paint::PngPictureFormat();
  const TPictureFormat* found = picture_formats::Find(png.extension);
  if (found != nullptr && found->description == png.description) return;
  picture_formats::Register(png.extension, png.description, [] { return std::make_unique<TPngGraphic>(); });
}
