// Painting the catalogue's four biggest control caches with the default skin against copying
// the same bytes with memcpy (the physical limit of writing that many pixels):
// one line "SIZE: ours/memcpy = R" per cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/common/bench_times.h"
#include "skin/data/skin_loader.h"
#include "skin/paint/item_paint.h"

namespace {

// One control cache to time. name labels its cases and its ratio line, section is the skin section
// painted, and width and height size the bitmap.
struct Cache {
  const char* name;
  const char* section;
  int width, height;
};
// The tree and the memo both paint the EDIT section, at different sizes.
constexpr Cache kCaches[] = {
    {"panel 879x839", "PANEL", 879, 839},
    {"tree 393x683", "EDIT", 393, 683},
    {"memo 433x473", "EDIT", 433, 473},
    {"group box 877x312", "GROUPBOX", 877, 312},
};

struct Input {
  std::string source;
  skindata::Skin skin;
  base::Surface32 form;  // the parent's finished cache the controls paint over
};

const Input& TheInput() {
  // Built on the first call, which main makes before running, so reading and parsing the skin is
  // never timed.
  static const Input input = [] {
    Input in;
    const std::filesystem::path retro = std::filesystem::path(SKINS_DIR) / "retro.tsz";
    std::ifstream file(retro, std::ios::binary);
    if (file) {
      const std::vector<std::uint8_t> package{std::istreambuf_iterator<char>(file), {}};
      in.skin = skindata::LoadSkinFromPackage(package);
      in.source = retro.string();
    } else {
      // Without the built skins: one plain section per cache, enough to time the composition.
      in.source = "plain sections (build the skins for the default one)";
      for (const Cache& c : kCaches) {
        // Skips sections already added, so the EDIT section shared by two caches is added only
        // once. IndexSections runs after each push so that this lookup sees the new section.
        if (in.skin.GetSkinIndex(c.section) >= 0) continue;
        skindata::TsGeneralData g;
        g.ClassName = c.section;
        in.skin.gd.push_back(g);
        in.skin.IndexSections();
      }
    }
    // The parent picture the caches read through MakeCacheInfo; its 1280 x 1000 holds more pixels
    // than the largest cache.
    in.form = base::Surface32(1280, 1000);
    in.form.Fill(base::Bgra{200, 210, 220, 255});
    return in;
  }();
  return input;
}

void BM_Paint(benchmark::State& state, Cache c) {
  const Input& in = TheInput();
  const int index = in.skin.GetSkinIndex(c.section);
  base::Surface32 bmp(c.width, c.height);
  const paint::TCacheInfo ci = paint::MakeCacheInfo(in.form, 5, 40);
  for (auto _ : state) {
    paint::PaintItem(in.skin, index, ci, 0, RECT{0, 0, c.width, c.height}, POINT{0, 0}, bmp);
    benchmark::DoNotOptimize(bmp.data());
    benchmark::ClobberMemory();
  }
}

// Copies width x height pixels from the start of the form as one block, not as a rectangle. For
// the panel that is 879 x 839 = 737,481 pixels, or 2,949,924 bytes, which fits within the form's
// 1,280,000 pixels.
void BM_Memcpy(benchmark::State& state, Cache c) {
  const Input& in = TheInput();
  base::Surface32 bmp(c.width, c.height);
  const std::size_t bytes = bmp.pixel_count() * sizeof(base::Bgra);
  for (auto _ : state) {
    std::memcpy(bmp.data(), in.form.data(), bytes);
    benchmark::DoNotOptimize(bmp.data());
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const Cache& c : kCaches) {
    // Registration comes before Initialize so that a command-line filter can choose among these
    // cases.
    benchmark::RegisterBenchmark((std::string(c.name) + "/ours").c_str(), BM_Paint, c)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string(c.name) + "/memcpy").c_str(), BM_Memcpy, c)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  std::printf("skin: %s\n", TheInput().source.c_str());
  // Ratios use the median time of each case.
  bench::TimeReporter reporter(bench::Statistic::kMedian);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const Cache& c : kCaches)
    reporter.PrintRatio(c.name, std::string(c.name) + "/ours", std::string(c.name) + "/memcpy", "memcpy");
  benchmark::Shutdown();
  return 0;
}
