// The program's whole run, as main() gives it: the command line, the display
// check, the application object, the main window shown with the keyboard
// focus, the message loop, and the graph windows still open released at the
// end. The start-up bench runs this same function.
#pragma once

namespace quadratic {

// The process's exit code.
int RunProgram(int argc, char** argv);

}  // namespace quadratic
