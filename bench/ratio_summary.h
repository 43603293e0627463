// A console reporter that also prints, after the usual table, how many times
// faster each of our conversions ran than its C library peer in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// kFaster: peer time / our time, at least target.
// kWithin: our time / reference time, at most target.
enum class Goal { kFaster, kWithin };

struct RatioRow {
  std::string ours;  // benchmark names
  std::string peer;
  Goal goal;
  double target;          // 0: report only
  bool wallTime = false;  // for benchmarks timed by hand or in real time
};

class RatioSummary : public benchmark::ConsoleReporter {
 public:
  explicit RatioSummary(std::vector<RatioRow> rows) : rows_(std::move(rows)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
        cpuPerIteration_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        realPerIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-44s %-36s %8s %8s\n", "ours", "against", "ratio", "target");
    for (const RatioRow& row : rows_) {
      const auto& times = row.wallTime ? realPerIteration_ : cpuPerIteration_;
      const auto ours = times.find(row.ours);
      const auto peer = times.find(row.peer);
      if (ours == times.end() || peer == times.end() || ours->second <= 0) continue;
      const bool faster = row.goal == Goal::kFaster;
      const double ratio = faster ? peer->second / ours->second : ours->second / peer->second;
      const bool met = row.target <= 0 || (faster ? ratio >= row.target : ratio <= row.target);
      if (!met) ++missed_;
      constexpr std::size_t kTargetText = 16;  // ">=" or "<=", a number, "x"
      char target[kTargetText] = "-";
      if (row.target > 0) std::snprintf(target, sizeof target, "%s%.1fx", faster ? ">=" : "<=", row.target);
      std::printf("%-44s %-36s %7.2fx %8s%s\n", row.ours.c_str(), row.peer.c_str(), ratio, target,
                  met ? "" : "  MISSED");
    }
    std::fflush(stdout);
  }

  int missed() const { return missed_; }

 private:
  std::vector<RatioRow> rows_;
  std::map<std::string, double> cpuPerIteration_;
  std::map<std::string, double> realPerIteration_;
  int missed_ = 0;
};

}  // namespace bench
