// The tree fill on 10,000 organisations in 100 districts: our placement against the literal scan
// over every node, both over the same plain tree with the widget's look-up cache; then the whole
// rebuild a keystroke runs in the main window (filter, fill of the tree view, selection steps
// and the card handler) over a catalogue file of the same size on the headless screen.
//
// Prints "ours/literal = R" and "refill ms = X", X being the main window's rebuild.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/main/main_form.h"
#include "platform/display/headless/headless_display.h"
#include "platform/framework/application.h"
#include "platform/framework/edit.h"
#include "skin/paint/png_graphic.h"
#include "platform/framework/tree_view.h"
#include "platform/user/user.h"
#include "tests/data/fixture_db.h"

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

// The same catalogue as a catalogue file, with the main window open on it.
struct WindowScene {
  fixture::TempDir dir;
  display::HeadlessDisplay screen{SIZE{1280, 1000}};
  user::Session session{screen};
  std::unique_ptr<TApplication> application;
  TForm1* form = nullptr;

  WindowScene() {
    std::string sql(fixture::CatalogueSchemaSql());
    sql += "BEGIN;\n";
    for (int d = 0; d < kDistricts; ++d)
      sql += "INSERT INTO mun VALUES (" + std::to_string(d + 1) + ", '" + Sample().districts[std::size_t(d)] + "');\n";
    for (const OrganisationRecord& row : Sample().rows) {
      const std::string district = row.district.Text();
      const int d = std::stoi(district.substr(district.size() - 3)) + 1;
      sql += "INSERT INTO uz (id, id_mun, nam, vid) VALUES (" + std::to_string(row.id) + ", " + std::to_string(d) +
             ", '" + row.name + "', 'Школьный музей');\n";
    }
    sql += "COMMIT;\n";
    fixture::WriteDatabase(dir.path() / "res.dat", sql);
    application = std::make_unique<TApplication>();
    Application->Initialize();
    RegisterEnginePictureFormats();
    form = new TForm1(Application, dir.Folder());  // owned by the application
    form->EndLayout();
    form->Show();
    Application->ProcessMessages();
  }
};

WindowScene& TheWindow() {
  static WindowScene scene;
  return scene;
}

// One keystroke's rebuild, the tree painted afterwards as the loop would.
void BM_Refill_Window(benchmark::State& state) {
  WindowScene& scene = TheWindow();
  for (auto _ : state) {
    scene.form->sComboBox1CloseUp(scene.form);
    Application->ProcessMessages();
  }
  state.counters["nodes"] = double(scene.form->sTreeView2->Items().Count());
}
BENCHMARK(BM_Refill_Window)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bench::TimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (const auto ratio = reporter.Ratio("BM_Fill_Ours", "BM_Fill_Literal")) std::printf("ours/literal = %.4f\n", *ratio);
  // Times are reported in the benchmarks' unit, milliseconds.
  if (const auto plain = reporter.Time("BM_Fill_Ours")) std::printf("fill of a plain tree ms = %.3f\n", *plain);
  if (const auto window = reporter.Time("BM_Refill_Window")) std::printf("refill ms = %.3f\n", *window);
  benchmark::Shutdown();
  return 0;
}
