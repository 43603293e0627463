// Start-up: from process start to the main window's first painted frame,
// the program's own start-up (startup_probe runs what main() runs) against a
// bare Qt program with the same fourteen controls (bare_startup), started in
// pairs, the one that goes first alternating; medians over 100 pairs, and the
// median of the pairs' ratios. Also the CPU time each used by its first frame
// (every thread's) and the peak memory of each. Both run on the bench's own
// X server (own_display.h), which does not reset between them.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "monotonic.h"
#include "own_display.h"
#include "paired.h"
#include "target_summary.h"

extern char** environ;

namespace {

struct Start {
  double seconds = -1;  // negative: no painted frame reported
  double cpuSeconds = 0;
  long peakKiB = 0;
};

// Room for the one line a helper prints: two counts of nanoseconds.
constexpr std::size_t kReplyBuffer = 64;

// Starts the helper, reads the moment of its first frame, waits for its end.
Start RunOnce(const std::string& path) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid;
  const long long startedAt = bench::MonotonicNs();
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  Start start;
  if (spawned != 0) {
    close(pipeFds[0]);
    return start;
  }
  char text[kReplyBuffer] = {};
  std::size_t used = 0;
  for (ssize_t n; used + 1 < sizeof text && (n = read(pipeFds[0], text + used, sizeof text - 1 - used)) > 0;) {
    used += static_cast<std::size_t>(n);
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (used > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    std::size_t end = 0;
    start.seconds = static_cast<double>(std::stoll(text, &end) - startedAt) * 1e-9;
    start.cpuSeconds = static_cast<double>(std::stoll(text + end)) * 1e-9;
    start.peakKiB = usage.ru_maxrss;
  }
  return start;
}

void StartUpPairs(benchmark::State& state, const std::string& program, const std::string& bare) {
  std::vector<double> programKiB, bareKiB, programCpu, bareCpu;
  const auto side = [](const std::string& path, std::vector<double>& peaks, std::vector<double>& cpu) {
    const Start start = RunOnce(path);
    if (start.seconds >= 0) {
      peaks.push_back(static_cast<double>(start.peakKiB));
      cpu.push_back(start.cpuSeconds);
    }
    return start.seconds;
  };
  bench::TPaired paired;
  for (auto _ : state) {
    paired = bench::Alternate(
        static_cast<int>(state.range(0)), [&] { return side(program, programKiB, programCpu); },
        [&] { return side(bare, bareKiB, bareCpu); });
    if (paired.rounds < static_cast<std::size_t>(state.range(0))) {
      state.SkipWithError("a helper reported no painted frame");
      return;
    }
    state.SetIterationTime(paired.ours);
  }
  state.counters["program_ms"] = paired.ours * 1e3;
  state.counters["bare_ms"] = paired.peer * 1e3;
  state.counters["ratio"] = paired.ratio;
  state.counters["program_peak_MiB"] = bench::Median(programKiB) / 1024;
  state.counters["bare_peak_MiB"] = bench::Median(bareKiB) / 1024;
  // The work each did, whatever the machine's other load: CPU time to the
  // first frame, every thread's, and the median of the pairs' ratios.
  std::vector<double> cpuRatios;
  for (std::size_t i = 0; i < programCpu.size() && i < bareCpu.size(); ++i)
    if (bareCpu[i] > 0) cpuRatios.push_back(programCpu[i] / bareCpu[i]);
  state.counters["program_cpu_ms"] = bench::Median(programCpu) * 1e3;
  state.counters["bare_cpu_ms"] = bench::Median(bareCpu) * 1e3;
  state.counters["cpu_ratio"] = bench::Median(cpuRatios);
}

}  // namespace

int main(int argc, char** argv) {
  const bench::OwnDisplay display;
  if (!display.Ready()) return 1;
  const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
  benchmark::RegisterBenchmark("startup/pairs", StartUpPairs, (here / "startup_probe").string(),
                               (here / "bare_startup").string())
      ->Arg(100)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::TargetSummary summary({
      {"startup/pairs", "ratio", "start-up to first frame / the bare program's, median of pairs", 1.15, "x"},
  });
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  return 0;
}
