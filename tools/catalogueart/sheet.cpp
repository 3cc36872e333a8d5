// The review sheet: every picture of the set as the program will decode it.
#include <memory>
#include <string>

#include "platform/codecs/jpeg_decoder.h"
#include "skin/paint/picture_decoders.h"
#include "tools/catalogueart/art_style.h"
#include "tools/catalogueart/artwork_set.h"
#include "tools/skinart/art_primitives.h"

namespace catalogueart {
namespace {

// The banner row, the half-size background and two rows of type icons fit within this sheet inside
// the 20 px margin.
constexpr int kSheetWidth = 1320, kSheetHeight = 1060;
constexpr int kMargin = 20;

// Paints a straight-alpha surface at (x, y), scaled by `scale`.
void PaintSurface(cairo_t* cr, const base::Surface32& picture, double x, double y, double scale) {
  // The image surface is owned by the unique_ptr with cairo_surface_destroy as its deleter, so it
  // is freed on every path out of the function.
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> image(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width(), picture.height()), cairo_surface_destroy);
  // Cairo requires a flush before its pixel data is written directly and mark_dirty afterwards, so
  // that it rereads the changed pixels.
  cairo_surface_flush(image.get());
  unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  for (int row = 0; row < picture.height(); ++row) {
    auto* dst = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(row) * stride);
    const base::Bgra* src = picture.row(row);
    for (int col = 0; col < picture.width(); ++col) {
      const base::Bgra p = src[col];
      // Cairo's ARGB32 format stores premultiplied colour, so each straight channel is scaled by
      // alpha with rounding; for example, r = 200 and a = 128 give (25600 + 127) / 255 = 100.
      auto pre = [a = int(p.a)](int c) { return std::uint32_t((c * a + 127) / 255); };
      // Alpha goes in the top byte and blue in the lowest, packed as one native 32-bit word, which
      // is cairo's ARGB32 layout.
      dst[col] = (std::uint32_t(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
    }
  }
  cairo_surface_mark_dirty(image.get());
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, image.get(), 0, 0);
  // The GOOD filter smooths the picture when it is drawn scaled, as with the half-size background
  // and small icons.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, double x, double y, double size, bool centred) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Centring shifts the start left by half the advance width measured in the same font and size.
  cairo_move_to(cr, centred ? x - extents.x_advance / 2 : x, y);
  SetRgb(cr, kInk);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

base::Surface32 DrawSheet(const ArtworkSet& set) {
  skinart::CairoCanvas canvas(kSheetWidth, kSheetHeight);
  cairo_t* cr = canvas.cr();
  skinart::FillPixels(cr, 0, 0, kSheetWidth, kSheetHeight, Rgb{226, 222, 214});
  double y = kMargin;
  PaintSurface(cr, codecs::DecodeJpeg(set.banner_jpeg), kMargin, y, 1.0);
  // The banner is 100 px tall, followed by a 12 px gap.
  y += 100 + 12;
  // At scale 0.5 the background covers 640 × 450 px, which is where the 640 and 450 offsets below
  // come from.
  PaintSurface(cr, codecs::DecodeJpeg(set.background_jpeg), kMargin, y, 0.5);
  Label(cr, "banner.jpg 1280 x 100, background.jpg 1280 x 900 (shown at half size)", kMargin, y + 450 + 18, 13, false);
  // The application icon in every size, right of the background.
  double x = kMargin + 640 + 24;
  double icon_y = y;
  for (std::size_t i = 0; i < set.app_icon_png.size(); ++i) {
    const int size = artwork::kAppIconSizes[i];
    // The 256 px icon is placed on its own to the right, while the smaller sizes stack in a column
    // with 10 px gaps.
    if (size == 256) {
      PaintSurface(cr, paint::DecodePng(set.app_icon_png[i]), kMargin + 640 + 24 + 200, y + 150, 1.0);
      continue;
    }
    PaintSurface(cr, paint::DecodePng(set.app_icon_png[i]), x, icon_y, 1.0);
    Label(cr, std::to_string(size) + " px", x + size + 8, icon_y + size / 2.0 + 4, 12, false);
    icon_y += size + 10;
  }
  Label(cr, "application icon 16 ... 256 px", kMargin + 640 + 24 + 200, y + 150 + 256 + 18, 13, false);
  // The type icons on two grounds: the paper of the sheet and the card's grey.
  y += 450 + 34;
  // Seven equal columns across the sheet inside the margins, each (1320 − 40) / 7 ≈ 182.9 px wide.
  const double cell = (kSheetWidth - 2.0 * kMargin) / 7;
  for (int i = 0; i < artwork::kTypeIconCount; ++i) {
    const double cx = kMargin + cell * (i % 7) + cell / 2, top = y + (i / 7) * 200.0;
    // Odd and even icons get alternating light and dark grounds, so each icon is seen against
    // both.
    skinart::FillPixels(cr, cx - cell / 2 + 6, top, cell - 12, 186, i % 2 ? Rgb{240, 238, 232} : Rgb{212, 208, 200});
    // 45.5 is half of the 91 px icon, centring it in its cell; 22.75 does the same for the
    // half-size copy below.
    PaintSurface(cr, paint::DecodePng(set.type_icon_png[std::size_t(i)]), cx - 45.5, top + 10, 1.0);
    PaintSurface(cr, paint::DecodePng(set.type_icon_png[std::size_t(i)]), cx - 22.75, top + 108, 0.5);
    Label(cr, std::to_string(i) + "  " + std::string(artwork::TypeIconName(i)), cx, top + 176, 14, true);
  }
  return canvas.ToSurface();
}

}  // namespace catalogueart
