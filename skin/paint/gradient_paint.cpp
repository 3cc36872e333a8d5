// Painting of parsed gradients. Vertical segments fill rows from single-precision accumulators
// (the step computed in double); horizontal ones compute one row and copy it. The segment ends
// stay inside the rectangle: the last row and column painted are Bottom - 1 and Right - 1.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "skin/paint/bitmap_ops.h"
#include "skin/paint/gradient.h"
#include "skin/paint/pixel.h"

namespace paint {
namespace {

std::uint32_t* Row32(base::Surface32& s, int y) { return Pixels32(s.row(y)); }

// Red, green and blue accumulators walking from colour A toward colour B.
struct Accumulator {
  float r, g, b;
  double dr = 0, dg = 0, db = 0;
  Accumulator(std::uint32_t a, std::uint32_t bcol, int steps)
      : r(float(a & 0xFF)), g(float((a >> 8) & 0xFF)), b(float((a >> 16) & 0xFF)) {
    if (steps > 0) {
      dr = (double(bcol & 0xFF) - double(a & 0xFF)) / steps;
      dg = (double((bcol >> 8) & 0xFF) - double((a >> 8) & 0xFF)) / steps;
      db = (double((bcol >> 16) & 0xFF) - double((a >> 16) & 0xFF)) / steps;
    }
  }
  static std::uint8_t Round(float v) { return std::uint8_t(int(std::nearbyint(v)) & 0xFF); }
  std::uint32_t Pixel() const { return PackBgra(Round(b), Round(g), Round(r), 255); }
  void Step() {
    r = float(double(r) + dr);
    g = float(double(g) + dg);
    b = float(double(b) + db);
  }
};

// The colour of a point as an opaque pixel.
std::uint32_t PixelOfPoint(const TsGradPoint& p) { return (SwapRedBlue(p.Color) & 0x00FFFFFFu) | 0xFF000000u; }

struct Clip {
  int left, top, right, bottom;  // half-open, inside the picture
};

bool ClipRect(const base::Surface32& bmp, const RECT& rect, Clip& c) {
  if (rect.right <= rect.left || rect.bottom <= rect.top || bmp.empty()) return false;
  c = {std::max<int>(rect.left, 0), std::max<int>(rect.top, 0), std::min<int>(rect.right, bmp.width()),
       std::min<int>(rect.bottom, bmp.height())};
  return c.right > c.left && c.bottom > c.top;
}

constexpr int kSmoothSegment = 16;

// The colour at `t` (0..1) of a smooth linear gradient from a to b (colour values), opaque.
std::uint32_t SmoothPixel(std::uint32_t a, std::uint32_t b, double t) {
  const auto ch = [&](int shift) {
    const double va = (a >> shift) & 0xFF, vb = (b >> shift) & 0xFF;
    return std::uint8_t(std::clamp(int(std::nearbyint(va + (vb - va) * t)), 0, 255));
  };
  return PackBgra(ch(16), ch(8), ch(0), 255);
}

// A smooth segment is laid from one row (or column) before its start to one before its end,
// with that first row left out: the painted rows start one step into the gradient.
template <class Paint>
void SmoothSegment(int start, int end, std::uint32_t a, std::uint32_t b, Paint paint) {
  const int n = end - start + 1;
  for (int i = start; i < end; ++i) paint(i, SmoothPixel(a, b, (i - (start - 1) + 0.5) / n));
}

// Calls paint_row(y, pixel) for every row of every vertical segment, in order. With `smooth`,
// segments whose points carry mode bit 4 are smooth linear gradients.
template <class PaintRow>
void ForEachVerticalRow(const Clip& c, int height, int offset, const TsGradArray& data, PaintRow paint_row,
                        bool smooth = false) {
  int y = c.top + offset;
  const int n = int(data.size());
  for (int k = 1; k < n; ++k) {
    const int start = y;
    y = start + (int(data[std::size_t(k)].Percent) - int(data[std::size_t(k) - 1].Percent)) * height / 100;
    const bool last = k == n - 1;
    y = last ? c.bottom - 1 : std::min(y, c.bottom - 1);
    if (y - start <= 0) continue;
    const TsGradPoint& a = data[std::size_t(k) - 1];
    const TsGradPoint& b = data[std::size_t(k)];
    if (smooth && ((a.Mode | b.Mode) & kSmoothSegment)) {
      // The last one reaches the rectangle's bottom edge, as a horizontal one its right edge.
      SmoothSegment(start, last ? c.bottom : y, a.Color, b.Color, [&](int row, std::uint32_t pixel) {
        if (row >= c.top) paint_row(row, pixel);
      });
      continue;
    }
    Accumulator acc(a.Color, b.Color, y - start);
    const bool flat = a.Color == b.Color;
    for (int row = start; row <= y; ++row) {
      if (row >= c.top) paint_row(row, flat ? PixelOfPoint(a) : acc.Pixel());
      acc.Step();
    }
  }
}

// Computes the horizontal gradient into row `c.top`, columns c.left .. c.right - 1.
void HorizontalRow(base::Surface32& bmp, const Clip& c, int width, const TsGradArray& data, bool smooth = false) {
  std::uint32_t* row = Row32(bmp, c.top);
  int x = c.left;
  const int n = int(data.size());
  for (int k = 1; k < n; ++k) {
    const int start = x;
    x = int(std::nearbyint(start + (int(data[std::size_t(k)].Percent) - int(data[std::size_t(k) - 1].Percent)) *
                                       (width / 100.0)));
    const bool last = k == n - 1;
    const TsGradPoint& pa = data[std::size_t(k) - 1];
    const TsGradPoint& pb = data[std::size_t(k)];
    if (smooth && ((pa.Mode | pb.Mode) & kSmoothSegment)) {
      // The smooth segment ends at the rectangle's edge rather than on its last column.
      x = last ? c.right : std::min(x, c.right);
      if (x - start > 0)
        SmoothSegment(start, x, pa.Color, pb.Color, [&](int col, std::uint32_t pixel) {
          if (col >= c.left) row[col] = pixel;
        });
      continue;
    }
    x = last ? c.right - 1 : std::min(x, c.right - 1);
    const int steps = x - start;
    if (steps <= 0) continue;
    Accumulator acc(data[std::size_t(k) - 1].Color, data[std::size_t(k)].Color, steps);
    for (int col = start; col <= x; ++col) {
      // Positions out of order (the letter layout allows them) can start a segment left of
      // the rectangle.
      if (col >= c.left) row[col] = acc.Pixel();
      acc.Step();
    }
  }
}

// Gouraud shading of one triangle, pixel centres inside (edges included).
void FillTriangle(base::Surface32& bmp, const Clip& c, const double (&px)[3], const double (&py)[3],
                  const std::uint32_t (&col)[3]) {
  const double area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
  if (area == 0) return;
  const int y0 = std::max(c.top, int(std::floor(std::min({py[0], py[1], py[2]}))));
  const int y1 = std::min(c.bottom - 1, int(std::ceil(std::max({py[0], py[1], py[2]}))));
  const int x0 = std::max(c.left, int(std::floor(std::min({px[0], px[1], px[2]}))));
  const int x1 = std::min(c.right - 1, int(std::ceil(std::max({px[0], px[1], px[2]}))));
  constexpr double kEdge = -1e-9;
  for (int y = y0; y <= y1; ++y) {
    std::uint32_t* row = Row32(bmp, y);
    for (int x = x0; x <= x1; ++x) {
      const double cx = x + 0.5, cy = y + 0.5;
      const double w0 = ((px[1] - cx) * (py[2] - cy) - (px[2] - cx) * (py[1] - cy)) / area;
      const double w1 = ((px[2] - cx) * (py[0] - cy) - (px[0] - cx) * (py[2] - cy)) / area;
      const double w2 = 1 - w0 - w1;
      if (w0 < kEdge || w1 < kEdge || w2 < kEdge) continue;
      auto channel = [&](int shift) {
        const double v = w0 * ((col[0] >> shift) & 0xFF) + w1 * ((col[1] >> shift) & 0xFF) + w2 * ((col[2] >> shift) & 0xFF);
        return std::uint8_t(std::clamp(int(std::nearbyint(v)), 0, 255));
      };
      row[x] = PackBgra(channel(0), channel(8), channel(16), 255);
    }
  }
}

void PaintFourCorner(base::Surface32& bmp, const Clip& c, const RECT& rect, const TsGradArray& data) {
  if (data.size() < 5) return;
  const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
  const double mx = rect.left + (rect.right - rect.left) / 2, my = rect.top + (rect.bottom - rect.top) / 2;
  const double vx[5] = {l, mx, r, r, l}, vy[5] = {t, my, t, b, b};
  std::uint32_t vc[5];
  for (int i = 0; i < 5; ++i) vc[i] = PixelOfPoint(data[std::size_t(i)]);
  static constexpr int kTriangles[4][3] = {{0, 1, 2}, {1, 2, 3}, {0, 1, 4}, {4, 1, 3}};
  for (const auto& tri : kTriangles) {
    const double px[3] = {vx[tri[0]], vx[tri[1]], vx[tri[2]]}, py[3] = {vy[tri[0]], vy[tri[1]], vy[tri[2]]};
    const std::uint32_t col[3] = {vc[tri[0]], vc[tri[1]], vc[tri[2]]};
    FillTriangle(bmp, c, px, py, col);
  }
}

}  // namespace

void PaintGrad(base::Surface32& bmp, const RECT& rect, const TsGradArray& data, int offset_v, int) {
  Clip c;
  if (data.empty() || !ClipRect(bmp, rect, c)) return;
  const std::size_t width = std::size_t(c.right - c.left);
  switch (data[0].Mode & 3) {
    case 0:
      ForEachVerticalRow(
          c, (c.bottom - c.top) + offset_v, offset_v, data,
          [&](int y, std::uint32_t pixel) { FillLongword(Row32(bmp, y) + c.left, width, pixel); }, true);
      break;
    case 1: {
      HorizontalRow(bmp, c, c.right - c.left, data, true);
      for (int y = c.top + 1; y < c.bottom; ++y)
        std::memcpy(Row32(bmp, y) + c.left, Row32(bmp, c.top) + c.left, width * 4);
      break;
    }
    case 2: PaintFourCorner(bmp, c, {c.left, c.top, c.right, c.bottom}, data); break;
    default: break;
  }
}

namespace {

// The texture tile, cut to lie inside the texture picture.
struct Tile {
  int left, top, width, height;
};

bool TileOf(const base::Surface32& texture, const RECT& r, Tile& tile) {
  RECT t = r;
  if (t.right <= t.left || t.bottom <= t.top) t = {0, 0, texture.width(), texture.height()};
  t.left = std::max<LONG>(t.left, 0);
  t.top = std::max<LONG>(t.top, 0);
  t.right = std::min<LONG>(t.right, texture.width());
  t.bottom = std::min<LONG>(t.bottom, texture.height());
  tile = {int(t.left), int(t.top), int(t.right - t.left), int(t.bottom - t.top)};
  return tile.width > 0 && tile.height > 0;  // an empty tile would mean x mod 0
}

// Row y of the destination from `gradient` pixels mixed with the tile row for y.
void MixRow(std::uint32_t* __restrict out, const std::uint32_t* gradient, int x0, int x1, int y,
            const base::Surface32& texture, const Tile& tile, std::uint8_t w, std::uint8_t alpha) {
  const std::uint8_t* trow = reinterpret_cast<const std::uint8_t*>(texture.row(tile.top + y % tile.height));
  const unsigned gw = 256u - w;
  int tx = x0 % tile.width;
  for (int x = x0; x < x1; ++x) {
    const std::uint8_t* t = trow + 4 * (tile.left + tx);
    const std::uint32_t g = gradient[x];
    // (w * (texture - gradient) + gradient * 256) >> 8 without negative terms.
    const unsigned b = (w * t[0] + gw * (g & 0xFF)) >> 8;
    const unsigned gg = (w * t[1] + gw * ((g >> 8) & 0xFF)) >> 8;
    const unsigned r = (w * t[2] + gw * ((g >> 16) & 0xFF)) >> 8;
    out[x] = b | (gg << 8) | (r << 16) | (std::uint32_t(alpha) << 24);
    if (++tx == tile.width) tx = 0;
  }
}

}  // namespace

void PaintGradTxt(base::Surface32& bmp, const RECT& rect, const TsGradArray& data, std::uint8_t alpha,
                  std::uint8_t texture_weight, const RECT& texture_rect, const base::Surface32& texture) {
  Clip c;
  Tile tile;
  if (data.empty() || !ClipRect(bmp, rect, c) || !TileOf(texture, texture_rect, tile)) return;
  const std::size_t width = std::size_t(c.right - c.left);
  switch (data[0].Mode & 3) {
    case 0: {
      std::vector<std::uint32_t> line(std::size_t(c.right));
      ForEachVerticalRow(c, c.bottom - c.top, 0, data, [&](int y, std::uint32_t pixel) {
        std::fill(line.begin() + c.left, line.end(), pixel);
        MixRow(Row32(bmp, y), line.data(), c.left, c.right, y, texture, tile, texture_weight, alpha);
      });
      break;
    }
    case 1: {
      HorizontalRow(bmp, c, c.right - c.left, data);
      const std::vector<std::uint32_t> gradient(Row32(bmp, c.top), Row32(bmp, c.top) + c.right);
      // One period of the texture is mixed, then copied down band after band of the tile height,
      // so the texture stays continuous across bands.
      const int band = std::min(tile.height, c.bottom - c.top);
      for (int y = c.top + 1; y < c.top + band; ++y)
        MixRow(Row32(bmp, y), gradient.data(), c.left, c.right, y, texture, tile, texture_weight, alpha);
      // Row Top holds the gradient row itself: it is mixed with its texture row but keeps the
      // alpha it has.
      std::uint32_t* top = Row32(bmp, c.top);
      MixRow(top, gradient.data(), c.left, c.right, c.top, texture, tile, texture_weight, 0);
      for (int x = c.left; x < c.right; ++x) top[x] = (top[x] & 0x00FFFFFFu) | (gradient[std::size_t(x)] & 0xFF000000u);
      for (int y = c.top + band; y < c.bottom; ++y)
        std::memcpy(Row32(bmp, y) + c.left, Row32(bmp, y - band) + c.left, width * 4);
      break;
    }
    default: break;
  }
}

}  // namespace paint
