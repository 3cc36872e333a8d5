/*
 * Pixel routines for 32-bit BGRA surfaces: creating and filling, fixing alpha, blending with a
 * colour, a mask or another surface, copying with a colour key, moving single channels, greyscale
 * and drawing arrows. Most of them first clip the request, ClipToSize for half-open RECTs and
 * ClipCopy for an inclusive source rectangle plus destination point, and then work row by row
 * through row(), so nothing outside the clipped span is touched. TColor values keep red in the low
 * byte, so byte 0 (blue) takes bits 16..23. Key comparisons test the whole 32-bit pixel, alpha
 * included.
 */
#include "skin/paint/bitmap_ops.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

namespace paint {
namespace {

// A pixel row viewed as 32-bit words, so whole pixels can be compared and filled at once.
std::uint32_t* Row(base::Surface32& s, int y) { return Pixels32(s.row(y)); }
const std::uint32_t* Row(const base::Surface32& s, int y) { return Pixels32(s.row(y)); }

// out = (v * mul[c] + add[c]) >> 8 for every byte, c its place in the pixel (B, G, R, A).
// Callers keep every term below 65536, so the whole loop runs on 16-bit lanes.
void AffineBytes(std::uint8_t* __restrict p, std::size_t pixels, const std::uint16_t (&mul)[4],
                 const std::uint16_t (&add)[4]) {
  // The 64-entry pattern repeats mul and add per channel, so the inner loop needs no index
  // masking; 64 is a multiple of 4, so j & 3 always matches the byte's channel.
  constexpr std::size_t kBlock = 64;
  alignas(16) std::uint16_t m[kBlock], a[kBlock];
  for (std::size_t j = 0; j < kBlock; ++j) {
    m[j] = mul[j & 3];
    a[j] = add[j & 3];
  }
  const std::size_t bytes = pixels * 4;
  std::size_t i = 0;
  for (; i + kBlock <= bytes; i += kBlock)
    for (std::size_t j = 0; j < kBlock; ++j) p[i + j] = std::uint8_t(std::uint16_t(p[i + j] * m[j] + a[j]) >> 8);
  // The tail of fewer than 64 bytes uses i & 3, which is right because every block started on a
  // pixel boundary.
  for (; i < bytes; ++i) p[i] = std::uint8_t(std::uint16_t(p[i] * mul[i & 3] + add[i & 3]) >> 8);
}

// Clips an inclusive source rectangle and its destination point against both pictures, the way
// the key copies and two-bitmap mixes share: a negative source origin is cut to 0 and the
// destination point moves by the same amount; the result is a half-open source span and the
// destination origin, both fully inside their pictures.
struct CopyArea {
  // Source origin, destination origin and the copied size, all in pixels.
  int sx, sy, dx, dy, width, height;
  bool empty() const { return width <= 0 || height <= 0; }
};

CopyArea ClipCopy(InclusiveRect r, int dx, int dy, int src_w, int src_h, int dst_w, int dst_h) {
  CopyArea a{};
  // Negative source origins are cut first and their shift moves the destination; a negative
  // destination then shifts the source. Example: left -3 with dx 10 gives left 0 and dx 13.
  if (r.left < 0) { dx -= r.left; r.left = 0; }
  if (r.top < 0) { dy -= r.top; r.top = 0; }
  if (dx < 0) { r.left -= dx; dx = 0; }
  if (dy < 0) { r.top -= dy; dy = 0; }
  // Clamped to the last source column and row, because the rectangle is inclusive.
  r.right = std::min(r.right, src_w - 1);
  r.bottom = std::min(r.bottom, src_h - 1);
  if (r.left >= src_w || r.top >= src_h || dx >= dst_w || dy >= dst_h) return a;
  a.sx = r.left;
  a.sy = r.top;
  a.dx = dx;
  a.dy = dy;
  // Example: r 0..99 on a 50-wide source gives 50 columns; with dst_w 40 and dx 10 only 30 remain.
  // An inverted rectangle gives a width of 0 or less, which empty() rejects.
  a.width = std::min(r.right - r.left + 1, dst_w - dx);
  a.height = std::min(r.bottom - r.top + 1, dst_h - dy);
  return a;
}

InclusiveRect WholeOf(const base::Surface32& s) { return {0, 0, s.width() - 1, s.height() - 1}; }

}  // namespace

// On an empty surface it returns false and leaves row0 and delta as they were.
bool InitLine(base::Surface32& bmp, std::uint8_t*& row0, std::ptrdiff_t& delta) {
  if (bmp.empty()) return false;
  row0 = reinterpret_cast<std::uint8_t*>(bmp.data());
  delta = bmp.stride();
  return true;
}

void FillLongword(std::uint32_t* dst, std::size_t count, std::uint32_t value) { std::fill_n(dst, count, value); }

// Negative sizes become 0, so an inverted RECT yields an empty surface.
base::Surface32 CreateBmp32(int width, int height) { return base::Surface32(std::max(width, 0), std::max(height, 0)); }
base::Surface32 CreateBmp32(const RECT& rect) { return CreateBmp32(rect.right - rect.left, rect.bottom - rect.top); }
base::Surface32 CreateBmp32(const SIZE& size) { return CreateBmp32(size.cx, size.cy); }
base::Surface32 CreateBmpLike(const base::Surface32& other) { return CreateBmp32(other.width(), other.height()); }

std::uint32_t GetAPixel(const base::Surface32& bmp, int x, int y) {
  // Only assert checks that the point is inside; the caller must pass one that is.
  assert(bmp.Contains(x, y));
  return Row(bmp, y)[x];
}

void SetAPixel(base::Surface32& bmp, int x, int y, std::uint32_t pixel) {
  assert(bmp.Contains(x, y));
  Row(bmp, y)[x] = pixel;
}

void FillRect32(base::Surface32& bmp, const RECT& rect, TColor color, std::uint8_t alpha) {
  const Span2D s = ClipToSize(rect, bmp.width(), bmp.height());
  if (s.empty()) return;
  const std::uint32_t pixel = PixelOf(color, alpha);
  for (int y = s.y0; y < s.y1; ++y) FillLongword(Row(bmp, y) + s.x0, std::size_t(s.width()), pixel);
}

// Top strip across the full width, left strip below it, bottom strip from the left strip's inner
// edge, right strip between top and bottom: no pixel is filled twice, and each strip is clipped on
// its own.
void FillDCBorder32(base::Surface32& bmp, const RECT& r, int left_width, int top_width, int right_width,
                    int bottom_width, TColor color) {
  FillRect32(bmp, {r.left, r.top, r.right, r.top + top_width}, color, 255);
  FillRect32(bmp, {r.left, r.top + top_width, r.left + left_width, r.bottom}, color, 255);
  FillRect32(bmp, {r.left + left_width, r.bottom - bottom_width, r.right, r.bottom}, color, 255);
  FillRect32(bmp, {r.right - right_width, r.top + top_width, r.right, r.bottom - bottom_width}, color, 255);
}

// The rectangle is inclusive. Each colour byte becomes (v * blend + c * (255 - blend)) >> 8, which
// stays at or below 65025 for AffineBytes. Example: blend 128, v 200, c 0 gives 100.
void BlendColorRect(base::Surface32& bmp, const InclusiveRect& rect, std::uint8_t blend, TColor color) {
  const int x0 = std::max(rect.left, 0), y0 = std::max(rect.top, 0);
  const int x1 = std::min(rect.right, bmp.width() - 1), y1 = std::min(rect.bottom, bmp.height() - 1);
  if (x1 < x0 || y1 < y0) return;
  const unsigned inv = 255u - blend;
  // Alpha uses mul 256 and add 0, so it passes through unchanged.
  const std::uint16_t mul[4] = {blend, blend, blend, 256};
  const std::uint16_t add[4] = {std::uint16_t(((color >> 16) & 0xFF) * inv), std::uint16_t(((color >> 8) & 0xFF) * inv),
                                std::uint16_t((color & 0xFF) * inv), 0};
  for (int y = y0; y <= y1; ++y)
    AffineBytes(reinterpret_cast<std::uint8_t*>(bmp.row(y) + x0), std::size_t(x1 - x0 + 1), mul, add);
}

void BlendRect32(base::Surface32& bmp, const RECT& rect, TColor color, std::uint8_t percent, std::uint8_t alpha) {
  const Span2D s = ClipToSize(rect, bmp.width(), bmp.height());
  if (s.empty()) return;
  const int cb = int((color >> 16) & 0xFF), cg = int((color >> 8) & 0xFF), cr = int(color & 0xFF);
  const int p = percent;
  for (int y = s.y0; y < s.y1; ++y) {
    base::Bgra* row = bmp.row(y);
    for (int x = s.x0; x < s.x1; ++x) {
      base::Bgra& px = row[x];
      // Moves each channel percent toward the colour, with integer division: b 200, colour 100 and
      // 50 percent give 150. Alpha is then overwritten outright.
      px.b = std::uint8_t(px.b - p * (px.b - cb) / 100);
      px.g = std::uint8_t(px.g - p * (px.g - cg) / 100);
      px.r = std::uint8_t(px.r - p * (px.r - cr) / 100);
      px.a = alpha;
    }
  }
}

namespace {
// Whole-window work at every show: worth the wider vectors where the processor has them.
__attribute__((target_clones("avx2", "default"))) void SetAlpha(std::uint32_t* __restrict row, std::size_t n,
                                                                   std::uint32_t a) {
  // Keeps the three colour bytes and replaces the top byte with a.
  for (std::size_t x = 0; x < n; ++x) row[x] = (row[x] & 0x00FFFFFFu) | a;
}
__attribute__((target_clones("avx2", "default"))) void SetAlphaExceptKey(std::uint32_t* __restrict row, std::size_t n,
                                                                            std::uint32_t a, std::uint32_t key) {
  // A pixel equal to key in all 32 bits, alpha included, keeps its alpha.
  for (std::size_t x = 0; x < n; ++x) row[x] = row[x] == key ? row[x] : ((row[x] & 0x00FFFFFFu) | a);
}
}  // namespace

void FillAlphaRect(base::Surface32& bmp, const RECT& rect, std::uint8_t alpha, std::uint32_t key) {
  const Span2D s = ClipToSize(rect, bmp.width(), bmp.height());
  if (s.empty()) return;
  const std::uint32_t a = std::uint32_t(alpha) << 24;
  const std::size_t n = std::size_t(s.width());
  // With no key and full-width rows, it makes one SetAlpha call over width * height pixels
  // starting at row s.y0.
  if (key == clNone && s.x0 == 0 && s.x1 == bmp.width()) {  // whole rows: one run
    SetAlpha(Row(bmp, s.y0), n * std::size_t(s.height()), a);
    return;
  }
  for (int y = s.y0; y < s.y1; ++y) {
    if (key == clNone) SetAlpha(Row(bmp, y) + s.x0, n, a);
    else SetAlphaExceptKey(Row(bmp, y) + s.x0, n, a, key);
  }
}

void UpdateAlpha(base::Surface32& bmp, bool composition) { UpdateAlpha(bmp, {0, 0, bmp.width(), bmp.height()}, composition); }

void UpdateAlpha(base::Surface32& bmp, const RECT& rect, bool composition) {
  const Span2D s = ClipToSize(rect, bmp.width(), bmp.height());
  if (s.empty()) return;
  for (int y = s.y0; y < s.y1; ++y) {
    std::uint32_t* __restrict row = Row(bmp, y);
    for (int x = s.x0; x < s.x1; ++x) {
      const std::uint32_t v = row[x];
      // kTransparentWhite pixels become all zero, alpha included.
      if (v == kTransparentWhite) {
        row[x] = 0;
        continue;
      }
      const std::uint32_t a = v >> 24, b = v & 0xFF, g = (v >> 8) & 0xFF, r = (v >> 16) & 0xFF;
      // Premultiplies with >> 8, so full alpha slightly darkens: 255 * 255 >> 8 = 254.
      std::uint32_t nb = b * a >> 8, ng = g * a >> 8, nr = r * a >> 8;
      // Without composition, pixels whose three channels all exceed 244 are capped at 244 after
      // premultiplying.
      if (!composition && r > 244 && g > 244 && b > 244) {
        nb = std::min(nb, 244u);
        ng = std::min(ng, 244u);
        nr = std::min(nr, 244u);
      }
      row[x] = nb | (ng << 8) | (nr << 16) | (a << 24);
    }
  }
}

void UpdateTransPixels(base::Surface32& bmp) {
  std::uint32_t* __restrict p = Pixels32(bmp);
  // Runs over pixel_count() words from the start of the surface, turning only kTransparentWhite
  // into 0.
  for (std::size_t i = 0, n = bmp.pixel_count(); i < n; ++i) p[i] = p[i] == kTransparentWhite ? 0 : p[i];
}

void SumBmpRect(base::Surface32& dst, const base::Surface32& src, std::uint8_t blend, InclusiveRect src_rect,
                POINT dst_point) {
  // An inverted source rectangle draws nothing.
  if (src_rect.right < src_rect.left || src_rect.bottom < src_rect.top) return;
  const CopyArea a = ClipCopy(src_rect, dst_point.x, dst_point.y, src.width(), src.height(), dst.width(), dst.height());
  if (a.empty()) return;
  // (w * (d - s) + s * 256) >> 8 == (w * d + (256 - w) * s) >> 8: no negative terms, 16-bit lanes.
  const std::uint16_t wd = blend, ws = std::uint16_t(256 - blend);
  const std::size_t bytes = std::size_t(a.width) * 4;
  for (int y = 0; y < a.height; ++y) {
    std::uint8_t* __restrict d = reinterpret_cast<std::uint8_t*>(dst.row(a.dy + y) + a.dx);
    const std::uint8_t* __restrict s = reinterpret_cast<const std::uint8_t*>(src.row(a.sy + y) + a.sx);
    // All four bytes, alpha included, are mixed. Because wd + ws = 256 the sum is at most 65280:
    // blend 0 copies the source, and blend 255 keeps 255/256 of the destination.
    for (std::size_t i = 0; i < bytes; ++i) d[i] = std::uint8_t(std::uint16_t(d[i] * wd + s[i] * ws) >> 8);
  }
}

// Here r is the half-open destination rectangle and p the source point; negative parts of either
// are cut and moved onto the other, then the size is limited by both surfaces.
void SumBmpRect32(base::Surface32& dst, RECT r, const base::Surface32& src, std::uint8_t blend, POINT p) {
  if (r.left < 0) { p.x -= r.left; r.left = 0; }
  if (r.top < 0) { p.y -= r.top; r.top = 0; }
  if (p.x < 0) { r.left -= p.x; p.x = 0; }
  if (p.y < 0) { r.top -= p.y; p.y = 0; }
  const int width = std::min({r.right - r.left, dst.width() - r.left, src.width() - p.x});
  const int height = std::min({r.bottom - r.top, dst.height() - r.top, src.height() - p.y});
  if (width <= 0 || height <= 0) return;
  for (int y = 0; y < height; ++y) {
    base::Bgra* __restrict d = dst.row(r.top + y) + r.left;
    const base::Bgra* __restrict s = src.row(p.y + y) + p.x;
    for (int x = 0; x < width; ++x) {
      // Transparent source pixels are skipped, and destination alpha is never written.
      if (s[x].a == 0) continue;
      // Source alpha scales the blend: alpha 255 and blend 128 give k 127 and inv 128.
      const unsigned k = unsigned(s[x].a) * blend >> 8, inv = 255 - k;
      d[x].b = std::uint8_t((d[x].b * inv + s[x].b * k) >> 8);
      d[x].g = std::uint8_t((d[x].g * inv + s[x].g * k) >> 8);
      d[x].r = std::uint8_t((d[x].r * inv + s[x].r * k) >> 8);
    }
  }
}

void SumBitmapsByMask(base::Surface32& result, const base::Surface32& b1, const base::Surface32& b2, std::uint16_t w,
                      const base::Surface32* mask) {
  // Mismatched or empty inputs, or a mask of another size, leave result untouched; otherwise
  // result is resized to match.
  if (b1.width() != b2.width() || b1.height() != b2.height() || b1.empty()) return;
  if (mask && (mask->width() != b1.width() || mask->height() != b1.height())) return;
  if (result.width() != b1.width() || result.height() != b1.height()) result.Resize(b1.width(), b1.height());
  const int ww = w;
  for (int y = 0; y < b1.height(); ++y) {
    std::uint8_t* __restrict out = reinterpret_cast<std::uint8_t*>(result.row(y));
    const std::uint8_t* __restrict p1 = reinterpret_cast<const std::uint8_t*>(b1.row(y));
    const std::uint8_t* __restrict p2 = reinterpret_cast<const std::uint8_t*>(b2.row(y));
    const std::size_t bytes = std::size_t(b1.width()) * 4;
    if (!mask) {
      for (std::size_t i = 0; i < bytes; ++i) {
        if ((i & 3) == 3) continue;  // alpha is not written
        // w runs from 0 (p2) to 256 (p1): (256 * d + 255) >> 8 equals d for any difference d, so w
        // 256 returns exactly p1.
        out[i] = std::uint8_t(p2[i] - ((ww * (p2[i] - p1[i]) + 255) >> 8));
      }
    } else {
      const std::uint8_t* __restrict m = reinterpret_cast<const std::uint8_t*>(mask->row(y));
      for (std::size_t i = 0; i < bytes; ++i) {
        if ((i & 3) == 3) continue;
        // The mask byte weighs each channel on its own: 0 gives p2, 255 gives almost p1.
        out[i] = std::uint8_t(((p1[i] - p2[i]) * m[i] + p2[i] * 256) >> 8);
      }
    }
  }
}

void BlendTransRectangle(base::Surface32& dst, int x, int y, const base::Surface32& src, InclusiveRect src_rect,
                         std::uint8_t blend, TColor key) {
  // The same inclusive clipping as SumBmpRect; source pixels equal to the swapped key in all 32
  // bits are skipped.
  const CopyArea a = ClipCopy(src_rect, x, y, src.width(), src.height(), dst.width(), dst.height());
  if (a.empty()) return;
  const std::uint32_t key_pixel = SwapRedBlue(key);
  const unsigned inv = 255u - blend;
  for (int j = 0; j < a.height; ++j) {
    base::Bgra* __restrict d = dst.row(a.dy + j) + a.dx;
    const base::Bgra* __restrict s = src.row(a.sy + j) + a.sx;
    const std::uint32_t* s32 = Pixels32(s);
    for (int i = 0; i < a.width; ++i) {
      if (s32[i] == key_pixel) continue;
      // blend weighs the destination: blend 0 writes (s * 255) >> 8. Destination alpha is left as
      // is.
      d[i].b = std::uint8_t((s[i].b * inv + d[i].b * blend) >> 8);
      d[i].g = std::uint8_t((s[i].g * inv + d[i].g * blend) >> 8);
      d[i].r = std::uint8_t((s[i].r * inv + d[i].r * blend) >> 8);
    }
  }
}

void BlendTransBitmap(base::Surface32& bmp, std::uint8_t blend, std::uint32_t color) {
  // For a byte, XOR with 255 equals 255 - blend.
  const unsigned inv = blend ^ 255u;
  const unsigned cr = color & 0xFF, cg = (color >> 8) & 0xFF, cb = (color >> 16) & 0xFF;
  for (int y = 0; y < bmp.height(); ++y) {
    base::Bgra* __restrict row = bmp.row(y);
    const std::uint32_t* row32 = Pixels32(row);
    for (int x = 0; x < bmp.width(); ++x) {
      // Pixels equal to this exact 32-bit value, alpha byte zero, are left alone.
      if (row32[x] == 0x00FF00FFu) continue;
      row[x].b = std::uint8_t((row[x].b * blend + cb * inv) >> 8);
      row[x].g = std::uint8_t((row[x].g * blend + cg * inv) >> 8);
      row[x].r = std::uint8_t((row[x].r * blend + cr * inv) >> 8);
    }
  }
}

void BlendBmpByMask(base::Surface32& bmp, const base::Surface32& mask, std::uint32_t color) {
  if (bmp.width() != mask.width() || bmp.height() != mask.height()) return;
  const int c[3] = {int((color >> 16) & 0xFF), int((color >> 8) & 0xFF), int(color & 0xFF)};  // B, G, R
  for (int y = 0; y < bmp.height(); ++y) {
    std::uint8_t* __restrict p = reinterpret_cast<std::uint8_t*>(bmp.row(y));
    const std::uint8_t* __restrict m = reinterpret_cast<const std::uint8_t*>(mask.row(y));
    for (int x = 0; x < bmp.width(); ++x)
      for (int k = 0; k < 3; ++k) {
        const int v = p[4 * x + k], w = m[4 * x + k];
        // The mask byte picks between the pixel and the colour: 0 gives the colour, 255 gives
        // nearly the pixel. Alpha is never written.
        p[4 * x + k] = std::uint8_t(((v - c[k]) * w + c[k] * 256) >> 8);
      }
  }
}

namespace {
// A filled rounded rectangle (left, top, right, bottom half-open) whose corners are quarter
// ellipses `corner` wide and high, in one grey on all channels.
void FillRoundRect(base::Surface32& bmp, int left, int top, int right, int bottom, int corner, std::uint8_t grey) {
  const int w = right - left, h = bottom - top;
  if (w <= 0 || h <= 0) return;
  const double rx = std::min(corner, w) / 2.0, ry = std::min(corner, h) / 2.0;
  const std::uint32_t pixel = PackBgra(grey, grey, grey, grey);
  for (int y = top; y < bottom; ++y) {
    if (y < 0 || y >= bmp.height()) continue;
    int inset = 0;
    const double cy = y + 0.5;
    double dy = 0;
    // dy runs from 0 at the inner edge of the corner band to 1 at the outer row, and the ellipse
    // then narrows that row by rx * (1 - sqrt(1 - dy²)).
    if (ry > 0 && cy < top + ry) dy = (top + ry - cy) / ry;
    else if (ry > 0 && cy > bottom - ry) dy = (cy - (bottom - ry)) / ry;
    if (dy > 0) inset = int(std::lround(rx * (1.0 - std::sqrt(std::max(0.0, 1.0 - dy * dy)))));
    // Rows outside the surface were skipped; the columns are clipped here.
    const int x0 = std::max(left + inset, 0), x1 = std::min(right - inset, bmp.width());
    if (x1 > x0) FillLongword(Row(bmp, y) + x0, std::size_t(x1 - x0), pixel);
  }
}
}  // namespace

void FadeBmp(base::Surface32& bmp, const RECT& rect, int transparency, TColor color, int fade_width, int radius) {
  const Span2D s = ClipToSize(rect, bmp.width(), bmp.height());
  if (s.empty()) return;
  const int w = s.width(), h = s.height();
  // The fade width and corner radius are capped at half the smaller side.
  const int n = std::max(0, std::min({w / 2, h / 2, fade_width}));
  const int r = std::max(0, std::min({w / 2, h / 2, radius}));
  base::Surface32 copy(w, h), mask(w, h);
  for (int y = 0; y < h; ++y) std::memcpy(copy.row(y), bmp.row(s.y0 + y) + s.x0, std::size_t(w) * 4);
  mask.Fill({255, 255, 255, 255});
  // Percent to byte: 100 gives 255.
  const int t = transparency * 255 / 100;
  const double step = double(255 - t) / double(n + 1);
  int grey = 255;
  // Nested rounded rectangles, each one pixel further in, step the mask grey from 255 at the edge
  // down to t. Example: t 127, n 2 draws 255, 212 and 170, then the core at 127; the core is
  // tinted most toward the colour.
  for (int i = 0; i <= n; ++i) {
    FillRoundRect(mask, i, i, w - i, h - i, r, std::uint8_t(std::clamp(grey, 0, 255)));
    grey = t + int(std::nearbyint(double(n - i) * step));
  }
  FillRoundRect(mask, n, n, w - n, h - n, n, std::uint8_t(std::clamp(grey, 0, 255)));
  BlendBmpByMask(copy, mask, color);
  // Works on a copy so the mask can match the clipped size; the result is written back only over
  // the clipped span.
  for (int y = 0; y < h; ++y) std::memcpy(bmp.row(s.y0 + y) + s.x0, copy.row(y), std::size_t(w) * 4);
}

void CopyTransBitmaps(base::Surface32& dst, const base::Surface32& src, int x, int y, TColor key) {
  // Copies the whole source; the key goes through SwapColor, not SwapRedBlue as in the other keyed
  // copies.
  const CopyArea a = ClipCopy(WholeOf(src), x, y, src.width(), src.height(), dst.width(), dst.height());
  if (a.empty()) return;
  const std::uint32_t key_pixel = SwapColor(key);
  for (int j = 0; j < a.height; ++j) {
    std::uint32_t* __restrict d = Row(dst, a.dy + j) + a.dx;
    const std::uint32_t* __restrict s = Row(src, a.sy + j) + a.sx;
    // Non-key pixels are written with alpha forced to 255.
    for (int i = 0; i < a.width; ++i) d[i] = s[i] == key_pixel ? d[i] : (s[i] | 0xFF000000u);
  }
}

void CopyTransRectA(base::Surface32& dst, const base::Surface32& src, int x, int y, TColor key, InclusiveRect src_rect) {
  const CopyArea a = ClipCopy(src_rect, x, y, src.width(), src.height(), dst.width(), dst.height());
  if (a.empty()) return;
  const std::uint32_t key_pixel = SwapRedBlue(key);
  for (int j = 0; j < a.height; ++j) {
    std::uint32_t* __restrict d = Row(dst, a.dy + j) + a.dx;
    const std::uint32_t* __restrict s = Row(src, a.sy + j) + a.sx;
    // Non-key pixels are copied as they are, alpha included.
    for (int i = 0; i < a.width; ++i) d[i] = s[i] == key_pixel ? d[i] : s[i];
  }
}

// rect is the destination and origin the source point; negative parts of either are moved onto the
// other before the size is limited.
void FillTransPixels32(base::Surface32& dst, const base::Surface32& src, const RECT& rect, POINT origin) {
  RECT r = rect;
  if (origin.x < 0) { r.left -= origin.x; origin.x = 0; }
  if (origin.y < 0) { r.top -= origin.y; origin.y = 0; }
  if (r.left < 0) { origin.x -= r.left; r.left = 0; }
  if (r.top < 0) { origin.y -= r.top; r.top = 0; }
  const int width = std::min({r.right - r.left, dst.width() - r.left, src.width() - origin.x});
  const int height = std::min({r.bottom - r.top, dst.height() - r.top, src.height() - origin.y});
  if (width <= 0 || height <= 0) return;
  for (int j = 0; j < height; ++j) {
    std::uint32_t* __restrict d = Row(dst, r.top + j) + r.left;
    const std::uint32_t* __restrict s = Row(src, origin.y + j) + origin.x;
    for (int i = 0; i < width; ++i) {
      const std::uint32_t v = d[i] & 0x00FFFFFFu;
      // Destination pixels whose colour bytes equal this value take the source pixel; all others
      // are written back with their alpha byte cleared.
      d[i] = v == 0x00FF00FFu ? s[i] : v;
    }
  }
}

// k is the byte within a pixel (0 blue through 3 alpha); only the overlapping top-left area is
// copied.
void CopyChannel32(base::Surface32& dst, const base::Surface32& src, int k) {
  if (k < 0 || k > 3) return;
  const int w = std::min(dst.width(), src.width()), h = std::min(dst.height(), src.height());
  for (int y = 0; y < h; ++y) {
    std::uint8_t* __restrict d = reinterpret_cast<std::uint8_t*>(dst.row(y));
    const std::uint8_t* __restrict s = reinterpret_cast<const std::uint8_t*>(src.row(y));
    for (int x = 0; x < w; ++x) d[4 * x + k] = s[4 * x + k];
  }
}

// to_8bit copies byte k into the 8-bit bitmap, otherwise the other way; only the overlapping area
// is touched.
void CopyChannel(base::Surface32& bmp32, Bitmap8& bmp8, int k, bool to_8bit) {
  if (k < 0 || k > 3) return;
  const int w = std::min(bmp32.width(), bmp8.width), h = std::min(bmp32.height(), bmp8.height);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* __restrict p = reinterpret_cast<std::uint8_t*>(bmp32.row(y));
    std::uint8_t* __restrict q = bmp8.row(y);
    if (to_8bit) {
      for (int x = 0; x < w; ++x) q[x] = p[4 * x + k];
    } else {
      for (int x = 0; x < w; ++x) p[4 * x + k] = q[x];
    }
  }
}

namespace {
std::uint8_t GreyOf(const base::Bgra& p) {
  // The weights sum to 1, so the rounded result stays within 0..255.
  return std::uint8_t(std::nearbyint(p.r * 0.299 + p.g * 0.587 + p.b * 0.114));
}
}  // namespace

void GrayScale(base::Surface32& bmp) {
  for (auto& p : bmp.pixels()) p.r = p.g = p.b = GreyOf(p);
}

void GrayScaleTrans(base::Surface32& bmp, TColor key) {
  const std::uint32_t key_pixel = SwapRedBlue(key);
  for (auto& p : bmp.pixels()) {
    std::uint32_t v;
    std::memcpy(&v, &p, 4);
    // The key is compared on all 32 bits; matching pixels keep their colour.
    if (v != key_pixel) p.r = p.g = p.b = GreyOf(p);
  }
}

void DrawColorArrow(base::Surface32& bmp, TColor color, const RECT& rect, TacSide side, int aw, int ah) {
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  const bool vertical = side == TacSide::asTop || side == TacSide::asBottom;
  const int x0 = rect.left + (w - (vertical ? aw : ah)) / 2;
  const int y0 = rect.top + (h - (vertical ? ah : aw)) / 2;
  // The whole arrow box must lie inside the surface with a pixel to spare on the right and bottom,
  // or nothing is drawn.
  if (x0 < 0 || y0 < 0 || x0 + (vertical ? aw : ah) >= bmp.width() || y0 + (vertical ? ah : aw) >= bmp.height())
    return;
  // Arrow pixels are written with alpha 0.
  const std::uint32_t pixel = PixelOf(color, 0);
  auto span = [&](int y, int from, int to) {  // columns from..to inclusive
    for (int x = from; x <= to; ++x) Row(bmp, y)[x] = pixel;
  };
  switch (side) {
    case TacSide::asTop:
      // Rows narrow by one pixel at each end as they go up, so the apex is at the top. Example: aw
      // 7, ah 4 spans 7 columns on the lowest row and 1 on the top row.
      for (int i = 0; i < ah; ++i) span(y0 + ah - 1 - i, x0 + i, x0 + aw - 1 - i);
      break;
    case TacSide::asBottom:
      for (int i = 0; i < ah; ++i) span(y0 + i, x0 + i, x0 + aw - 1 - i);
      break;
    case TacSide::asRight:
      // Runs aw + 1 rows, stopping at the surface bottom; a row whose end falls before its start
      // draws nothing.
      for (int i = 0; i <= aw && y0 + i < bmp.height(); ++i) span(y0 + i, x0, i < ah ? x0 + i : x0 + aw - 1 - i);
      break;
    case TacSide::asLeft:
      for (int i = 0; i <= aw && y0 + i < bmp.height(); ++i)
        span(y0 + i, i < ah ? x0 + ah - i : x0 + i - ah, x0 + ah - 1);
      break;
  }
}

}  // namespace paint
