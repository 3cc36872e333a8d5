// The tree fill on 10,000 organisations in 100 districts: our placement against the literal scan
// over every node, both over the same plain tree with the widget's look-up cache.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>

#include "app/tree/fill_tree.h"
#include "bench/common/bench_times.h"
#include "tests/app_logic/catalogue_rows.h"
#include "tests/app_logic/literal_fill.h"
#include "tests/app_logic/tree_model.h"

namespace {

constexpr int kDistricts = 100;
constexpr int kOrganisations = 10000;

struct Catalogue {
  std::vector<std::string> districts;
  std::vector<OrganisationRecord> rows;
};

const Catalogue& Sample() {
  static const Catalogue catalogue = [] {
    Catalogue c;
    char text[64];
    for (int d = 0; d < kDistricts; ++d) {
      std::snprintf(text, sizeof text, "Район %03d", d);
      c.districts.push_back(text);
    }
    std::mt19937 random(1);
    for (int o = 0; o < kOrganisations; ++o) {
      std::snprintf(text, sizeof text, "Школа %05d", o);
      c.rows.push_back({TextValue(c.districts[random() % kDistricts]), text, o + 1, false});
    }
    return c;
  }();
  return catalogue;
}

void BM_Fill_Ours(benchmark::State& state) {
  TreeModel tree;
  tree.keep_log = false;
  TreeFill fill(tree);
  DistrictRows districts(Sample().districts);
  OrganisationRows organisations(Sample().rows);
  for (auto _ : state) {
    FillTree(fill, districts, organisations);
    benchmark::DoNotOptimize(tree.Count());
  }
}
BENCHMARK(BM_Fill_Ours)->Unit(benchmark::kMillisecond);

void BM_Fill_Literal(benchmark::State& state) {
  TreeModel tree;
  tree.keep_log = false;
  DistrictRows districts(Sample().districts);
  OrganisationRows organisations(Sample().rows);
  for (auto _ : state) {
    LiteralFillTree(tree, districts, organisations);
    benchmark::DoNotOptimize(tree.Count());
  }
}
BENCHMARK(BM_Fill_Literal)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const auto ratio = reporter.Ratio("BM_Fill_Ours", "BM_Fill_Literal")) std::printf("ours/literal = %.4f\n", *ratio);
  // Times are reported in the benchmarks' unit, milliseconds.
  if (const auto ours = reporter.Time("BM_Fill_Ours")) std::printf("refill ms = %.3f\n", *ours);
  benchmark::Shutdown();
  return 0;
}
