#pragma once
// The benchmarks' one way to turn measured times into "ours/anchor = R" lines: a console
// reporter that prints as usual and keeps, per benchmark, the time per iteration that the
// ratios use. Both sides of a ratio are measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Which time of a benchmark's repetitions stands for it.
enum class Statistic { kMedian, kMean, kFastest };
// CPU time suits a shared machine; real time suits work done by another process (an X server).
enum class TimeKind { kCpu, kReal };

class TimeReporter : public benchmark::ConsoleReporter {
 public:
  explicit TimeReporter(Statistic statistic = Statistic::kMedian, TimeKind kind = TimeKind::kCpu)
      : statistic_(statistic), kind_(kind) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.iterations <= 0) continue;
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (!times_.count(name)) order_.push_back(name);
      const double t = kind_ == TimeKind::kCpu ? run.GetAdjustedCPUTime() : run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate) {
        times_[name].aggregates[run.aggregate_name] = t;
      } else {
        times_[name].iterations.push_back(t);
      }
    }
  }

  // The time per iteration of the benchmark `name` (function name, then "/args" if any).
  std::optional<double> Time(const std::string& name) const {
    const auto it = times_.find(name);
    if (it == times_.end()) return std::nullopt;
    const Times& t = it->second;
    std::vector<double> v = t.iterations;
    switch (statistic_) {
      case Statistic::kFastest:
        if (!v.empty()) return *std::min_element(v.begin(), v.end());
        return Aggregate(t, "min");
      case Statistic::kMean:
        if (auto a = Aggregate(t, "mean")) return a;
        if (v.empty()) return std::nullopt;
        { double sum = 0; for (double x : v) sum += x; return sum / double(v.size()); }
      case Statistic::kMedian:
        if (auto a = Aggregate(t, "median")) return a;
        if (v.empty()) return std::nullopt;
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    return std::nullopt;
  }

  std::optional<double> Ratio(const std::string& ours, const std::string& anchor) const {
    const auto a = Time(ours);
    const auto b = Time(anchor);
    if (!a || !b || *b <= 0) return std::nullopt;
    return *a / *b;
  }

  // Prints "what: ours/label = R"; prints nothing when either side was not measured.
  void PrintRatio(std::string_view what, const std::string& ours, const std::string& anchor,
                  std::string_view label) const {
    if (const auto r = Ratio(ours, anchor))
      std::printf("%.*s: ours/%.*s = %.2f\n", int(what.size()), what.data(), int(label.size()), label.data(), *r);
  }

  // For benchmarks named CASE/ours and CASE/ANCHOR: one line per case with every anchor.
  void PrintCaseRatios() const {
    std::map<std::string, std::vector<std::string>> anchors;
    std::vector<std::string> cases;
    for (const std::string& name : order_) {
      const auto slash = name.rfind('/');
      if (slash == std::string::npos) continue;
      const std::string key = name.substr(0, slash);
      if (!anchors.count(key)) cases.push_back(key);
      anchors[key].push_back(name.substr(slash + 1));
    }
    std::printf("\n");
    for (const std::string& key : cases) {
      std::string line;
      for (const std::string& anchor : anchors[key]) {
        if (anchor == "ours") continue;
        const auto r = Ratio(key + "/ours", key + "/" + anchor);
        if (!r) continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%sours/%s = %.2f", line.empty() ? " " : ", ", anchor.c_str(), *r);
        line += buf;
      }
      if (!line.empty()) std::printf("%s:%s\n", key.c_str(), line.c_str());
    }
  }

 private:
  struct Times {
    std::vector<double> iterations;
    std::map<std::string, double> aggregates;
  };
  static std::optional<double> Aggregate(const Times& t, const char* which) {
    const auto it = t.aggregates.find(which);
    if (it == t.aggregates.end()) return std::nullopt;
    return it->second;
  }

  Statistic statistic_;
  TimeKind kind_;
  std::vector<std::string> order_;
  std::map<std::string, Times> times_;
};

// main() of a benchmark whose cases are named CASE/ours and CASE/ANCHOR.
inline int RunWithCaseRatios(int argc, char** argv, Statistic statistic = Statistic::kMedian) {
  benchmark::Initialize(&argc, argv);
  TimeReporter reporter(statistic);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintCaseRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
