/*
 * Hands out shelf rectangles for blocks in the order they are requested, keeping the cursor and
 * current shelf between calls.
 */
#include "tools/skinart/atlas.h"

#include <algorithm>

#include "platform/base/error.h"

namespace skinart {

RECT Atlas::Place(int width, int height) {
  // Rejects any block too wide for even an empty shelf with a gap on each side.
  if (width <= 0 || height <= 0 || width + 2 * gap_ > row_width_)
    throw base::Error("atlas: a block of " + std::to_string(width) + " x " + std::to_string(height) +
                      " does not fit a row of " + std::to_string(row_width_));
  // Example: with row 100, gap 2 and cursor 60, a 40-wide block needs 102, so a new shelf opens.
  if (cursor_x_ + width + gap_ > row_width_) {
    shelf_top_ += shelf_height_ + gap_;
    shelf_height_ = 0;
    cursor_x_ = gap_;
  }
  const RECT r{cursor_x_, shelf_top_, cursor_x_ + width, shelf_top_ + height};
  cursor_x_ += width + gap_;
  shelf_height_ = std::max(shelf_height_, height);
  return r;
}

}  // namespace skinart
