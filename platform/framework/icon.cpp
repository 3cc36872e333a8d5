#include "platform/framework/icon.h"

#include <memory>
#include <vector>

#include "platform/base/error.h"
#include "platform/codecs/ico_decoder.h"
#include "platform/framework/exceptions.h"
#include "platform/framework/picture.h"
#include "platform/framework/streams.h"
#include "platform/gdi/gdi.h"
#include "platform/user/icons.h"
#include "platform/user/scoped.h"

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

// The icon's pixels with straight alpha (see SetHandle); empty for a handle this layer did not
// make.
base::Surface32 PictureOf(HICON icon) {
  ICONINFO info;
  if (!icon || !GetIconInfo(icon, &info)) return base::Surface32();
  const user::ScopedBitmap colour_bitmap(info.hbmColor), mask_bitmap(info.hbmMask);
  const base::Surface32* colour = gdi::SurfaceOf(colour_bitmap.get());
  const base::Surface32* mask = gdi::SurfaceOf(mask_bitmap.get());
  if (!colour || !mask) return base::Surface32();
  bool has_alpha = false;
  for (int y = 0; y < colour->height() && !has_alpha; ++y)
    for (int x = 0; x < colour->width() && !has_alpha; ++x) has_alpha = colour->At(x, y).a != 0;
  base::Surface32 picture(colour->width(), colour->height());
  for (int y = 0; y < colour->height(); ++y) {
    for (int x = 0; x < colour->width(); ++x) {
      base::Bgra p = colour->At(x, y);
      const base::Bgra m = mask->At(x, y);
      const bool transparent = m.r == 255 && m.g == 255 && m.b == 255;
      p.a = transparent ? 0 : (has_alpha ? p.a : 255);
      picture.Set(x, y, p);
    }
  }
  return picture;
}

// An icon of the pixels, masked where alpha is 0 (nowhere when the alpha is not meaningful).
HICON IconOf(const base::Surface32& pixels, bool alpha_meaningful) {
  if (pixels.empty()) return nullptr;
  base::Surface32 colour = pixels;
  base::Surface32 mask(pixels.width(), pixels.height());
  for (int y = 0; y < pixels.height(); ++y) {
    for (int x = 0; x < pixels.width(); ++x) {
      base::Bgra c = pixels.At(x, y);
      const bool transparent = alpha_meaningful && c.a == 0;
      if (!alpha_meaningful) c.a = 255;
      colour.Set(x, y, c);
      mask.Set(x, y, transparent ? base::Bgra{255, 255, 255, 255} : base::Bgra{0, 0, 0, 255});
    }
  }
  // The window layer keeps copies of both bitmaps.
  const user::ScopedBitmap colour_bitmap(gdi::CreateBitmapFromSurface(std::move(colour)));
  const user::ScopedBitmap mask_bitmap(gdi::CreateBitmapFromSurface(std::move(mask)));
  if (!colour_bitmap || !mask_bitmap) return nullptr;
  ICONINFO info;
  info.hbmColor = colour_bitmap.get();
  info.hbmMask = mask_bitmap.get();
  return CreateIconIndirect(&info);
}

}  // namespace

TIcon::~TIcon() { DestroyHandle(); }

void TIcon::LoadFromStream(TStream& stream) {
  const std::vector<std::uint8_t> bytes = stream.ReadAll();
  try {
    SetSurface(codecs::DecodeIco(bytes, size_.cx, size_.cy, RegisteredPngDecoder()));
  } catch (const base::Error& e) {
    throw EInvalidGraphic(e.what());
  }
  SetPixelFormat(pf32bit);
}

HICON TIcon::Handle() {
  if (!icon_) icon_ = IconOf(Surface(), PixelFormat() == pf32bit);
  return icon_;
}

void TIcon::SetHandle(HICON icon) {
  if (icon == icon_ && icon) return;
  DestroyHandle();
  icon_ = icon;
  struct Adopting {
    bool& flag;
    explicit Adopting(bool& f) : flag(f) { flag = true; }
    ~Adopting() { flag = false; }
  } adopting(adopting_);
  SetPixelFormat(pf32bit);
  SetSurface(PictureOf(icon));
}

HICON TIcon::ReleaseHandle() {
  HICON icon = Handle();
  icon_ = nullptr;
  SetSurface(base::Surface32());
  return icon;
}

void TIcon::Changed() {
  // New pixels: a handle made from (or given with) the old ones no longer shows them.
  if (!adopting_) DestroyHandle();
  TBitmap::Changed();
}

void TIcon::DestroyHandle() {
  if (icon_) DestroyIcon(icon_);
  icon_ = nullptr;
}
