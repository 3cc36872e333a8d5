/*
 * Draws frames and border bands into 32-bit surfaces. Every write goes through PutPixel or
 * CopyArea, which drop or cut whatever lies outside the pictures. BitBltBorder copies four bands
 * with CopyArea. DrawRectangleOnDC draws shrinking frames with the line helpers and hands the
 * reduced rectangle back. FocusRect walks the frame edge once, alternating two colours.
 */
#include "skin/paint/frame_lines.h"

#include <algorithm>
#include <cstring>

namespace paint {
namespace {

void CopyArea(base::Surface32& dst, int x, int y, int w, int h, const base::Surface32& src, int sx, int sy) {
  // Cut the area so that both the source and the destination stay inside their pictures.
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  // The second pair of cuts moves the destination by as much as the source is cut, e.g. sx = -2
  // gives x + 2 and two columns fewer.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  w = std::min({w, dst.width() - x, src.width() - sx});
  h = std::min({h, dst.height() - y, src.height() - sy});
  if (w <= 0 || h <= 0) return;
  // Four bytes per pixel, row by row.
  for (int j = 0; j < h; ++j) std::memcpy(dst.row(y + j) + x, src.row(sy + j) + sx, std::size_t(w) * 4);
}

void PutPixel(base::Surface32& bmp, int x, int y, std::uint32_t pixel) {
  // Pixels outside the picture are silently dropped.
  if (bmp.Contains(x, y)) Pixels32(bmp.row(y))[x] = pixel;
}

void HLine(base::Surface32& bmp, int x0, int x1, int y, std::uint32_t pixel) {  // x0..x1 inclusive
  // Only x is clamped to the picture; PutPixel rejects a row outside it.
  for (int x = std::max(x0, 0); x <= std::min(x1, bmp.width() - 1); ++x) PutPixel(bmp, x, y, pixel);
}
void VLine(base::Surface32& bmp, int x, int y0, int y1, std::uint32_t pixel) {
  for (int y = std::max(y0, 0); y <= std::min(y1, bmp.height() - 1); ++y) PutPixel(bmp, x, y, pixel);
}

}  // namespace

void BitBltBorder(base::Surface32& dst, int x, int y, int width, int height, const base::Surface32& src, int src_x,
                  int src_y, int border) {
  if (border <= 0 || width <= 0 || height <= 0) return;
  // The top band ends at the right edge, so it covers the top-right corner, while the right band
  // starts below it; the left band covers both left corners.
  CopyArea(dst, x, y, border, height, src, src_x, src_y);
  CopyArea(dst, x + border, y, width - border, border, src, src_x + border, src_y);
  CopyArea(dst, x + width - border, y + border, border, height - border, src, src_x + width - border, src_y + border);
  CopyArea(dst, x + border, y + height - border, width - border, border, src, src_x + border, src_y + height - border);
}

void DrawRectangleOnDC(base::Surface32& bmp, RECT& rect, TColor top_left, TColor bottom_right, int& count) {
  const std::uint32_t light = PixelOf(top_left, 255), dark = PixelOf(bottom_right, 255);
  for (; count > 0; --count) {
    if (rect.right - rect.left <= 0 || rect.bottom - rect.top <= 0) {
      // Once the rectangle is empty, the frames still owed shrink it at once, e.g. width 4 and
      // count 5 draw two frames and then shrink by the remaining 3.
      rect = {rect.left + count, rect.top + count, rect.right - count, rect.bottom - count};
      count = 0;
      break;
    }
    HLine(bmp, rect.left, rect.right - 1, rect.top, light);
    VLine(bmp, rect.left, rect.top, rect.bottom - 1, light);
    // The dark edges are drawn after the light ones, so the top-right and bottom-left corner
    // pixels end up dark.
    HLine(bmp, rect.left, rect.right - 1, rect.bottom - 1, dark);
    VLine(bmp, rect.right - 1, rect.top, rect.bottom - 1, dark);
    rect = {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  }
}

void FocusRect(base::Surface32& bmp, const RECT& rect, TColor color1, TColor color2) {
  if (rect.right <= rect.left || rect.bottom <= rect.top) return;
  const bool draw1 = color1 != clNone, draw2 = color2 != clNone;
  const std::uint32_t p1 = PixelOf(color1, 255), p2 = PixelOf(color2, 255);
  // Walk the frame's edge pixels clockwise; odd steps take colour 2, the ones before colour 1.
  auto put = [&](int x, int y, int step) {
    // Even steps take colour 1, so the first pixel, at the top-left corner, is colour 1.
    if (step % 2 == 1) {
      if (draw2) PutPixel(bmp, x, y, p2);
    } else if (draw1) {
      PutPixel(bmp, x, y, p1);
    }
  };
  int step = 0;
  const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
  for (int x = l; x <= r; ++x) put(x, t, step++);
  // Each edge starts one pixel past the previous edge's last pixel, so no corner is walked twice;
  // a 3 by 3 frame takes steps 0 to 7 over its 8 edge pixels.
  for (int y = t + 1; y <= b; ++y) put(r, y, step++);
  // A single-row or single-column rectangle skips the return edges, which would repeat pixels
  // already walked.
  if (b > t)
    for (int x = r - 1; x >= l; --x) put(x, b, step++);
  if (r > l)
    for (int y = b - 1; y > t; --y) put(l, y, step++);
}

}  // namespace paint
