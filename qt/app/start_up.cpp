#include "start_up.h"

#include <QGuiApplication>
#include <QWindow>
#include <optional>

#include "application.h"
#include "command_line.h"
#include "display_check.h"
#include "graph_window.h"
#include "main_window.h"

namespace quadratic {

int RunProgram(int argc, char** argv) {
  if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  TDisplayCheck display(argc, argv);
  TApplication application(argc, argv);
  if (!display.Usable()) return 1;
  int exitCode = 0;
  {
    TForm1 form;
    Form1 = &form;
    application.SetMainForm(&form);
    form.show();
    form.activateWindow();  // the keyboard focus starts in Edit1
    exitCode = application.exec();
    Form1 = nullptr;
  }
  // Graph windows still open go with the run; release their contexts while
  // the application object still exists.
  for (QWindow* window : QGuiApplication::topLevelWindows())
    if (auto* graph = dynamic_cast<TfrmGL*>(window)) delete graph;
  return exitCode;
}

}  // namespace quadratic
