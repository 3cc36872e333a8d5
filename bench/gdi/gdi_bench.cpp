// Drawing speed against the usual anchors, measured in one run:
//   DrawText of a Cyrillic line   vs cairo_show_text with the same FreeType face and size;
//   FillRect of 1280 x 1000       vs pixman_fill;
//   BitBlt (SRCCOPY) of 1280 x 1000 vs pixman_blt;
//   region building and clipping     vs pixman_region32.
#include <benchmark/benchmark.h>

#include "bench/common/bench_times.h"
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <pixman.h>

#include <cstdio>
#include <map>
#include <string>

#include "platform/gdi/font.h"
#include "platform/gdi/gdi.h"

namespace {

// The frame size shared by the fill and blit pairs, so both sides of each pair write 1,280,000
// pixels of four bytes.
constexpr int kWidth = 1280;
constexpr int kHeight = 1000;
// Font size in pixels. CreateFont gets -kEm, a negative height that asks for the character height
// rather than the cell height. cairo_set_font_size gets kEm. Both therefore draw at 13 pixels to
// the em.
constexpr int kEm = 13;
const char kLine[] = "Краеведческий музей истории школы посёлка Юбилейный";

// Only DrawText is timed: the surface, DC and font are made before the loop and released after it.
// The same text is drawn over itself on each pass, and TRANSPARENT leaves the background
// unpainted.
void BM_DrawText_Ours(benchmark::State& state) {
  base::Surface32 surface(480, 24);
  surface.Fill(base::Bgra{255, 255, 255, 255});
  HDC dc = gdi::CreateSurfaceDC(&surface, POINT{}, gdi::Region(RECT{0, 0, 480, 24}));
  HFONT font = CreateFont(-kEm, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  RECT r{2, 0, 478, 24};
  for (auto _ : state) {
    // Length -1 makes DrawText measure the zero-terminated string. DT_VCENTER centres it in the
    // 24-pixel row, and DT_NOPREFIX keeps any ampersand as text.
    DrawText(dc, kLine, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Keeps the compiler from treating the writes to the surface as dead and dropping the drawing.
    benchmark::ClobberMemory();
  }
  gdi::ReleaseSurfaceDC(dc);
  DeleteObject(font);
}
BENCHMARK(BM_DrawText_Ours)->Repetitions(5)->ReportAggregatesOnly(true);

// Draws into the same kind of 480 x 24 white surface through cairo, using the font file the
// platform resolves for the same face name and weight, so both sides render the same glyphs.
void BM_DrawText_Cairo(benchmark::State& state) {
  base::Surface32 surface(480, 24);
  surface.Fill(base::Bgra{255, 255, 255, 255});
  FT_Library library;
  FT_Init_FreeType(&library);
  FT_Face face;
  const std::string file = gdi::ResolveFontFile("Tahoma", FW_NORMAL, false);
  // A face that cannot be opened marks the case as failed with an error instead of timing nothing.
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) {
    state.SkipWithError("font not found");
    return;
  }
  // cairo draws straight into the surface's own pixels, using the byte stride that Surface32
  // reports.
  cairo_surface_t* cs = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(surface.data()),
                                                            CAIRO_FORMAT_ARGB32, 480, 24, int(surface.stride()));
  cairo_t* cr = cairo_create(cs);
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  cairo_set_font_face(cr, cf);
  cairo_set_font_size(cr, kEm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_set_font_options(cr, options);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (auto _ : state) {
    // cairo places text by its baseline, so y 17 is where the baseline sits in the 24-pixel row,
    // not the top of the text.
    cairo_move_to(cr, 2, 17);
    cairo_show_text(cr, kLine);
    // Flushing makes cairo finish its writes to the pixels inside the timed pass.
    cairo_surface_flush(cs);
    benchmark::ClobberMemory();
  }
  cairo_font_options_destroy(options);
  cairo_destroy(cr);
  // The cairo face refers to the FreeType face, so it is destroyed before FT_Done_Face releases
  // the face it uses.
  cairo_font_face_destroy(cf);
  cairo_surface_destroy(cs);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}
BENCHMARK(BM_DrawText_Cairo)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FillRect_Ours(benchmark::State& state) {
  base::Surface32 surface(kWidth, kHeight);
  HDC dc = gdi::CreateSurfaceDC(&surface, POINT{}, gdi::Region(RECT{0, 0, kWidth, kHeight}));
  HBRUSH brush = CreateSolidBrush(RGB(212, 208, 200));
  RECT r{0, 0, kWidth, kHeight};
  for (auto _ : state) {
    FillRect(dc, &r, brush);
    benchmark::ClobberMemory();
  }
  DeleteObject(brush);
  gdi::ReleaseSurfaceDC(dc);
}
BENCHMARK(BM_FillRect_Ours)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FillRect_Pixman(benchmark::State& state) {
  base::Surface32 surface(kWidth, kHeight);
  auto* bits = reinterpret_cast<uint32_t*>(surface.data());
  for (auto _ : state) {
    // pixman_fill takes the stride in 32-bit words, hence the byte stride divided by 4. 0xFFD4D0C8
    // packs the colour of RGB(212, 208, 200) with alpha 0xFF in the top byte, so both fills write
    // the same colour.
    pixman_fill(bits, int(surface.stride() / 4), 32, 0, 0, kWidth, kHeight, 0xFFD4D0C8u);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FillRect_Pixman)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BitBlt_Ours(benchmark::State& state) {
  base::Surface32 window(kWidth, kHeight);
  HDC dc = gdi::CreateSurfaceDC(&window, POINT{}, gdi::Region(RECT{0, 0, kWidth, kHeight}));
  HDC mem = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = gdi::CreateBitmap32(kWidth, kHeight);
  gdi::SurfaceOf(bitmap)->Fill(base::Bgra{1, 2, 3, 255});
  // The previous object is kept so it can be selected back before the bitmap is deleted.
  HGDIOBJ old = SelectObject(mem, bitmap);
  for (auto _ : state) {
    BitBlt(dc, 0, 0, kWidth, kHeight, mem, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  SelectObject(mem, old);
  DeleteObject(bitmap);
  DeleteDC(mem);
  gdi::ReleaseSurfaceDC(dc);
}
BENCHMARK(BM_BitBlt_Ours)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BitBlt_Pixman(benchmark::State& state) {
  base::Surface32 window(kWidth, kHeight);
  base::Surface32 source(kWidth, kHeight);
  source.Fill(base::Bgra{1, 2, 3, 255});
  auto* src = reinterpret_cast<uint32_t*>(source.data());
  auto* dst = reinterpret_cast<uint32_t*>(window.data());
  const int stride = int(window.stride() / 4);
  for (auto _ : state) {
    // Both images are 32 bits per pixel and share one stride in 32-bit words. The zeros put source
    // and destination at the origin.
    pixman_blt(src, dst, stride, stride, 32, 32, 0, 0, 0, 0, kWidth, kHeight);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BitBlt_Pixman)->Repetitions(5)->ReportAggregatesOnly(true);

// A window layer's kind of region work: a grid of 400 child rectangles united one by one,
// a hole subtracted and the result intersected with an update rectangle.
void BM_Region_Ours(benchmark::State& state) {
  // The region is rebuilt from empty on every pass, so the timing covers all 400 unions, the
  // subtraction and the intersection.
  for (auto _ : state) {
    gdi::Region r;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) r = r.Union(gdi::Region(RECT{x * 32, y * 32, x * 32 + 30, y * 32 + 30}));
    r = r.Subtract(gdi::Region(RECT{100, 100, 500, 300}));
    r = r.Intersect(RECT{50, 50, 600, 600});
    benchmark::DoNotOptimize(r.Rects().data());
  }
}
BENCHMARK(BM_Region_Ours)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_Region_Pixman(benchmark::State& state) {
  for (auto _ : state) {
    pixman_region32_t r, cell, hole, update;
    pixman_region32_init(&r);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        // pixman takes x, y, width and height, where RECT takes edges. So (x*32, y*32, 30, 30) is
        // the same cell as RECT{x*32, y*32, x*32+30, y*32+30}. Likewise the hole's 400 x 200 and
        // the update's 550 x 550 below match the RECTs of the other case.
        pixman_region32_init_rect(&cell, x * 32, y * 32, 30, 30);
        pixman_region32_union(&r, &r, &cell);
        // Each cell is released once united, since the union result is held in r.
        pixman_region32_fini(&cell);
      }
    pixman_region32_init_rect(&hole, 100, 100, 400, 200);
    pixman_region32_subtract(&r, &r, &hole);
    pixman_region32_init_rect(&update, 50, 50, 550, 550);
    pixman_region32_intersect(&r, &r, &update);
    int n = 0;
    // Fetching the rectangle array mirrors the read of Rects() in the other case, so both end by
    // observing the same result.
    benchmark::DoNotOptimize(pixman_region32_rectangles(&r, &n));
    pixman_region32_fini(&hole);
    pixman_region32_fini(&update);
    pixman_region32_fini(&r);
  }
}
BENCHMARK(BM_Region_Pixman)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Mean CPU time over the repetitions: the machine is shared and wall time is noisy.
  bench::TimeReporter reporter(bench::Statistic::kMean);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Each line compares one of our cases with its anchor under a single label, using the mean CPU
  // time chosen above.
  reporter.PrintRatio("DrawText", "BM_DrawText_Ours", "BM_DrawText_Cairo", "cairo");
  reporter.PrintRatio("FillRect", "BM_FillRect_Ours", "BM_FillRect_Pixman", "pixman");
  reporter.PrintRatio("BitBlt", "BM_BitBlt_Ours", "BM_BitBlt_Pixman", "pixman");
  reporter.PrintRatio("Region", "BM_Region_Ours", "BM_Region_Pixman", "pixman");
  benchmark::Shutdown();
  return 0;
}
