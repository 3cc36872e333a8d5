#include "platform/framework/icon.h"

#include <memory>
#include <vector>

#include "platform/base/error.h"
#include "platform/codecs/ico_decoder.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/picture.h"
#include "platform/framework/streams.h"

namespace {

// The PNG class registered with the picture classes, as a decoder for the codecs; none when no
// class is registered for "png".
codecs::PngDecoder RegisteredPngDecoder() {
  const TPictureFormat* format = picture_formats::Find("png");
  if (format == nullptr) return {};
  return [create = format->create](std::span<const std::uint8_t> bytes) {
    std::unique_ptr<TGraphic> graphic = create();
    TMemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    graphic->LoadFromStream(stream);
    const auto* bitmap = dynamic_cast<const TBitmap*>(graphic.get());
    if (bitmap == nullptr) throw base::Error("Cannot load image. The PNG class gives no bitmap.");
    return bitmap->Surface();
  };
}

}  // namespace

void TIcon::LoadFromStream(TStream& stream) {
  const std::vector<std::uint8_t> bytes = stream.ReadAll();
  try {
    SetSurface(codecs::DecodeIco(bytes, size_.cx, size_.cy, RegisteredPngDecoder()));
  } catch (const base::Error& e) {
    throw EInvalidGraphic(e.what());
  }
  SetPixelFormat(pf32bit);
}
