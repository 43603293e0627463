// A console reporter for the window benches: after the usual table, one row
// per target with the figure a benchmark reported in a counter, the target,
// and MISSED where the figure is on the wrong side of it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct TTarget {
  std::string benchmark;  // the name it was registered under
  std::string counter;
  std::string what;  // the row's text
  double atMost;     // the figure must not exceed this
  const char* unit;  // for the figure and the target, as printed
};

class TargetSummary : public benchmark::ConsoleReporter {
 public:
  explicit TargetSummary(std::vector<TTarget> targets) : targets_(std::move(targets)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      for (const auto& [name, counter] : run.counters) figures_[{run.run_name.function_name, name}] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-64s %12s %12s\n", "target", "measured", "at most");
    for (const TTarget& t : targets_) {
      const auto figure = figures_.find({t.benchmark, t.counter});
      if (figure == figures_.end()) continue;  // not run (a filter, or it failed)
      const bool met = figure->second <= t.atMost;
      if (!met) ++missed_;
      std::printf("%-64s %8.2f %-3s %8.2f %-3s%s\n", t.what.c_str(), figure->second, t.unit, t.atMost, t.unit,
                  met ? "" : "  MISSED");
    }
    std::fflush(stdout);
  }

  int missed() const { return missed_; }

 private:
  std::vector<TTarget> targets_;
  std::map<std::pair<std::string, std::string>, double> figures_;
  int missed_ = 0;
};

}  // namespace bench
