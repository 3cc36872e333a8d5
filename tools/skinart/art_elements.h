#pragma once
// The images of a skin: every frame, glyph and texture the options text refers to, drawn with
// cairo from the skin's palette and style. One shared set of drawing routines serves all skins;
// a skin chooses among their variants through its [STYLE] values.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/skinart/art_primitives.h"
#include "tools/skinart/image_value.h"
#include "tools/skinart/skin_source.h"

namespace skinart {

struct ElementArt {
  std::string name;  // referred to as ${img:NAME} in the options template
  ImageValue layout;  // everything but the rectangle, which the builder assigns
  int cell_width = 0;
  int cell_height = 0;
  FlattenRule flatten;
  bool antialias = true;
  // Draws state image `state` with the cell's top-left corner at the origin. `shape` receives
  // the element's outline (frames only; what lies outside it becomes transparent).
  std::function<void(cairo_t* art, cairo_t* shape, int state)> draw;
};

// The elements of one skin, in a fixed order. The returned drawers refer to `source`.
std::vector<ElementArt> DefineElements(const SkinSource& source);

}  // namespace skinart
