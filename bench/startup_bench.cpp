// Start-up: from process start to the main window's first painted frame,
// the program (startup_probe) against a bare Qt program with the same
// fourteen controls (bare_startup); and the peak memory of each. Needs a
// display; run under Xvfb without one.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "monotonic.h"
#include "ratio_summary.h"

extern char** environ;

namespace {

struct Start {
  double seconds = -1;  // negative: no painted frame reported
  long peakKiB = 0;
};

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
  char text[64] = {};
  std::size_t used = 0;
  for (ssize_t n; used + 1 < sizeof text && (n = read(pipeFds[0], text + used, sizeof text - 1 - used)) > 0;) {
    used += static_cast<std::size_t>(n);
  }
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (used > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    start.seconds = static_cast<double>(std::stoll(text) - startedAt) * 1e-9;
    start.peakKiB = usage.ru_maxrss;
  }
  return start;
}

void StartUp(benchmark::State& state, std::string path) {
  long peakKiB = 0;
  for (auto _ : state) {
    const Start start = RunOnce(path);
    if (start.seconds < 0) {
      state.SkipWithError(("no painted frame from " + path).c_str());
      break;
    }
    state.SetIterationTime(start.seconds);
    peakKiB = std::max(peakKiB, start.peakKiB);
  }
  state.counters["peak_KiB"] = static_cast<double>(peakKiB);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
  for (const char* helper : {"startup_probe", "bare_startup"}) {
    benchmark::RegisterBenchmark((std::string("startup/") + helper).c_str(), StartUp, (here / helper).string())
        ->UseManualTime()
        ->Iterations(40)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::RatioSummary summary({
      {"startup/startup_probe/iterations:40/manual_time", "startup/bare_startup/iterations:40/manual_time",
       bench::Goal::kWithin, 1.2, true},
  });
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  return 0;
}
