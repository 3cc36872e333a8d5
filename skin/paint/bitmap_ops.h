#pragma once
// Fills, blends, alpha preparation, key-colour copies and two-bitmap mixes on 32-bit
// pictures. All blends divide by 256 with a shift, never by 255; results are exact and equal
// to the per-pixel formulas given with each function. Every rectangle is clipped to the
// pictures it touches; a picture without rows makes every operation do nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "skin/paint/pixel.h"
#include "skin/paint/rects.h"

namespace paint {

// Row 0 and the distance from one row to the next, in bytes. False for a picture without rows.
bool InitLine(base::Surface32& bmp, std::uint8_t*& row0, std::ptrdiff_t& delta);

void FillLongword(std::uint32_t* dst, std::size_t count, std::uint32_t value);

// A new picture, all pixels 0, of the given size (of a rectangle, of another picture).
base::Surface32 CreateBmp32(int width, int height);
base::Surface32 CreateBmp32(const RECT& rect);
base::Surface32 CreateBmp32(const SIZE& size);
base::Surface32 CreateBmpLike(const base::Surface32& other);

// One pixel word; (x, y) must lie inside the picture (checked in debug builds only). For rare
// callers: loops work on rows.
std::uint32_t GetAPixel(const base::Surface32& bmp, int x, int y);
void SetAPixel(base::Surface32& bmp, int x, int y, std::uint32_t pixel);

// The pixel of `color` with alpha `alpha` over the rectangle.
void FillRect32(base::Surface32& bmp, const RECT& rect, TColor color, std::uint8_t alpha);
// The four border bands, opaque: top, left, bottom, right.
void FillDCBorder32(base::Surface32& bmp, const RECT& rect, int left_width, int top_width, int right_width,
                    int bottom_width, TColor color);
// R, G, B = (channel * blend + colour channel * (255 - blend)) >> 8; alpha kept.
void BlendColorRect(base::Surface32& bmp, const InclusiveRect& rect, std::uint8_t blend, TColor color);
// R, G, B = channel - percent * (channel - colour channel) / 100 (truncating); alpha = `alpha`.
void BlendRect32(base::Surface32& bmp, const RECT& rect, TColor color, std::uint8_t percent, std::uint8_t alpha);
// Alpha of every pixel = `alpha`, except pixels whose whole value equals `key` (when not clNone).
void FillAlphaRect(base::Surface32& bmp, const RECT& rect, std::uint8_t alpha, std::uint32_t key = clNone);

// Premultiplies for a layered window: 0x00FFFFFF becomes 0; other pixels get channel * A >> 8,
// capped at 244 when `composition` is off and all three channels are above 244.
void UpdateAlpha(base::Surface32& bmp, bool composition);
void UpdateAlpha(base::Surface32& bmp, const RECT& rect, bool composition);
// Every 0x00FFFFFF pixel becomes 0.
void UpdateTransPixels(base::Surface32& bmp);

// All four bytes: (blend * (dst - src) + src * 256) >> 8 over the source rectangle (inclusive)
// put at `dst_point`. blend 255 keeps nearly the destination, 0 gives the source.
void SumBmpRect(base::Surface32& dst, const base::Surface32& src, std::uint8_t blend, InclusiveRect src_rect,
                POINT dst_point);
// Source pixels with alpha a != 0 mixed by r = a * blend >> 8: (dst * (255 - r) + src * r) >> 8;
// destination alpha kept.
void SumBmpRect32(base::Surface32& dst, RECT dst_rect, const base::Surface32& src, std::uint8_t blend,
                  POINT src_point);
// Without mask: R, G, B = b2 - ((w * (b2 - b1) + 255) >> 8), w 0 (all b2) to 256 (all b1).
// With mask: ((b1 - b2) * m + b2 * 256) >> 8 with m the mask's byte of the same channel.
// Result alpha is not written; the result takes the size of b1 and b2 (which must be equal).
void SumBitmapsByMask(base::Surface32& result, const base::Surface32& b1, const base::Surface32& b2,
                      std::uint16_t w, const base::Surface32* mask = nullptr);
// Non-key source pixels mixed into the destination: (src * (255 - blend) + dst * blend) >> 8.
void BlendTransRectangle(base::Surface32& dst, int x, int y, const base::Surface32& src, InclusiveRect src_rect,
                         std::uint8_t blend, TColor key);
// Every pixel other than 0x00FF00FF: (channel * blend + colour channel * (blend xor 255)) >> 8.
// `color` is a TsColor value: byte 0 red, byte 1 green, byte 2 blue.
void BlendTransBitmap(base::Surface32& bmp, std::uint8_t blend, std::uint32_t color);
// Per channel ((channel - colour) * m + colour * 256) >> 8 with m the mask's byte; same sizes only.
void BlendBmpByMask(base::Surface32& bmp, const base::Surface32& mask, std::uint32_t color);
// Soft inner fade toward `color`: the edge keeps the picture, the inside is tinted.
void FadeBmp(base::Surface32& bmp, const RECT& rect, int transparency, TColor color, int fade_width, int radius);

// Non-key source pixels copied to (x, y) with alpha 255. `key` is a colour value.
void CopyTransBitmaps(base::Surface32& dst, const base::Surface32& src, int x, int y, TColor key);
// Non-key pixels of the source rectangle (inclusive) copied unchanged to (x, y). `key` is a
// colour value (compared with red and blue exchanged).
void CopyTransRectA(base::Surface32& dst, const base::Surface32& src, int x, int y, TColor key,
                    InclusiveRect src_rect);
// Sets the alpha of the destination rectangle to 0 and replaces pixels that are then
// 0x00FF00FF by the source pixel at the same offset from `src_origin`.
void FillTransPixels32(base::Surface32& dst, const base::Surface32& src, const RECT& rect, POINT src_origin);

// Byte k of every destination pixel from the source (sizes of the destination, clipped to the source).
void CopyChannel32(base::Surface32& dst, const base::Surface32& src, int k);

// An 8-bit single-channel picture (masks and glow).
struct Bitmap8 {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // rows of `width` bytes
  Bitmap8() = default;
  Bitmap8(int w, int h) : width(w > 0 && h > 0 ? w : 0), height(w > 0 && h > 0 ? h : 0),
                          pixels(std::size_t(width) * std::size_t(height)) {}
  std::uint8_t* row(int y) { return pixels.data() + std::size_t(y) * std::size_t(width); }
  const std::uint8_t* row(int y) const { return pixels.data() + std::size_t(y) * std::size_t(width); }
};
// to_8bit: byte k of each 32-bit pixel into the 8-bit picture; otherwise the 8-bit values into byte k.
void CopyChannel(base::Surface32& bmp32, Bitmap8& bmp8, int k, bool to_8bit);

// Grey = round(R * 0.299 + G * 0.587 + B * 0.114), halves to even; alpha kept.
void GrayScale(base::Surface32& bmp);
void GrayScaleTrans(base::Surface32& bmp, TColor key);

enum class TacSide { asLeft, asTop, asRight, asBottom };
inline constexpr int ac_ArrowWidth = 7;
inline constexpr int ac_ArrowHeight = 4;
// A small solid arrow centred in `rect`, written with the colour's pixel and alpha 0.
void DrawColorArrow(base::Surface32& bmp, TColor color, const RECT& rect, TacSide side,
                    int arrow_width = ac_ArrowWidth, int arrow_height = ac_ArrowHeight);

}  // namespace paint
