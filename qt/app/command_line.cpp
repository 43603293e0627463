#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <cstdio>

namespace quadratic {

namespace {

constexpr char kHelp[] =
    "Usage: quadratic [options]\n"
    "A teaching tool for the quadratic function y = ax^2 + bx + c. Type a, b and c\n"
    "into the main window for a worked solution (roots, vertex, further points),\n"
    "six properties of the function, or a graph window.\n"
    "\n"
    "Numbers are read and shown with the decimal mark of the user's locale. The\n"
    "program reads and writes no files and keeps nothing between runs.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n"
    "\n"
    "Qt's own options (-platform, -style, -reverse, ...) work as in any Qt\n"
    "program; any other argument is ignored.\n";

}  // namespace

std::optional<std::string> CommandLineAnswer(const QStringList& arguments) {
  QCommandLineParser parser;
  // One dash or two alike, and never letters run together: Qt's own
  // -reverse or -stylesheet must not read as -v or -h.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  // Unknown options are no error: they are Qt's, or a launcher's, or noise.
  (void)parser.parse(arguments);
  if (parser.isSet(help)) return std::string(kHelp);
  if (parser.isSet(version)) return std::string("quadratic " QUADRATIC_VERSION "\n");
  return std::nullopt;
}

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const std::optional<std::string> answer = CommandLineAnswer(arguments);
  if (!answer) return std::nullopt;
  std::fwrite(answer->data(), 1, answer->size(), stdout);
  // A full disk or a closed pipe is an error the caller should see.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace quadratic
