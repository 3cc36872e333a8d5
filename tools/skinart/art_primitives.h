#pragma once
// Cairo helpers of the skin artwork: an owned drawing canvas, paths, fills and the conversion of
// a drawn element into master-bitmap pixels (key colour and grey mask).
#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/surface.h"
#include "platform/base/win32_types.h"
#include "tools/skinart/colour.h"
#include "tools/skinart/skin_source.h"

namespace skinart {

// An ARGB32 cairo image surface with its context; transparent when created.
class CairoCanvas {
 public:
  CairoCanvas(int width, int height);
  cairo_t* cr() const { return cr_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixels with straight (not premultiplied) alpha.
  base::Surface32 ToSurface() const;

 private:
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct ContextFree {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
  };
  int width_;
  int height_;
  std::unique_ptr<cairo_surface_t, SurfaceFree> surface_;
  std::unique_ptr<cairo_t, ContextFree> cr_;
};

void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Fills whole pixels (x, y, w, h) with c.
void FillPixels(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1.0);
// A one-pixel frame along the inside of (x, y, w, h): top and left in `tl`, bottom and right in
// `br` (the classic bevel line).
void BevelLine(cairo_t* cr, int x, int y, int w, int h, Rgb tl, Rgb br);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// A rectangle with rounded top corners and a square bottom.
void RoundedTopRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// The same outlines with the corners cut at 45 degrees instead of rounded.
void ChamferRectPath(cairo_t* cr, double x, double y, double w, double h, double cut);
void ChamferTopRectPath(cairo_t* cr, double x, double y, double w, double h, double cut);
// Sets a linear gradient source running from (x0, y0) to (x1, y1).
void SetGradientSource(cairo_t* cr, const Gradient& g, double x0, double y0, double x1, double y1);

// How a drawn element becomes master pixels.
enum class Keying {
  kGlyph,   // fully transparent pixels become the key colour
  kFrame,   // transparent pixels outside the element's shape become the key colour
  kOpaque,  // everything is composed over the matte colour (textures)
};

struct FlattenRule {
  Keying keying = Keying::kGlyph;
  bool masked = false;  // a grey mask row below the pictures (MaskType 1)
  Rgb matte;            // background for unmasked partial pixels
};

// Writes `art` (straight alpha) into `master` at `at`; `shape` (alpha = coverage of the
// element's outline) decides inside and outside for frames. A masked element takes twice the
// art's height: pictures, then the grey mask (255 = picture invisible).
void FlattenInto(base::Surface32& master, POINT at, const base::Surface32& art, const base::Surface32* shape,
                 const FlattenRule& rule);

// A surface as the bytes of a PNG file (opaque RGB when every pixel is opaque).
std::vector<std::uint8_t> EncodePng(const base::Surface32& surface);

// Writes a surface as a PNG, each pixel enlarged to `zoom` x `zoom` (for looking at artwork).
void SavePng(const base::Surface32& surface, const std::string& path, int zoom = 1);

}  // namespace skinart
