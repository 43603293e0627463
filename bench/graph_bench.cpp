// The graph window in real GL contexts (on the bench's own X server,
// own_display.h):
//   - the first graph window of the process, against later ones: what the
//     first press of Graph costs once (the driver, its compiler, the fonts);
//   - the process CPU time of one paint at 807 x 692 for coefficients that
//     push the world rectangle to huge, infinite and NaN bounds, against the
//     defaults, the two alternating round by round;
//   - the time from the Graph press to the new window's first swapped frame;
//   - the memory each open graph window adds, and what is left once 20 have
//     been opened and closed.
// Every figure is a median over rounds unless it is once per process.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWindow>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "first_paint.h"
#include "graph_window.h"
#include "main_window.h"
#include "own_display.h"
#include "paired.h"
#include "quadratic.h"
#include "resident_memory.h"
#include "target_summary.h"

namespace {

constexpr double kMiB = 1024;  // in KiB

struct Coefficients {
  const char* name;
  const char *a, *b, *c;
};
constexpr Coefficients kDefaults{"defaults", "-1", "6", "-5"};
constexpr Coefficients kCases[] = {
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

// Closing a graph window destroys it later, from the event loop.
void Settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

quadratic::TQuadratic Solved(const Coefficients& k) {
  quadratic::TQuadratic quad{};
  quadratic::SolveQuadratic(quad, k.a, k.b, k.c);
  return quad;
}

// The main window and the Graph press as the user makes it, so that the
// placement and show are the user's; the clock stops once the new window's
// first frame has been swapped.
class GraphPress {
 public:
  GraphPress() : firstPaint_(IsGraph) {
    Form1 = &form_;
    form_.show();
    ProcessUntil([&] { return form_.windowHandle() && form_.windowHandle()->isExposed(); });
    firstPaint_.painted = [&](QWindow* window) {
      paintedAt_ = std::chrono::steady_clock::now();
      painted_ = static_cast<TfrmGL*>(window);
      // A later window may be made at the same address.
      QObject::connect(window, &QObject::destroyed, [this, window] { firstPaint_.Forget(window); });
    };
  }
  ~GraphPress() { Form1 = nullptr; }

  // Seconds from the press to the first frame; negative when none came. The
  // window stays open.
  double Press(TfrmGL** opened = nullptr) {
    painted_ = nullptr;
    const auto pressedAt = std::chrono::steady_clock::now();
    form_.Button2Click();
    if (!ProcessUntil([&] { return painted_ != nullptr; })) return -1;
    if (opened) *opened = painted_;
    return std::chrono::duration<double>(paintedAt_ - pressedAt).count();
  }

 private:
  TForm1 form_;
  bench::FirstPaint firstPaint_;
  TfrmGL* painted_ = nullptr;
  std::chrono::steady_clock::time_point paintedAt_;
};

// Measured in main() before any benchmark, since it happens once a process.
struct TFirstWindow {
  double seconds = -1;
  long addedKiB = 0;
} FirstWindow;

void MeasureFirstWindow() {
  quadratic::Quad = Solved(kDefaults);
  GraphPress press;
  QCoreApplication::processEvents();
  const long before = testsupport::ResidentKiB();
  TfrmGL* window = nullptr;
  FirstWindow.seconds = press.Press(&window);
  FirstWindow.addedKiB = testsupport::ResidentKiB() - before;
  delete window;
  Settle();
}

// The first window against the median of later ones, each opened alone.
void FirstGraphWindow(benchmark::State& state) {
  if (FirstWindow.seconds < 0) {
    state.SkipWithError("the first graph window was never painted");
    return;
  }
  GraphPress press;
  std::vector<double> seconds, addedKiB;
  for (auto _ : state) {
    for (int i = 0; i < 10; ++i) {
      const long before = testsupport::ResidentKiB();
      TfrmGL* window = nullptr;
      const double s = press.Press(&window);
      if (s < 0) {
        state.SkipWithError("a graph window was never painted");
        return;
      }
      seconds.push_back(s);
      addedKiB.push_back(static_cast<double>(testsupport::ResidentKiB() - before));
      delete window;
      Settle();
    }
    state.SetIterationTime(FirstWindow.seconds);
  }
  const double later = bench::Median(seconds), laterKiB = bench::Median(addedKiB);
  state.counters["first_ms"] = FirstWindow.seconds * 1e3;
  state.counters["later_ms"] = later * 1e3;
  state.counters["once_ms"] = (FirstWindow.seconds - later) * 1e3;
  state.counters["first_MiB"] = static_cast<double>(FirstWindow.addedKiB) / kMiB;
  state.counters["later_MiB"] = laterKiB / kMiB;
  state.counters["once_MiB"] = (static_cast<double>(FirstWindow.addedKiB) - laterKiB) / kMiB;
}

// Paints of `k` against paints of the defaults in the same window, 15
// rounds of 10 paints each side.
void Paint(benchmark::State& state, Coefficients k) {
  const quadratic::TQuadratic before = quadratic::Quad, ours = Solved(k), defaults = Solved(kDefaults);
  bool shown = false;
  bench::FirstPaint firstPaint(IsGraph);
  firstPaint.painted = [&](QWindow*) { shown = true; };
  auto window = std::make_unique<TfrmGL>();
  if (!ProcessUntil([&] { return shown; })) {
    state.SkipWithError("the graph window was never painted");
    return;
  }
  constexpr int kPaints = 10;
  const auto paints = [&](const quadratic::TQuadratic& quad) {
    quadratic::Quad = quad;
    const double start = bench::ProcessCpuSeconds();
    for (int i = 0; i < kPaints; ++i) window->FormPaint();
    return (bench::ProcessCpuSeconds() - start) / kPaints;
  };
  bench::TPaired paired;
  for (auto _ : state) {
    paired = bench::Alternate(
        15, [&] { return paints(ours); }, [&] { return paints(defaults); });
    state.SetIterationTime(paired.ours);
  }
  state.counters["ours_ms"] = paired.ours * 1e3;
  state.counters["defaults_ms"] = paired.peer * 1e3;
  state.counters["ratio"] = paired.ratio;
  window.reset();
  Settle();
  quadratic::Quad = before;
}

// Press to first frame, each window closed before the next press.
void PressToFirstFrame(benchmark::State& state) {
  quadratic::Quad = Solved(kDefaults);
  GraphPress press;
  std::vector<double> seconds;
  for (auto _ : state) {
    TfrmGL* window = nullptr;
    const double s = press.Press(&window);
    if (s < 0) {
      state.SkipWithError("the graph window was never painted");
      break;
    }
    seconds.push_back(s);
    state.SetIterationTime(s);
    delete window;
    Settle();
  }
  state.counters["median_ms"] = bench::Median(seconds) * 1e3;
}

// 20 windows opened by Graph presses, all painted, then all closed; the
// figures are against one window open, over three rounds.
void MemoryPerWindow(benchmark::State& state) {
  constexpr int kWindows = 20;
  quadratic::Quad = Solved(kDefaults);
  GraphPress press;
  std::vector<double> perWindow, left;
  for (auto _ : state) {
    std::vector<QPointer<TfrmGL>> windows;
    const auto open = [&] {
      TfrmGL* window = nullptr;
      if (press.Press(&window) < 0) return false;
      windows.emplace_back(window);
      return true;
    };
    if (!open()) {
      state.SkipWithError("a graph window was never painted");
      break;
    }
    Settle();
    const long withOne = testsupport::ResidentKiB();
    while (static_cast<int>(windows.size()) < kWindows && open()) {
    }
    Settle();
    const long withAll = testsupport::ResidentKiB();
    for (const QPointer<TfrmGL>& window : windows)
      if (window) window->close();
    Settle();
    const long closed = testsupport::ResidentKiB();
    perWindow.push_back(static_cast<double>(withAll - withOne) / (kWindows - 1));
    left.push_back(static_cast<double>(closed - withOne));
  }
  state.counters["per_window_MiB"] = bench::Median(perWindow) / kMiB;
  state.counters["left_after_closing_MiB"] = bench::Median(left) / kMiB;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::OwnDisplay display;
  if (!display.Ready()) return 1;
  QApplication application(argc, argv);
  MeasureFirstWindow();

  benchmark::RegisterBenchmark("graph/first_window", FirstGraphWindow)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  std::vector<bench::TTarget> targets;
  for (const Coefficients& k : kCases) {
    const std::string name = std::string("graph/paint/") + k.name;
    benchmark::RegisterBenchmark(name.c_str(), Paint, k)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    targets.push_back({name, "ratio", "paint " + std::string(k.name) + " / paint of the defaults", 2, "x"});
  }
  benchmark::RegisterBenchmark("graph/press_to_first_frame", PressToFirstFrame)
      ->UseManualTime()
      ->Iterations(20)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("graph/memory_per_window", MemoryPerWindow)->Iterations(3);

  // A press is answered within a tenth of a second; the first of a run, which
  // loads the driver, within two.
  targets.push_back({"graph/press_to_first_frame", "median_ms", "Graph press to first frame, median", 100, "ms"});
  targets.push_back({"graph/first_window", "first_ms", "first Graph press of the run to first frame", 200, "ms"});
  // The driver and its compiler loaded once, not once a window.
  targets.push_back({"graph/first_window", "once_MiB", "memory of the first window beyond a later one's", 96, "MiB"});
  targets.push_back({"graph/memory_per_window", "per_window_MiB", "memory per open graph window", 16, "MiB"});
  targets.push_back(
      {"graph/memory_per_window", "left_after_closing_MiB", "left after 20 opened and closed, vs one open", 15, "MiB"});

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::TargetSummary summary(std::move(targets));
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  return 0;
}
