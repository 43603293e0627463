#include "start_up.h"

#include <fontconfig/fontconfig.h>

#include <QGuiApplication>
#include <QWindow>
#include <clocale>
#include <optional>
#include <string_view>
#include <thread>

#include "application.h"
#include "command_line.h"
#include "display_check.h"
#include "graph_window.h"
#include "main_accessible.h"
#include "main_window.h"

namespace quadratic {

int RunProgram(int argc, char** argv) {
  if (const std::optional<int> answered = AnswerCommandLine(argc, argv)) return *answered;
  // Reading fontconfig's configuration and font caches is the largest single
  // step of start-up, and the main window's first text waits for it, while
  // the application object spends about as long connecting to the display
  // and loading its plugins without needing it: so fontconfig (thread-safe)
  // reads them on a thread of its own meanwhile. The locale is the
  // environment's from here on, as the application object would set it.
  std::setlocale(LC_ALL, "");
  std::jthread fonts([] { FcInit(); });
  TDisplayCheck display(argc, argv);
  TApplication application(argc, argv);
  fonts.join();  // else the first text would start a second reading
  if (!display.Usable()) return 1;
  int exitCode = 0;
  {
    TForm1 form;
    Form1 = &form;
    application.SetMainForm(&form);
    application.SetErrorDescriber(
        [&form](std::string_view message) { return ErrorDescription(form, message); });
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
