// Start-up: the application object, the main window, the message loop.
#include <QGuiApplication>
#include <QWindow>

#include "application.h"
#include "command_line.h"
#include "display_check.h"
#include "graph_window.h"
#include "main_accessible.h"
#include "main_window.h"

int main(int argc, char** argv) {
  if (const std::optional<int> answered = quadratic::AnswerCommandLine(argc, argv)) return *answered;
  quadratic::TDisplayCheck display(argc, argv);
  quadratic::TApplication application(argc, argv);
  if (!display.Usable()) return 1;
  int exitCode = 0;
  {
    TForm1 form;
    Form1 = &form;
    application.SetMainForm(&form);
    application.SetErrorDescriber(
        [&form](std::string_view message) { return quadratic::ErrorDescription(form, message); });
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
