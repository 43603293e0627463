// --help and --version, answered before any GUI object exists, so they work
// without a display. Every other argument is left to Qt (its own options) or
// ignored, as a launcher may pass one.
#pragma once

#include <QStringList>
#include <optional>
#include <string>

namespace quadratic {

// The application id of the desktop entry, the icon and the AppStream data.
inline constexpr char kApplicationId[] = "org.quadratic.Quadratic";

// The text to print for these arguments (the program's name first), or
// nothing when they ask for neither help nor the version.
std::optional<std::string> CommandLineAnswer(const QStringList& arguments);

// Prints the answer, if any, to standard output and gives the exit code;
// nothing when the program should start as usual.
std::optional<int> AnswerCommandLine(int argc, char** argv);

}  // namespace quadratic
