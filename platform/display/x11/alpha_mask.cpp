/*
 * Computes the visible rectangles of a layered picture row by row. Each row is reduced to runs of
 * pixels with nonzero effective alpha. A row whose runs equal the previous row's extends that
 * band's rectangles downward instead of adding new ones.
 */
#include "platform/display/x11/alpha_mask.h"

#include <cstddef>

#include "platform/display/x11/pixel_rows.h"

namespace display::x11 {
namespace {

// Spans [left, right) of visible pixels in one row.
void RowSpans(const base::Bgra* row, int width, unsigned opacity, std::vector<std::pair<int, int>>& spans) {
  spans.clear();
  int x = 0;
  while (x < width) {
    while (x < width && EffectiveAlpha(row[x].a, opacity, true) == 0) ++x;
    const int start = x;
    while (x < width && EffectiveAlpha(row[x].a, opacity, true) != 0) ++x;
    if (x > start) spans.emplace_back(start, x);
  }
}

}  // namespace

std::vector<RECT> VisibleBands(const base::Surface32& picture, unsigned opacity, bool per_pixel_alpha) {
  std::vector<RECT> bands;
  // An empty picture or zero opacity shows nothing; without per-pixel alpha the whole picture
  // counts.
  if (picture.empty() || opacity == 0) return bands;
  if (!per_pixel_alpha) {
    bands.push_back(RECT{0, 0, picture.width(), picture.height()});
    return bands;
  }
  std::vector<std::pair<int, int>> previous, current;
  std::size_t band_start = 0;  // first rectangle of the band that `previous` describes
  for (int y = 0; y < picture.height(); ++y) {
    RowSpans(picture.row(y), picture.width(), opacity, current);
    // Rows 0 and 1 both with span [2,5) give one RECT {2,0,5,2}.
    if (y > 0 && current == previous) {
      for (std::size_t i = band_start; i < bands.size(); ++i) bands[i].bottom = y + 1;
      continue;
    }
    band_start = bands.size();
    for (const auto& [left, right] : current) bands.push_back(RECT{left, y, right, y + 1});
    // previous keeps the last distinct row; RowSpans clears current before refilling it.
    std::swap(previous, current);
  }
  return bands;
}

}  // namespace display::x11
