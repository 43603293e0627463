// The graph window in a real GL context (run it under Xvfb without a
// display): the CPU time of one paint at 807 x 692 for coefficients that push
// the world rectangle to huge, infinite and NaN bounds, against the defaults;
// the time from the Graph press to the new window's first swapped frame; and
// the memory that each open graph window adds.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "main_window.h"
#include "graph_window.h"
#include "first_paint.h"
#include "quadratic.h"
#include "ratio_summary.h"
#include "resident_memory.h"

namespace {

struct Coefficients {
  const char* name;
  const char *a, *b, *c;
};
constexpr Coefficients kCases[] = {
    {"defaults", "-1", "6", "-5"},
    {"1,0,-1e12", "1", "0", "-1e12"},
    {"1e300,0,0", "1e300", "0", "0"},
    {"1e400,0,0", "1e400", "0", "0"},
    // Roots at +-14.5: 49 verticals at unit step and 47 horizontals, about
    // the most grid lines any coefficients give.
    {"1,0,-210.25", "1", "0", "-210.25"},
};

bool IsGraph(QWindow* window) { return dynamic_cast<TfrmGL*>(window) != nullptr; }

// Runs the event loop until `done` or a few seconds have passed.
template <typename Done>
bool ProcessUntil(Done done) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

void Paint(benchmark::State& state, Coefficients k) {
  quadratic::TQuadratic before = quadratic::Quad;
  quadratic::SolveQuadratic(quadratic::Quad, k.a, k.b, k.c);
  bool shown = false;
  bench::FirstPaint firstPaint(IsGraph);
  firstPaint.painted = [&](QWindow*) { shown = true; };
  auto window = std::make_unique<TfrmGL>();
  if (!ProcessUntil([&] { return shown; })) state.SkipWithError("the graph window was never painted");
  for (auto _ : state) window->FormPaint();
  window.reset();
  QCoreApplication::processEvents();
  quadratic::Quad = before;
}

// Button2Click itself, so the placement and show are the user's; the clock
// stops once the first frame has been swapped.
void PressToFirstFrame(benchmark::State& state) {
  TForm1 form;
  Form1 = &form;
  form.show();
  ProcessUntil([&] { return form.windowHandle() && form.windowHandle()->isExposed(); });
  quadratic::SolveQuadratic(quadratic::Quad, "-1", "6", "-5");

  QWindow* painted = nullptr;
  std::chrono::steady_clock::time_point paintedAt;
  bench::FirstPaint firstPaint(IsGraph);
  firstPaint.painted = [&](QWindow* window) {
    paintedAt = std::chrono::steady_clock::now();
    painted = window;
  };
  for (auto _ : state) {
    painted = nullptr;
    const auto pressedAt = std::chrono::steady_clock::now();
    form.Button2Click();
    if (!ProcessUntil([&] { return painted != nullptr; })) {
      state.SkipWithError("the graph window was never painted");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(paintedAt - pressedAt).count());
    firstPaint.Forget(painted);
    delete painted;
    QCoreApplication::processEvents();
  }
  Form1 = nullptr;
}

// Opens windows one by one, each painted, and reports the growth per window.
void MemoryPerWindow(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  quadratic::SolveQuadratic(quadratic::Quad, "-1", "6", "-5");
  int shown = 0;
  bench::FirstPaint firstPaint(IsGraph);
  firstPaint.painted = [&](QWindow*) { ++shown; };
  // One window first, so that what is made once per process is not counted.
  auto warm = std::make_unique<TfrmGL>();
  ProcessUntil([&] { return shown == 1; });
  for (auto _ : state) {
    const long before = testsupport::ResidentKiB();
    std::vector<std::unique_ptr<TfrmGL>> windows;
    for (int i = 0; i < count; ++i) windows.push_back(std::make_unique<TfrmGL>());
    ProcessUntil([&] { return shown == count + 1; });
    const long after = testsupport::ResidentKiB();
    state.counters["KiB_per_window"] = static_cast<double>(after - before) / count;
    windows.clear();
    QCoreApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  for (const Coefficients& k : kCases) {
    benchmark::RegisterBenchmark((std::string("graph/paint/") + k.name).c_str(), Paint, k)
        ->MeasureProcessCPUTime()
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("graph/press_to_first_frame", PressToFirstFrame)
      ->UseManualTime()
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("graph/memory_per_window", MemoryPerWindow)->Arg(20)->Iterations(1);

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  using bench::Goal;
  bench::RatioSummary summary({
      {"graph/paint/1,0,-1e12/process_time", "graph/paint/defaults/process_time", Goal::kWithin, 2},
      {"graph/paint/1e300,0,0/process_time", "graph/paint/defaults/process_time", Goal::kWithin, 2},
      {"graph/paint/1e400,0,0/process_time", "graph/paint/defaults/process_time", Goal::kWithin, 2},
      {"graph/paint/1,0,-210.25/process_time", "graph/paint/defaults/process_time", Goal::kWithin, 2},
  });
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  return 0;
}
