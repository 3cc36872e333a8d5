// The expanded tree of 10,000 organisations (100 districts of 100) on the headless screen,
// scrolled by one page, from the input event to the presented frame: once through the
// skinned bar of a tree with the skinned frame and bars, once through the platform's own bar
// of a plain tree with the same rows, in the same run. A page is a press and release on the
// track below the thumb; the wheel (one notch) is measured the same way. Prints
// "skinned/plain = R" for the page and "wheel skinned/plain = R"; the goal is R <= 1.5.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/common/bench_times.h"
#include "platform/controls/controls.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/form.h"
#include "platform/user/user.h"
#include "skin/data/internal_skins.h"
#include "skin/data/skin_manager.h"
#include "skin/scroll/window_handlers.h"

namespace {

constexpr int kDistricts = 100;
constexpr int kOrganisations = 100;

HTREEITEM Add(HWND tree, HTREEITEM parent, const std::string& text) {
  TVINSERTSTRUCT in;
  in.hParent = parent;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT;
  in.item.pszText = const_cast<char*>(text.c_str());
  return reinterpret_cast<HTREEITEM>(SendMessage(tree, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&in)));
}

struct Scene {
  display::HeadlessDisplay display{SIZE{1280, 1024}};
  user::Session session{display};
  std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
  TForm* form = nullptr;
  skindata::TsSkinManager* manager = nullptr;
  HWND skinned = nullptr, plain = nullptr;
  std::unique_ptr<skinscroll::TacScrollWnd> handler;

  Scene() {
    app->Initialize();
    RegisterControlClasses();
    form = new TForm(app.get());
    form->SetName("form");
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 860, 720);
    form->EndLayout();
    manager = new skindata::TsSkinManager(form);
    manager->InternalSkins() = skindata::MakeInternalSkins();
    manager->SetSkinName("Retro (внутренний)");
    form->Show();
    skinned = MakeTree(1);
    plain = MakeTree(430);
    skinscroll::HandlerParams params;
    params.manager = manager;
    handler = skinscroll::AttachScrollHandler(skinned, skinscroll::HandlerKind::kTreeView, params);
    user::PumpMessages();
  }
  ~Scene() {
    handler.reset();
    app.reset();
  }

  HWND MakeTree(int x) {
    HWND tree = CreateWindowEx(WS_EX_CLIENTEDGE, kTreeViewClass, "",
                               WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, x, 1, 393, 683,
                               form->Handle(), nullptr, nullptr, nullptr);
    SendMessage(tree, TVM_SETINDENT, 19, 0);
    for (int d = 0; d < kDistricts; ++d) {
      HTREEITEM root = Add(tree, TVI_ROOT, "Муниципальный район № " + std::to_string(d + 1));
      for (int o = 0; o < kOrganisations; ++o)
        Add(tree, root, "МБОУ «Средняя общеобразовательная школа № " + std::to_string(o + 1) + "»");
      SendMessage(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    }
    return tree;
  }

  // A screen point on the vertical bar's track just below the thumb.
  POINT BelowThumb(HWND tree) const {
    RECT wr{};
    GetWindowRect(tree, &wr);
    if (tree == skinned) {
      const RECT bar = handler->BarRect(SB_VERT);
      const skinscroll::ThumbPlace t = handler->Thumb(SB_VERT);
      return POINT{wr.left + bar.left + bar.Width() / 2, wr.top + bar.top + t.start + t.length + 2};
    }
    SCROLLBARINFO info;
    GetScrollBarInfo(tree, OBJID_VSCROLL, &info);
    return POINT{(info.rcScrollBar.left + info.rcScrollBar.right) / 2, info.rcScrollBar.top + info.xyThumbBottom + 2};
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Back to the top when a page would not move any more (not timed).
void RewindAtEnd(benchmark::State& state, HWND tree) {
  SCROLLINFO si;
  si.fMask = SIF_ALL;
  GetScrollInfo(tree, SB_VERT, &si);
  if (si.nPos + int(si.nPage) * 2 <= si.nMax) return;
  state.PauseTiming();
  SendMessage(tree, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
  user::PumpMessages();
  user::PresentPending();
  state.ResumeTiming();
}

void PageDown(benchmark::State& state, HWND tree) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    RewindAtEnd(state, tree);
    const POINT p = scene.BelowThumb(tree);
    scene.display.InjectButtonDown(p);
    scene.display.InjectButtonUp(p);
    user::PumpMessages();
    user::PresentPending();
  }
}

void Wheel(benchmark::State& state, HWND tree) {
  Scene& scene = TheScene();
  SetFocus(tree);
  RECT wr{};
  GetWindowRect(tree, &wr);
  const POINT p{wr.left + 100, wr.top + 100};
  scene.display.InjectPointerMove(p);
  user::PumpMessages();
  for (auto _ : state) {
    RewindAtEnd(state, tree);
    scene.display.InjectWheel(p, -WHEEL_DELTA);
    user::PumpMessages();
    user::PresentPending();
  }
}

void BM_PageSkinned(benchmark::State& state) { PageDown(state, TheScene().skinned); }
void BM_PagePlain(benchmark::State& state) { PageDown(state, TheScene().plain); }
void BM_WheelSkinned(benchmark::State& state) { Wheel(state, TheScene().skinned); }
void BM_WheelPlain(benchmark::State& state) { Wheel(state, TheScene().plain); }
BENCHMARK(BM_PageSkinned)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PagePlain)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WheelSkinned)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WheelPlain)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimeReporter reporter(bench::Statistic::kMedian);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  if (const auto r = reporter.Ratio("BM_PageSkinned", "BM_PagePlain")) std::printf("skinned/plain = %.2f\n", *r);
  if (const auto r = reporter.Ratio("BM_WheelSkinned", "BM_WheelPlain")) std::printf("wheel skinned/plain = %.2f\n", *r);
  benchmark::Shutdown();
  return 0;
}
