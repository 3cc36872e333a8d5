// Visiting every node of a tree view by absolute index, GetNodeFromIndex(0 .. Count-1), as the
// catalogue does when it looks for a node by its data. The node found last is kept, so the
// forward walk costs time linear in the count: the benchmark measures it at 1,000, 10,000 and
// 100,000 nodes beside the anchor, a plain pre-order walk with GetNext over the same nodes,
// and prints
//   index walk N: ours/next_walk = R   (the cost per node against the plain walk; stays flat)
//   per node 100000/1000: index walk = R1, next walk = R2
//                                      (cost per node at 100x the nodes; the two grow alike, by
//                                       the memory a larger tree spans, when the walk is linear;
//                                       a walk starting over at each look-up would give ~100x)
// A backward walk (every look-up below the last one starts from the first node) is measured at
// 1,000 and 10,000 nodes to show what the kept node saves.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "bench/common/bench_times.h"
#include "platform/controls/controls.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/form.h"
#include "platform/framework/tree_view.h"
#include "platform/user/user.h"

namespace {

// One headless screen and application for the whole run, and one tree per size: districts of
// organisations, some with a few sections below them, as deep as the catalogue's tree.
struct Scene {
  display::HeadlessDisplay display{SIZE{1280, 1024}};
  user::Session session{display};
  std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
  TForm* form = nullptr;
  std::map<int, TTreeView*> trees;

  Scene() {
    app->Initialize();
    form = app->CreateForm<TForm>();
    form->SetBounds(0, 0, 420, 900);
  }

  TTreeView& Tree(int nodes) {
    TTreeView*& tree = trees[nodes];
    if (tree) return *tree;
    tree = new TTreeView(form);
    tree->SetBounds(1, 1, 393, 683);
    tree->SetParent(form);
    TTreeNodes& items = tree->Items();
    items.BeginUpdate();
    int made = 0;
    for (int d = 0; made < nodes; ++d) {
      TTreeNode* district = items.AddObject(nullptr, "Район " + std::to_string(d + 1), d);
      ++made;
      for (int o = 0; o < 40 && made < nodes; ++o) {
        TTreeNode* org = items.AddChildObject(district, "Школа № " + std::to_string(o + 1), made);
        ++made;
        for (int s = 0; s < (o % 3) && made < nodes; ++s, ++made)
          items.AddChildObject(org, "Раздел " + std::to_string(s + 1), made);
      }
    }
    items.EndUpdate();
    return *tree;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_IndexWalk(benchmark::State& state) {
  TTreeNodes& items = TheScene().Tree(int(state.range(0))).Items();
  const int count = items.Count();
  for (auto _ : state) {
    std::intptr_t sum = 0;
    for (int i = 0; i < count; ++i) sum += items.GetNodeFromIndex(i)->Data();
    benchmark::DoNotOptimize(sum);
  }
  state.counters["nodes"] = count;
}

void BM_NextWalk(benchmark::State& state) {
  TTreeNodes& items = TheScene().Tree(int(state.range(0))).Items();
  for (auto _ : state) {
    std::intptr_t sum = 0;
    for (TTreeNode* n = items.GetFirstNode(); n; n = n->GetNext()) sum += n->Data();
    benchmark::DoNotOptimize(sum);
  }
}

void BM_BackwardIndexWalk(benchmark::State& state) {
  TTreeNodes& items = TheScene().Tree(int(state.range(0))).Items();
  const int count = items.Count();
  for (auto _ : state) {
    std::intptr_t sum = 0;
    for (int i = count - 1; i >= 0; --i) sum += items.GetNodeFromIndex(i)->Data();
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_IndexWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NextWalk)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackwardIndexWalk)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimeReporter reporter(bench::Statistic::kMedian);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  for (const char* n : {"1000", "10000", "100000"})
    reporter.PrintRatio(std::string("index walk ") + n, std::string("BM_IndexWalk/") + n,
                        std::string("BM_NextWalk/") + n, "next_walk");
  const auto index_growth = reporter.Ratio("BM_IndexWalk/100000", "BM_IndexWalk/1000");
  const auto next_growth = reporter.Ratio("BM_NextWalk/100000", "BM_NextWalk/1000");
  if (index_growth && next_growth)
    std::printf("per node 100000/1000: index walk = %.2f, next walk = %.2f\n", *index_growth / 100.0,
                *next_growth / 100.0);
  if (const auto r = reporter.Ratio("BM_BackwardIndexWalk/10000", "BM_BackwardIndexWalk/1000"))
    std::printf("backward per node 10000/1000 = %.2f\n", *r / 10.0);
  benchmark::Shutdown();
  return 0;
}
