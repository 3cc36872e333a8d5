/*
 * Wraps cairo for the artwork tool. CairoCanvas owns an ARGB32 image surface and its context and
 * converts it to straight-alpha pixels, while the path and fill helpers draw on any context.
 * FlattenInto turns a drawn element into master-bitmap pixels, choosing between the key colour, a
 * colour composed over a matte and, for masked elements, a grey mask row below the pictures.
 * EncodePng and SavePng go the other way, premultiplying a surface back into a cairo image to
 * write a PNG.
 */
#include "tools/skinart/art_primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/error.h"

namespace skinart {

// Throws base::Error when cairo cannot create the surface; the context is made only from a valid
// surface.
CairoCanvas::CairoCanvas(int width, int height) : width_(width), height_(height) {
  surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
    throw base::Error("cairo: cannot create a " + std::to_string(width) + " x " + std::to_string(height) + " surface");
  cr_.reset(cairo_create(surface_.get()));
}

base::Surface32 CairoCanvas::ToSurface() const {
  // Flush so pending drawing reaches the raw data before it is read.
  cairo_surface_flush(surface_.get());
  base::Surface32 out(width_, height_);
  const unsigned char* data = cairo_image_surface_get_data(surface_.get());
  const int stride = cairo_image_surface_get_stride(surface_.get());
  for (int y = 0; y < height_; ++y) {
    // Rows are stride bytes apart, which can exceed width * 4.
    const auto* src = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    base::Bgra* dst = out.row(y);
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = src[x];  // premultiplied ARGB in native order
      const int a = int(p >> 24);
      // Undoes premultiplication with rounding, capped at 255: a = 128 and a stored 64 give (64 *
      // 255 + 64) / 128 = 128, and a fully transparent pixel becomes 0 in every channel.
      auto straight = [a](int c) { return a == 0 ? 0 : std::min(255, (c * 255 + a / 2) / a); };
      // The low byte is blue, so channels go into the Bgra fields in the order b, g, r, a.
      dst[x] = {std::uint8_t(straight(int(p & 0xFF))), std::uint8_t(straight(int((p >> 8) & 0xFF))),
                std::uint8_t(straight(int((p >> 16) & 0xFF))), std::uint8_t(a)};
    }
  }
  return out;
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void FillPixels(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha) {
  SetColour(cr, c, alpha);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void BevelLine(cairo_t* cr, int x, int y, int w, int h, Rgb tl, Rgb br) {
  // Top and left stop one pixel short, so the corner pixels at the bottom-right belong to br; with
  // w = 4 the top line covers x to x+2 and the right line the full height.
  FillPixels(cr, x, y, w - 1, 1, tl);
  FillPixels(cr, x, y, 1, h - 1, tl);
  FillPixels(cr, x, y + h - 1, w, 1, br);
  FillPixels(cr, x + w - 1, y, 1, h, br);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Clamps the radius to half the shorter side so opposite arcs cannot overlap, and a negative
  // radius to 0, which leaves square corners.
  r = std::max(0.0, std::min({r, w / 2, h / 2}));
  constexpr double kPi = std::numbers::pi;
  // A new sub-path keeps the first arc from being joined to the context's current point by a line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void RoundedTopRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Only the top corners round, so the limit is h, not h / 2.
  r = std::max(0.0, std::min({r, w / 2, h}));
  constexpr double kPi = std::numbers::pi;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ChamferRectPath(cairo_t* cr, double x, double y, double w, double h, double c) {
  // Same clamp as the rounded path: the cut is at most half of either side.
  c = std::max(0.0, std::min({c, w / 2, h / 2}));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + c, y);
  cairo_line_to(cr, x + w - c, y);
  cairo_line_to(cr, x + w, y + c);
  cairo_line_to(cr, x + w, y + h - c);
  cairo_line_to(cr, x + w - c, y + h);
  cairo_line_to(cr, x + c, y + h);
  cairo_line_to(cr, x, y + h - c);
  cairo_line_to(cr, x, y + c);
  cairo_close_path(cr);
}

void ChamferTopRectPath(cairo_t* cr, double x, double y, double w, double h, double c) {
  c = std::max(0.0, std::min({c, w / 2, h}));
  cairo_new_sub_path(cr);
  cairo_move_to(cr, x + c, y);
  cairo_line_to(cr, x + w - c, y);
  cairo_line_to(cr, x + w, y + c);
  cairo_line_to(cr, x + w, y + h);
  cairo_line_to(cr, x, y + h);
  cairo_line_to(cr, x, y + c);
  cairo_close_path(cr);
}

void SetGradientSource(cairo_t* cr, const Gradient& g, double x0, double y0, double x1, double y1) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
  // Stop positions run 0..100 in the Gradient and 0..1 in cairo.
  for (const auto& stop : g.stops)
    cairo_pattern_add_color_stop_rgb(pattern, stop.position / 100.0, stop.colour.r / 255.0, stop.colour.g / 255.0,
                                     stop.colour.b / 255.0);
  cairo_set_source(cr, pattern);
  // The context holds its own reference to the pattern, so releasing this one leaves the source in
  // place.
  cairo_pattern_destroy(pattern);
}

namespace {

// The key colour of the master bitmap, marking pixels that show the parent.
constexpr base::Bgra kKeyPixel{255, 0, 255, 255};

// A visible colour must never read as the key: nudge it by one step.
base::Bgra Visible(base::Bgra c) {
  // Forces opacity and moves a pixel equal to the key colour off it by raising green to 1.
  c.a = 255;
  if (c.r == 255 && c.g == 0 && c.b == 255) c.g = 1;
  return c;
}

base::Bgra Over(base::Bgra c, Rgb matte) {
  // Composes over the matte with rounding: a = 128, fg 255 over bg 0 gives (255 * 128 + 127) / 255
  // = 128.
  auto ch = [a = int(c.a)](int fg, int bg) { return std::uint8_t((fg * a + bg * (255 - a) + 127) / 255); };
  return Visible({ch(c.b, matte.b), ch(c.g, matte.g), ch(c.r, matte.r), 255});
}

}  // namespace

void FlattenInto(base::Surface32& master, POINT at, const base::Surface32& art, const base::Surface32* shape,
                 const FlattenRule& rule) {
  // A masked element needs 2h rows: pictures, then the mask directly below.
  const int w = art.width(), h = art.height();
  const int rows = rule.masked ? 2 * h : h;
  // Throws instead of clipping when the element would reach past the master.
  if (at.x < 0 || at.y < 0 || at.x + w > master.width() || at.y + rows > master.height())
    throw base::Error("flatten: element outside the master bitmap");
  for (int y = 0; y < h; ++y) {
    const base::Bgra* src = art.row(y);
    const base::Bgra* cover = shape ? shape->row(y) : nullptr;
    base::Bgra* picture = master.row(at.y + y) + at.x;
    base::Bgra* mask = rule.masked ? master.row(at.y + h + y) + at.x : nullptr;
    for (int x = 0; x < w; ++x) {
      const base::Bgra c = src[x];
      // A frame pixel less than half inside its outline shows the parent unless the art covers it well.
      const bool outside = rule.keying == Keying::kGlyph || (rule.keying == Keying::kFrame && cover && cover[x].a < 128);
      if (rule.masked) {
        // Masked frame: weak art outside the outline (alpha under 96) becomes the key with a full
        // mask.
        if (rule.keying == Keying::kFrame && outside && c.a < 96) {
          picture[x] = kKeyPixel;
          mask[x] = {255, 255, 255, 255};
        } else if (c.a == 0) {
          // Inside a frame, white under a full mask leaves the background exactly as it was.
          picture[x] = outside ? kKeyPixel : base::Bgra{255, 255, 255, 255};
          mask[x] = {255, 255, 255, 255};
        } else {
          // Partial and opaque pixels keep their colour and store their transparency in the mask:
          // a = 200 gives 55, and a = 255 gives 0 so the picture shows fully.
          picture[x] = Visible(c);
          const std::uint8_t m = std::uint8_t(255 - c.a);
          mask[x] = {m, m, m, 255};
        }
      } else if (rule.keying != Keying::kOpaque && outside && c.a < 128) {
        // Unmasked: outside pixels under half alpha become the key unless keying is kOpaque.
        picture[x] = kKeyPixel;
      } else {
        // Everything else is composed over the matte and made opaque, so partial alpha is lost
        // here.
        picture[x] = Over(c, rule.matte);
      }
    }
  }
}

std::vector<std::uint8_t> EncodePng(const base::Surface32& surface) {
  // The PNG is RGB24 only when every pixel is fully opaque, an empty surface included; any other
  // surface is written as ARGB32.
  bool opaque = true;
  for (const base::Bgra& p : surface.pixels()) opaque = opaque && p.a == 255;
  const int w = surface.width(), h = surface.height();
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> image(
      cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h), cairo_surface_destroy);
  if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS) throw base::Error("cairo: cannot encode a picture");
  // Flush before writing the raw data and mark it dirty afterwards so cairo sees the new pixels.
  cairo_surface_flush(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  for (int y = 0; y < h; ++y) {
    auto* dst = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    const base::Bgra* src = surface.row(y);
    for (int x = 0; x < w; ++x) {
      const base::Bgra p = src[x];
      // Premultiplies with rounding: a = 128 and c = 255 give (32640 + 127) / 255 = 128.
      auto pre = [a = int(p.a)](int c) { return std::uint32_t((c * a + 127) / 255); };
      dst[x] = (std::uint32_t(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
    }
  }
  cairo_surface_mark_dirty(image.get());
  std::vector<std::uint8_t> bytes;
  // Each chunk cairo produces is appended to the vector passed as the closure.
  const auto append = [](void* closure, const unsigned char* chunk, unsigned int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), chunk, chunk + length);
    return CAIRO_STATUS_SUCCESS;
  };
  if (cairo_surface_write_to_png_stream(image.get(), append, &bytes) != CAIRO_STATUS_SUCCESS)
    throw base::Error("cairo: cannot encode a picture");
  return bytes;
}

void SavePng(const base::Surface32& surface, const std::string& path, int zoom) {
  // A zoom below 1 is treated as 1.
  zoom = std::max(1, zoom);
  CairoCanvas canvas(surface.width() * zoom, surface.height() * zoom);
  cairo_surface_t* target = cairo_get_target(canvas.cr());
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  for (int y = 0; y < canvas.height(); ++y) {
    auto* dst = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
    // Nearest-neighbour enlargement: output row y reads source row y / zoom, so with zoom 3 rows 0
    // to 2 all repeat source row 0.
    const base::Bgra* src = surface.row(y / zoom);
    for (int x = 0; x < canvas.width(); ++x) {
      const base::Bgra p = src[x / zoom];
      auto pre = [a = int(p.a)](int c) { return std::uint32_t((c * a + 127) / 255); };
      dst[x] = (std::uint32_t(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
    }
  }
  cairo_surface_mark_dirty(target);
  // Throws base::Error naming the path when the file cannot be written.
  if (cairo_surface_write_to_png(target, path.c_str()) != CAIRO_STATUS_SUCCESS)
    throw base::Error("cannot write " + path);
}

}  // namespace skinart
