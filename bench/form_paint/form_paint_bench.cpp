// The catalogue's main window (1280 x 1000, every control, a card shown, the default skin)
// rendered into a bitmap by SkinPaintTo: once after every cache was made invalid (AC_SETBGCHANGED
// to the whole tree, every window invalidated) and once with caches valid, against the anchor of
// copying the window's bytes with memcpy in the same run. Prints
//   cold/memcpy = R
//   warm/memcpy = R
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "app/main/main_form.h"
#include "bench/common/bench_times.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/panel.h"
#include "platform/framework/tree_nodes.h"
#include "platform/framework/tree_view.h"
#include "platform/user/user.h"
#include "skin/controls/common/child_paint.h"
#include "skin/data/engine_delivery.h"
#include "skin/data/engine_messages.h"
#include "skin/paint/png_graphic.h"

namespace {

struct Scene {
  display::HeadlessDisplay display{SIZE{1280, 1000}};
  user::Session session{display};
  std::unique_ptr<TApplication> app;
  TForm1* form = nullptr;
  base::Surface32 shown;  // the window as the screen has it
  base::Surface32 target;

  Scene() {
    app = std::make_unique<TApplication>();
    app->Initialize();
    RegisterEnginePictureFormats();
    user::SetMessageBoxReporter([](const user::MessageBoxRequest& r) {
      std::fprintf(stderr, "message box: %s\n", r.text.c_str());
      return IDOK;
    });
    form = new TForm1(app.get(), CATALOGUE_FOLDER);
    form->EndLayout();
    form->Show();
    app->ProcessMessages();
    // The card of the first organisation, as a click on its row shows it.
    for (TTreeNode* node = form->sTreeView2->Items().GetFirstNode(); node; node = node->GetNext()) {
      if (node->Parent()) {
        form->sTreeView2->SetSelected(node);
        break;
      }
    }
    app->ProcessMessages();
    user::CaptureWindow(form->Handle(), &shown);
    target = base::Surface32(form->Width(), form->Height());
    // A rendering that is not the window would make the figures meaningless: say so.
    skincontrols::SkinPaintTo(target, form, 0, 0);
    long differing = 0;
    for (int y = 0; y < target.height(); ++y)
      for (int x = 0; x < target.width(); ++x) differing += target.At(x, y) != shown.At(x, y);
    std::printf("card shown: %s; pixels differing from the screen: %ld\n", form->sPanel2->Visible() ? "yes" : "no",
                differing);
  }

  void InvalidateEverything() {
    TMessage m{skindata::SM_ALPHACMD, skindata::AC_SETBGCHANGED_HI, 0, 0};
    skindata::TrySendMessage(form, m.Msg, m.WParam, m.LParam);
    skindata::AlphaBroadCast(form, m);
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

void BM_Cold(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    state.PauseTiming();
    s.InvalidateEverything();
    state.ResumeTiming();
    skincontrols::SkinPaintTo(s.target, s.form, 0, 0);
    benchmark::DoNotOptimize(s.target.data());
  }
}
BENCHMARK(BM_Cold)->Unit(benchmark::kMillisecond);

void BM_Warm(benchmark::State& state) {
  Scene& s = TheScene();
  skincontrols::SkinPaintTo(s.target, s.form, 0, 0);
  for (auto _ : state) {
    skincontrols::SkinPaintTo(s.target, s.form, 0, 0);
    benchmark::DoNotOptimize(s.target.data());
  }
}
BENCHMARK(BM_Warm)->Unit(benchmark::kMillisecond);

void BM_Memcpy(benchmark::State& state) {
  Scene& s = TheScene();
  const std::size_t bytes = s.shown.pixel_count() * sizeof(base::Bgra);
  for (auto _ : state) {
    std::memcpy(static_cast<void*>(s.target.data()), s.shown.data(), bytes);
    benchmark::DoNotOptimize(s.target.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  if (const auto r = reporter.Ratio("BM_Cold", "BM_Memcpy")) std::printf("cold/memcpy = %.2f\n", *r);
  if (const auto r = reporter.Ratio("BM_Warm", "BM_Memcpy")) std::printf("warm/memcpy = %.2f\n", *r);
  benchmark::Shutdown();
  return 0;
}
