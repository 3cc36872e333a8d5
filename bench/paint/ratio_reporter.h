#pragma once
// Runs the registered benchmarks and prints, per case, the time of "ours" over each anchor
// measured in the same run. Benchmarks are named CASE/ours and CASE/ANCHOR.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace paint_bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // With repetitions, the medians stand for their runs.
      const bool aggregate = r.run_type == Run::RT_Aggregate;
      if (aggregate && r.aggregate_name != "median") continue;
      if (!aggregate && r.repetitions > 1) continue;
      const std::string name = r.run_name.str();
      const auto slash = name.rfind('/');
      if (slash == std::string::npos || r.iterations == 0) continue;
      const std::string key = name.substr(0, slash);
      if (!times_.count(key)) order_.push_back(key);
      times_[key][name.substr(slash + 1)] = r.GetAdjustedCPUTime();
    }
  }

  void PrintRatios() const {
    std::printf("\n");
    for (const std::string& key : order_) {
      const auto& t = times_.at(key);
      const auto ours = t.find("ours");
      if (ours == t.end()) continue;
      std::printf("%s:", key.c_str());
      const char* sep = " ";
      for (const auto& [anchor, time] : t) {
        if (anchor == "ours") continue;
        std::printf("%sours/%s = %.2f", sep, anchor.c_str(), ours->second / time);
        sep = ", ";
      }
      std::printf("\n");
    }
  }

 private:
  std::vector<std::string> order_;
  std::map<std::string, std::map<std::string, double>> times_;
};

inline int RunWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace paint_bench
