// The catalogue query work of a tree rebuild (open the catalogue, filter the organisations, walk
// the visible rows) on a 100,000-organisation sample, against the same query run by SQLite alone
// with the filter as WHERE ... LIKE. Prints "ours/sqlite = R" per case (CPU time; both run on
// this thread alone).
//
// SQLite's LIKE ignores letter case for ASCII only, so for Cyrillic fragments it finds fewer rows
// than the program's filter (which must ignore case for Cyrillic too); the row counts are printed.
#include <benchmark/benchmark.h>

#include "bench/common/bench_times.h"
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/store/catalogue_store.h"
#include "platform/data/connection.h"
#include "platform/data/russian_collation.h"

namespace {

const std::string& SampleFolder() {
  static const std::string folder = [] {
    const std::filesystem::path dir = CATALOGUE_BENCH_SAMPLE_DIR;
    const std::filesystem::path stamp = dir / "organisations-100000-v3.stamp";
    if (!std::filesystem::exists(stamp) || !std::filesystem::exists(dir / "res.dat")) {
      const std::string command = std::string("'") + CATALOGUE_TOOL + "' sample '" + dir.string() +
                                  "' --organisations 100000 --districts 40 --seed 7 --no-photos > /dev/null";
      if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "could not write the benchmark catalogue: %s\n", command.c_str());
        std::exit(1);
      }
      std::FILE* f = std::fopen(stamp.c_str(), "w");
      if (f) std::fclose(f);
    }
    return dir.string() + "/";
  }();
  return folder;
}

struct Case {
  const char* name;
  const char* type;
  const char* fragment;
};

constexpr Case kCases[] = {
    {"all", "Все", ""},
    {"type", "Галерея", ""},
    {"fragment", "Все", "школа"},
    {"type+fragment", "Исторический музей", "интернат"},
};

std::map<std::string, std::size_t> row_counts;

void Ours(benchmark::State& state, const Case& c) {
  const std::string& folder = SampleFolder();
  std::size_t rows = 0;
  for (auto _ : state) {
    CatalogueStore store;
    store.OpenCatalogue(folder);
    store.SetOrganisationFilter(CatalogueStore::BuildOrganisationFilter(c.type, c.fragment));
    rows = 0;
    std::size_t bytes = 0;
    auto& organisations = store.Organisations();
    for (organisations.First(); !organisations.Eof(); organisations.Next()) {
      bytes += organisations.District().Text().size() + organisations.Name().size();
      rows += std::size_t(organisations.Id() > 0);
    }
    benchmark::DoNotOptimize(bytes);
  }
  row_counts[std::string(c.name) + "/ours"] = rows;
}

// What a keystroke in the name box costs once the catalogue is open: filter and walk again.
void OursRebuild(benchmark::State& state, const Case& c) {
  CatalogueStore store;
  store.OpenCatalogue(SampleFolder());
  for (auto _ : state) {
    store.SetOrganisationFilter(CatalogueStore::BuildOrganisationFilter(c.type, c.fragment));
    std::size_t bytes = 0;
    auto& organisations = store.Organisations();
    for (organisations.First(); !organisations.Eof(); organisations.Next())
      bytes += organisations.District().Text().size() + organisations.Name().size() + std::size_t(organisations.Id());
    benchmark::DoNotOptimize(bytes);
  }
}

void Sqlite(benchmark::State& state, const Case& c) {
  const std::string& folder = SampleFolder();
  const data::RussianCollation collation;
  std::string sql = "SELECT mun.nam, uz.nam, uz.id, uz.vid FROM uz INNER JOIN mun ON uz.id_mun = mun.id";
  std::vector<std::string> patterns;
  if (std::string_view(c.type) != "Все") patterns.push_back(std::string("%") + c.type + "%");
  if (*c.fragment) patterns.push_back(std::string("%") + c.fragment + "%");
  if (patterns.size() == 2) sql += " WHERE uz.vid LIKE ?1 AND uz.nam LIKE ?2";
  else if (!patterns.empty()) sql += std::string(" WHERE ") + (*c.fragment ? "uz.nam" : "uz.vid") + " LIKE ?1";
  // The catalogue declares no collation; the order is the one the program applies.
  sql += " ORDER BY uz.nam COLLATE RUSSIAN";
  std::size_t rows = 0;
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(data::ReadOnlyUri(folder + "res.dat").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                    nullptr);
    data::RegisterRussianCollation(db, collation);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
      state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_close(db);
      return;
    }
    for (std::size_t i = 0; i < patterns.size(); ++i)
      sqlite3_bind_text(statement, int(i + 1), patterns[i].c_str(), -1, SQLITE_STATIC);
    rows = 0;
    std::size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const std::string district(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
      const std::string name(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
      bytes += district.size() + name.size();
      rows += std::size_t(sqlite3_column_int(statement, 2) > 0);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    benchmark::DoNotOptimize(bytes);
  }
  row_counts[std::string(c.name) + "/sqlite"] = rows;
}

// CPU time: steadier than wall time on a busy machine.
void PrintRatios(const bench::TimeReporter& reporter) {
  std::printf("\n");
  double ours_total = 0, sqlite_total = 0;
  for (const Case& c : kCases) {
    const std::string ours = std::string(c.name) + "/ours";
    const std::string sqlite = std::string(c.name) + "/sqlite";
    const auto ours_time = reporter.Time(ours);
    const auto sqlite_time = reporter.Time(sqlite);
    if (!ours_time || !sqlite_time || *sqlite_time <= 0) continue;
    ours_total += *ours_time;
    sqlite_total += *sqlite_time;
    std::printf("%s (%zu rows, sqlite %zu rows): ours/sqlite = %.2f\n", c.name, row_counts[ours], row_counts[sqlite],
                *ours_time / *sqlite_time);
  }
  if (sqlite_total > 0) std::printf("all cases: ours/sqlite = %.2f\n", ours_total / sqlite_total);
  // A rebuild after a keystroke filters the rows already read; SQLite would run its query again.
  for (const Case& c : kCases) {
    const std::string what = std::string(c.name) + ", rebuild on the open catalogue";
    reporter.PrintRatio(what, std::string(c.name) + "/ours-rebuild", std::string(c.name) + "/sqlite", "sqlite");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  SampleFolder();
  for (const Case& c : kCases) {
    benchmark::RegisterBenchmark((std::string(c.name) + "/ours").c_str(), Ours, c)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string(c.name) + "/sqlite").c_str(), Sqlite, c)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string(c.name) + "/ours-rebuild").c_str(), OursRebuild, c)
        ->Unit(benchmark::kMillisecond);
  }
  bench::TimeReporter reporter(bench::Statistic::kMedian);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
