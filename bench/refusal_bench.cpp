// Hostile texts in the main window (on the bench's own X server): the time
// from the Solve click to the error box on the screen for refused texts of
// 1 KB to 10 MB (target: within 0.2 s); the time from the Solve click to the
// painted output box for a valid 10 MB text, and from a keystroke in a box
// holding 10 MB to its paint (target: within 0.5 s each); and the share of
// one core the idle program takes with such a text in a focused edit box
// (goal: near zero; no figure set). Each target row says MISSED when the
// figure misses it.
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
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <chrono>
#include <functional>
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

// The main window shown and active, the record's owner while a bench runs.
struct TActiveForm {
  TForm1 form;
  explicit TActiveForm(benchmark::State& state) {
    Form1 = &form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) state.SkipWithError("the main window never became active");
  }
  ~TActiveForm() { Form1 = nullptr; }
  TActiveForm(const TActiveForm&) = delete;
  TActiveForm& operator=(const TActiveForm&) = delete;
};

void ClickToBox(benchmark::State& state, qsizetype bytes) {
  TActiveForm active(state);
  TForm1& form = active.form;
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
}

// A valid coefficient text of `bytes` bytes: -1 written with a long run of
// leading zeros, which every line of the report that quotes a repeats.
QString ValidText(qsizetype bytes) { return u'-' + QString(bytes - 2, u'0') + u'1'; }

// Seconds from the start of `act` to the end of the next paint of `widget`
// that follows it.
class PaintWatch : public QObject {
 public:
  // On the application, after (so before) the long-line painter, which
  // takes the paints of the boxes it draws.
  explicit PaintWatch(QWidget* widget) : widget_(widget) { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }

  double Seconds(const std::function<void()>& act) {
    painted_ = false;
    const auto start = std::chrono::steady_clock::now();
    act();
    // The paint comes as a posted update request; processEvents returns
    // only once the events it delivered are handled.
    while (!painted_ && std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (receiver == widget_ && event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  QWidget* widget_;
  bool painted_ = false;
};

// Solve with a valid text of range(0) bytes in Edit1: click to the painted
// output box, median of the iterations.
void SolveValid(benchmark::State& state) {
  TActiveForm active(state);
  TForm1& form = active.form;
  form.Edit1->setText(ValidText(state.range(0)));
  Settle(200);
  std::vector<double> seconds;
  for (auto _ : state) {
    form.RichEdit1->clear();
    Settle(50);
    PaintWatch watch(form.RichEdit1->viewport());
    const double took = watch.Seconds([&] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
    if (form.RichEdit1->document()->blockCount() < 16) {
      state.SkipWithError("the report is not in the box");
      break;
    }
    state.SetIterationTime(took);
    seconds.push_back(took);
    Settle(50);
  }
  state.counters["median_ms"] = bench::Median(seconds) * 1e3;
}

// A key typed at the end of a line of range(0) bytes, to its box's paint,
// median of the iterations: in Edit1, or in the output box filled by Solve.
template <bool kOutputBox>
void Keystroke(benchmark::State& state) {
  TActiveForm active(state);
  TForm1& form = active.form;
  form.Edit1->setText(ValidText(state.range(0)));
  QWidget* typed = form.Edit1;
  QWidget* painted = form.Edit1;
  if (kOutputBox) {
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTextCursor cursor(form.RichEdit1->document()->findBlockByNumber(2));  // the function with a's text
    cursor.movePosition(QTextCursor::EndOfBlock);
    form.RichEdit1->setTextCursor(cursor);
    typed = form.RichEdit1;
    painted = form.RichEdit1->viewport();
  } else {
    form.Edit1->end(false);
  }
  typed->setFocus();
  Settle(300);
  std::vector<double> seconds;
  for (auto _ : state) {
    PaintWatch watch(painted);
    const double took = watch.Seconds([&] { QTest::keyClick(typed, Qt::Key_0); });
    state.SetIterationTime(took);
    seconds.push_back(took);
    Settle(20);
  }
  state.counters["median_ms"] = bench::Median(seconds) * 1e3;
}

// Process CPU time over wall time while the loop idles, the caret blinking
// in a box that holds the text: an edit box or the output box.
template <bool kOutputBox>
void IdleWithText(benchmark::State& state) {
  TActiveForm active(state);
  TForm1& form = active.form;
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
  benchmark::RegisterBenchmark("refusal/solve_valid", SolveValid)
      ->Arg(1 << 20)
      ->Arg(10 << 20)
      ->UseManualTime()
      ->Iterations(5)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("refusal/keystroke/edit_box", Keystroke<false>)
      ->Arg(10 << 20)
      ->UseManualTime()
      ->Iterations(9)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("refusal/keystroke/output_box", Keystroke<true>)
      ->Arg(10 << 20)
      ->UseManualTime()
      ->Iterations(9)
      ->Unit(benchmark::kMillisecond);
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
  // Figures of the last argument of each: the 10 MB rows.
  targets.push_back(
      {"refusal/solve_valid", "median_ms", "Solve with a valid 10 MB text, click to the painted box", 500, "ms"});
  targets.push_back(
      {"refusal/keystroke/edit_box", "median_ms", "keystroke in an edit box holding 10 MB, to its paint", 500, "ms"});
  targets.push_back({"refusal/keystroke/output_box", "median_ms",
                     "keystroke on a 10 MB line of the output box, to its paint", 500, "ms"});
  bench::TargetSummary summary(std::move(targets));
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  return 0;
}
