// Hostile texts in the main window (on the bench's own X server): the time
// from the Solve click to the error box on the screen for refused texts of
// 1 KB to 10 MB (target: within 0.2 s, MISSED printed where not), and the
// share of one core the idle program takes with such a text in a focused
// edit box (goal: near zero; no figure set).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "application.h"
#include "main_window.h"
#include "own_display.h"
#include "paired.h"
#include "target_summary.h"

namespace {

// Digits and one letter at the end, so the whole text is read before the refusal.
QString RefusedText(qsizetype bytes) { return QString(bytes - 1, u'7') + u'x'; }

// The event loop, blocking between events as the program's own loop does.
void Settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Notes the moment a message box has been shown and painted, then closes it.
class BoxWatch : public QObject {
 public:
  BoxWatch() { qApp->installEventFilter(this); }
  ~BoxWatch() override { qApp->removeEventFilter(this); }
  std::chrono::steady_clock::time_point shownAt;
  bool shown = false;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(receiver);
    if (box && event->type() == QEvent::Show && !shown) {
      shown = true;
      QTimer::singleShot(0, box, [this, box] {
        box->repaint();  // its first frame, as the user would see it
        shownAt = std::chrono::steady_clock::now();
        box->done(0);
      });
    }
    return false;
  }
};

void ClickToBox(benchmark::State& state, qsizetype bytes) {
  TForm1 form;
  Form1 = &form;
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) state.SkipWithError("the main window never became active");
  form.Edit1->setText(RefusedText(bytes));
  Settle(200);
  std::vector<double> seconds;
  for (auto _ : state) {
    // As after a paste: the text's box has the focus, and the click takes it.
    form.Edit1->setFocus();
    Settle(50);
    BoxWatch watch;
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    if (!watch.shown) {
      state.SkipWithError("no error box");
      break;
    }
    seconds.push_back(std::chrono::duration<double>(watch.shownAt - start).count());
    state.SetIterationTime(seconds.back());
    Settle(50);
  }
  state.counters["median_ms"] = bench::Median(seconds) * 1e3;
  Form1 = nullptr;
}

// Process CPU time over wall time while the loop idles, the caret blinking
// in a box that holds the text: an edit box or the output box.
template <bool kOutputBox>
void IdleWithText(benchmark::State& state) {
  TForm1 form;
  Form1 = &form;
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) state.SkipWithError("the main window never became active");
  if (kOutputBox) {
    form.RichEdit1->setPlainText(RefusedText(state.range(0)));
    form.RichEdit1->setFocus();
  } else {
    form.Edit1->setText(RefusedText(state.range(0)));
    form.Edit1->setFocus();
  }
  Settle(500);
  double share = 0;
  for (auto _ : state) {
    const double cpu = bench::ProcessCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    Settle(3000);
    share = (bench::ProcessCpuSeconds() - cpu) / (static_cast<double>(wall.elapsed()) * 1e-3);
  }
  state.counters["cpu_percent"] = 100 * share;
  Form1 = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::OwnDisplay display;
  if (!display.Ready()) return 1;
  quadratic::TApplication application(argc, argv);
  // The error box for a refused text is on the screen within 0.2 s of the
  // click, whatever the text's length.
  std::vector<bench::TTarget> targets;
  for (const int bytes : {1 << 10, 20000, 100 << 10, 1 << 20, 10 << 20}) {
    const std::string name = "refusal/click_to_box/" + std::to_string(bytes);
    benchmark::RegisterBenchmark(name.c_str(), ClickToBox, bytes)
        ->UseManualTime()
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    targets.push_back({name, "median_ms",
                       "Solve click to error box, " + std::to_string(bytes) + " bytes refused, median", 200, "ms"});
  }
  benchmark::RegisterBenchmark("refusal/idle_cpu/edit_box", IdleWithText<false>)
      ->Arg(1)
      ->Arg(1 << 20)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("refusal/idle_cpu/output_box", IdleWithText<true>)
      ->Arg(1 << 20)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::TargetSummary summary(std::move(targets));
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  return 0;
}
