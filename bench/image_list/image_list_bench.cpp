// The fourteen type icons drawn from the alpha image list onto the card's skinned background
// (the Retro skin's group box section, as the card shows them) against pixman compositing the
// same pictures, premultiplied, with OVER onto the same background, in the same run. The list
// keeps its decoded pictures (UseCache), so both sides time the composition alone.
// Prints "icons: ours/pixman = R".
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "app/artwork/artwork.h"
#include "bench/common/bench_times.h"
#include "skin/controls/images/alpha_image_list.h"
#include "skin/data/internal_skins.h"
#include "skin/data/skin_loader.h"
#include "skin/paint/item_paint.h"

namespace {

constexpr int kIcon = artwork::kTypeIconSize;
constexpr int kCount = artwork::kTypeIconCount;
constexpr int kGap = 4;
constexpr int kWidth = kCount * (kIcon + kGap), kHeight = kIcon + 2 * kGap;

// The group box section of the skin the program starts with, painted behind the icons.
base::Surface32 SkinnedBackground() {
  base::Surface32 bg(kWidth, kHeight);
  bg.Fill(base::Bgra{200, 210, 220, 255});
  for (const skindata::TsStoredSkin& stored : skindata::MakeInternalSkins().Items) {
    if (stored.Name.rfind("Retro", 0) != 0) continue;
    const skindata::Skin skin = skindata::LoadSkinFromPackage(stored.Data);
    const int index = skin.GetSkinIndex("GROUPBOX");
    if (index >= 0) paint::PaintItem(skin, index, paint::EmptyCI, 0, RECT{0, 0, kWidth, kHeight}, POINT{0, 0}, bg);
  }
  for (base::Bgra& p : bg.pixels()) p.a = 255;
  return bg;
}

struct Icons {
  skincontrols::TsAlphaImageList list{nullptr};
  std::vector<base::Surface32> premultiplied;  // for pixman
  Icons() {
    list.SetSize(kIcon, kIcon);
    for (int i = 0; i < kCount; ++i) list.AddImage(artwork::TypeIconPng(i), artwork::TypeIconName(i));
    for (int i = 0; i < kCount; ++i) {
      base::Surface32 s(kIcon, kIcon);
      list.GetBitmap32(i, s);
      for (base::Bgra& p : s.pixels()) {
        p.b = std::uint8_t((p.b * p.a + 127) / 255);
        p.g = std::uint8_t((p.g * p.a + 127) / 255);
        p.r = std::uint8_t((p.r * p.a + 127) / 255);
      }
      premultiplied.push_back(std::move(s));
    }
  }
};

Icons& TheIcons() {
  static Icons icons;
  return icons;
}

pixman_image_t* Wrap(base::Surface32& s) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, s.width(), s.height(), reinterpret_cast<std::uint32_t*>(s.data()),
                                  int(s.stride()));
}

void Ours(benchmark::State& state) {
  Icons& icons = TheIcons();
  base::Surface32 bg = SkinnedBackground();
  for (int i = 0; i < kCount; ++i)  // decoded into the cache before timing
    skincontrols::DrawAlphaImgList(icons.list, bg, 0, 0, 1, 0, paint::clNone, 0, false, i);
  bg = SkinnedBackground();
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i)
      skincontrols::DrawAlphaImgList(icons.list, bg, i * (kIcon + kGap) + kGap / 2, kGap, 1, 0, paint::clNone, 0, false, i);
    benchmark::ClobberMemory();
  }
}

void Pixman(benchmark::State& state) {
  Icons& icons = TheIcons();
  base::Surface32 bg = SkinnedBackground();
  pixman_image_t* dst = Wrap(bg);
  std::vector<pixman_image_t*> src;
  for (base::Surface32& s : icons.premultiplied) src.push_back(Wrap(s));
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i)
      pixman_image_composite32(PIXMAN_OP_OVER, src[std::size_t(i)], nullptr, dst, 0, 0, 0, 0,
                               i * (kIcon + kGap) + kGap / 2, kGap, kIcon, kIcon);
    benchmark::ClobberMemory();
  }
  for (pixman_image_t* s : src) pixman_image_unref(s);
  pixman_image_unref(dst);
}

BENCHMARK(Ours)->Name("icons/ours")->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Pixman)->Name("icons/pixman")->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) { return bench::RunWithCaseRatios(argc, argv); }
