// The program's start-up as app/main.cpp does it, ending at the main
// window's first painted frame: prints that moment (CLOCK_MONOTONIC, ns) for
// startup_bench, which started the clock before starting this process.

#include "main_window.h"
#include "application.h"
#include "first_paint.h"

int main(int argc, char** argv) {
  quadratic::TApplication application(argc, argv);
  TForm1 form;
  Form1 = &form;
  application.SetMainForm(&form);
  const bench::ReportFirstPaint report(form);
  form.show();
  const int code = application.exec();
  Form1 = nullptr;
  return code;
}
