#pragma once
// The engine's PNG picture class and its registration with the framework's picture classes for
// the extension "png".
//
// The platform reads BMP, JPEG and icons by itself; PNG is the engine's. The program calls
// RegisterEnginePictureFormats once at start-up, after the application's initialisation and
// before the first picture is loaded (tests and tools that load PNG files call it themselves).
// Registering appends to the picture registry, so the engine's class is found before any PNG
// class registered earlier; calling it again while the engine's class is already the one found
// changes nothing.
#include "platform/framework/bitmap.h"

// A PNG decoded by the engine's own decoder into a 32-bit bitmap with straight alpha. It draws
// with its alpha (Transparent is on from the start).
class TPngGraphic : public TBitmap {
 public:
  TPngGraphic() { SetTransparent(true); }
  void LoadFromStream(TStream& stream) override;
};

void RegisterEnginePictureFormats();
