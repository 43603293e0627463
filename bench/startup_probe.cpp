// The program's start-up exactly as main() runs it (quadratic::RunProgram),
// ending at the main window's first painted frame: prints that moment
// (CLOCK_MONOTONIC, ns) for startup_bench, which started the clock before
// starting this process, and quits. The watcher is installed from inside the
// application object's constructor (a pre-routine), so the program's own
// path has nothing added to it.
#include <QCoreApplication>
#include <QWindow>

#include "first_paint.h"
#include "main_window.h"
#include "start_up.h"

namespace {

void WatchTheMainWindow() {
  // Never deleted: its destructor would find no application object left.
  static bench::ReportFirstPaint* report =
      new bench::ReportFirstPaint([](QWindow* window) { return Form1 && window == Form1->windowHandle(); });
  (void)report;
}

}  // namespace

int main(int argc, char** argv) {
  qAddPreRoutine(WatchTheMainWindow);
  return quadratic::RunProgram(argc, argv);
}
