// Loading a legacy desktop-database table into SQLite: the largest table of nwind.mdb read by our
// reader and inserted into an in-memory database, against the sqlite3 shell importing the same
// rows from a CSV file into an in-memory database. Both include starting from the file on disk;
// the shell is a process of its own, so both sides are measured in real time. Prints
// "ours/sqlite3-import = R".
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/common/bench_times.h"
#include "platform/data/connection.h"
#include "platform/data/jet_file.h"
#include "platform/data/jet_import.h"

namespace {

const std::string kFile = LEGACY_BENCH_FILE;

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The table with the most rows, found once.
const data::jet::Table& Largest() {
  static const data::jet::Table table = [] {
    const data::jet::File file(ReadFile(kFile));
    data::jet::Table best;
    for (const auto& t : file.Tables())
      if (t.stored_rows > best.stored_rows) best = t;
    return best;
  }();
  return table;
}

std::string CsvField(const data::jet::Cell& cell) {
  switch (cell.kind) {
    case data::jet::CellKind::kNull:
      return "";
    case data::jet::CellKind::kInteger:
      return std::to_string(cell.integer);
    case data::jet::CellKind::kReal: {
      char text[64];
      std::snprintf(text, sizeof text, "%.17g", cell.real);
      return text;
    }
    default: {
      std::string quoted = "\"";
      for (const char c : cell.bytes) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      return quoted + "\"";
    }
  }
}

// The same rows as CSV, written once for the shell.
const std::string& CsvPath() {
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "legacy_import_bench.csv").string();
    const data::jet::File jet(ReadFile(kFile));
    std::string text;
    for (std::size_t c = 0; c < Largest().columns.size(); ++c) text += (c ? "," : "") + Largest().columns[c].name;
    text += "\n";
    jet.ReadRows(Largest(), [&](std::span<const data::jet::Cell> cells) {
      for (std::size_t c = 0; c < cells.size(); ++c) text += (c ? "," : "") + CsvField(cells[c]);
      text += "\n";
    });
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }();
  return path;
}

// As the program connects to a legacy res.dat: read the file, load the table into memory.
void Ours(benchmark::State& state) {
  for (auto _ : state) {
    data::Connection connection;
    connection.SetConnectionString("Data Source=" + kFile);
    connection.SetLegacyTables({{Largest().name, {}}});
    connection.Open();
  }
  state.SetLabel(Largest().name + ", " + std::to_string(Largest().stored_rows) + " rows");
}

void ShellImport(benchmark::State& state) {
  const std::string command = "sqlite3 :memory: '.import --csv " + CsvPath() + " t' > /dev/null 2>&1";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("the sqlite3 shell is not available");
      return;
    }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RegisterBenchmark("legacy/ours", Ours)->Unit(benchmark::kMillisecond)->UseRealTime();
  benchmark::RegisterBenchmark("legacy/sqlite3-import", ShellImport)->Unit(benchmark::kMillisecond)->UseRealTime();
  bench::TimeReporter reporter(bench::Statistic::kMedian, bench::TimeKind::kReal);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("loading " + Largest().name + " of nwind.mdb", "legacy/ours", "legacy/sqlite3-import",
                      "sqlite3-import");
  benchmark::Shutdown();
  return 0;
}
