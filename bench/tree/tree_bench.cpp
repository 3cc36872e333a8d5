// The tree view at the catalogue's largest: 100,000 nodes under 100 roots on the headless
// screen. Times appending every node, expanding every node, selecting every shown row in
// turn and painting one screen, and prints "paint 100000/100 = R": one screen painted with
// 100,000 nodes against one screen painted with 100, measured in the same run. Painting
// should cost what is visible, so R should stay near 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_times.h"
#include "platform/controls/controls.h"
#include "platform/display/headless/headless_display.h"
#include "platform/user/user.h"

namespace {

constexpr int kRoots = 100;
constexpr int kChildren = 999;  // 100 roots + 99,900 children = 100,000 nodes
constexpr int kNodes = kRoots * (1 + kChildren);

LRESULT QuietParent(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_NOTIFY || msg == WM_COMMAND) return 0;
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// One headless screen, a form and a tree for the whole run.
struct Scene {
  display::HeadlessDisplay display{SIZE{1280, 1024}};
  user::Session session{display};
  HWND form = nullptr;
  HWND tree = nullptr;

  Scene() {
    RegisterControlClasses();
    WNDCLASS wc;
    wc.lpfnWndProc = QuietParent;
    wc.lpszClassName = "TreeBenchForm";
    RegisterClass(&wc);
    form = CreateWindowEx(0, "TreeBenchForm", "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 900, nullptr, nullptr, nullptr,
                          nullptr);
    tree = CreateWindowEx(WS_EX_CLIENTEDGE, kTreeViewClass, "",
                          WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 1, 1, 393, 683, form,
                          nullptr, nullptr, nullptr);
    SendMessage(tree, TVM_SETINDENT, 19, 0);
    user::PumpMessages();
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

HTREEITEM Add(HWND tree, HTREEITEM parent, const std::string& text, LPARAM data) {
  TVINSERTSTRUCT in;
  in.hParent = parent;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT | TVIF_PARAM;
  in.item.pszText = const_cast<char*>(text.c_str());
  in.item.lParam = data;
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
}

HTREEITEM Next(HWND tree, HTREEITEM item, UINT how) {
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

void Clear(HWND tree) { SendMessage(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }

// `roots` districts of `children` organisations each, named as the catalogue names them.
void Fill(HWND tree, int roots, int children) {
  for (int d = 0; d < roots; ++d) {
    HTREEITEM root = Add(tree, TVI_ROOT, "Муниципальный район № " + std::to_string(d + 1), d);
    for (int c = 0; c < children; ++c)
      Add(tree, root, "МБОУ «Средняя общеобразовательная школа № " + std::to_string(c + 1) + "»", d * 1000 + c);
  }
}

// Every node, as a full expand walks them (leaves refuse quietly).
void ExpandEverything(HWND tree) {
  for (HTREEITEM r = Next(tree, nullptr, TVGN_ROOT); r; r = Next(tree, r, TVGN_NEXT)) {
    SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(r));
    for (HTREEITEM c = Next(tree, r, TVGN_CHILD); c; c = Next(tree, c, TVGN_NEXT))
      SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(c));
  }
}

void BM_AppendAll(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    Clear(scene.tree);
    state.ResumeTiming();
    Fill(scene.tree, kRoots, kChildren);
  }
  state.counters["nodes"] = double(SendMessage(scene.tree, TVM_GETCOUNT, 0, 0));
}
BENCHMARK(BM_AppendAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FullExpand(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    Clear(scene.tree);
    Fill(scene.tree, kRoots, kChildren);
    state.ResumeTiming();
    ExpandEverything(scene.tree);
  }
}
BENCHMARK(BM_FullExpand)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SelectWalkingForward(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    Clear(scene.tree);
    Fill(scene.tree, kRoots, kChildren);
    ExpandEverything(scene.tree);
    state.ResumeTiming();
    for (HTREEITEM it = Next(scene.tree, nullptr, TVGN_ROOT); it; it = Next(scene.tree, it, TVGN_NEXTVISIBLE))
      SendMessage(scene.tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(it));
  }
}
BENCHMARK(BM_SelectWalkingForward)->Unit(benchmark::kMillisecond)->Iterations(3);

// One screen of rows from the middle of a fully expanded tree of `nodes` nodes.
void BM_Paint(benchmark::State& state) {
  Scene& scene = TheScene();
  const int nodes = int(state.range(0));
  Clear(scene.tree);
  if (nodes >= kNodes) Fill(scene.tree, kRoots, kChildren);
  else Fill(scene.tree, 10, nodes / 10 - 1);
  ExpandEverything(scene.tree);
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(scene.tree, SB_VERT, &si);
  HTREEITEM middle = Next(scene.tree, nullptr, TVGN_ROOT);
  for (int i = 0; i < si.nMax / 2 && middle; ++i) middle = Next(scene.tree, middle, TVGN_NEXTVISIBLE);
  SendMessage(scene.tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(middle));
  user::PumpMessages();
  for (auto _ : state) {
    InvalidateRect(scene.tree, nullptr, TRUE);
    UpdateWindow(scene.tree);
  }
  state.counters["rows"] = double(si.nMax + 1);
}
// Five repetitions each, the median standing for them, so that one disturbed run on a shared
// machine does not decide the ratio.
BENCHMARK(BM_Paint)->Arg(100)->Arg(kNodes)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimeReporter reporter(bench::Statistic::kMedian);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  const std::pair<const char*, int> per_node[] = {
      {"BM_AppendAll", kNodes}, {"BM_FullExpand", kNodes}, {"BM_SelectWalkingForward", kNodes}};
  for (const auto& [name, count] : per_node)
    if (const auto t = reporter.Time(name)) std::printf("%s: %.3f us per node\n", name, *t * 1e3 / count);
  if (const auto r = reporter.Ratio("BM_Paint/" + std::to_string(kNodes), "BM_Paint/100"))
    std::printf("paint 100000/100 = %.2f\n", *r);
  benchmark::Shutdown();
  return 0;
}
