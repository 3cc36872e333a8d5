/*
 * Builds icons from 32-bit surfaces. Each maker fills a colour picture and a mask whose white
 * pixels mark transparent spots. IconOf then converts both into bitmaps and asks the window layer
 * for an icon.
 */
#include "skin/paint/icon_make.h"

#include "platform/user/scoped.h"

namespace paint {
namespace {

constexpr base::Bgra kWhite{0xFF, 0xFF, 0xFF, 0xFF}, kBlack{0, 0, 0, 0xFF};

bool Same(base::Bgra a, base::Bgra b) { return a.b == b.b && a.g == b.g && a.r == b.r && a.a == b.a; }

// Both bitmaps are handed to the window layer, which copies them; ours are deleted on every path.
HICON IconOf(base::Surface32 colour, base::Surface32 mask) {
  const user::ScopedBitmap c(gdi::CreateBitmapFromSurface(std::move(colour)));
  const user::ScopedBitmap m(gdi::CreateBitmapFromSurface(std::move(mask)));
  // If either bitmap cannot be made, no icon is returned.
  if (!c || !m) return nullptr;
  ICONINFO info;
  info.fIcon = TRUE;
  info.hbmColor = c.get();
  info.hbmMask = m.get();
  return CreateIconIndirect(&info);
}

}  // namespace

HICON MakeIcon32(const base::Surface32& bmp) {
  if (bmp.width() <= 0 || bmp.height() <= 0) return nullptr;
  // The top-left pixel is the transparency key; a pixel is masked only when all four channels
  // match it.
  const base::Bgra key = bmp.At(0, 0);
  base::Surface32 mask(bmp.width(), bmp.height());
  for (int y = 0; y < bmp.height(); ++y) {
    const base::Bgra* row = bmp.row(y);
    for (int x = 0; x < bmp.width(); ++x) mask.Set(x, y, Same(row[x], key) ? kWhite : kBlack);
  }
  return IconOf(bmp, std::move(mask));
}

HICON MakeCompIcon(const base::Surface32& bmp, TColor background, bool has_alpha) {
  if (bmp.width() <= 0 || bmp.height() <= 0) return nullptr;
  base::Surface32 colour(bmp.width(), bmp.height());
  // TColor keeps red in the low byte, so it is unpacked in reverse into the blue, green, red order
  // of Bgra.
  colour.Fill(base::Bgra{std::uint8_t(background >> 16), std::uint8_t(background >> 8), std::uint8_t(background), 0xFF});
  base::Surface32 mask(bmp.width(), bmp.height());
  for (int y = 0; y < bmp.height(); ++y) {
    const base::Bgra* row = bmp.row(y);
    for (int x = 0; x < bmp.width(); ++x) {
      base::Bgra p = row[x];
      // Without alpha, magenta, red 255, green 0, blue 255, is the transparent colour, and
      // everything else is opaque.
      if (!has_alpha) p.a = (p.r == 0xFF && p.g == 0 && p.b == 0xFF) ? 0 : 0xFF;
      colour.Set(x, y, p);
      mask.Set(x, y, p.a == 0 ? kWhite : kBlack);
    }
  }
  return IconOf(std::move(colour), std::move(mask));
}

}  // namespace paint
