/*
 * Answers the help and version options without an application object. AnswerCommandLine decodes
 * argv, lets CommandLineAnswer choose the text, and prints it. An empty result means start as
 * usual, while a number is the exit code to end with, so 0 must not be confused with no answer.
 */
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <cstdio>

namespace quadratic {

namespace {

// Adjacent literals join into one string, so each line needs its own \n. The text goes to standard
// output byte for byte, with no conversion to the locale's encoding.
constexpr char kHelp[] =
    "Usage: quadratic [options]\n"
    "A teaching tool for the quadratic function y = ax^2 + bx + c. Type a, b and c\n"
    "into the main window for a worked solution (roots, vertex, further points),\n"
    "six properties of the function, or a graph window.\n"
    "\n"
    "Numbers are read and shown with the decimal mark of the user's locale.\n"
    "\n"
    "Keys and mouse:\n"
    "  Tab, Shift+Tab  Move through a, b, c, Решение, График, Выход, the output\n"
    "                  box and Свойства, in this order and round again.\n"
    "  Enter, Space    Press the focused button.\n"
    "  Alt+F4          Close the window; the main window, as Выход, ends the\n"
    "                  program with all its graph windows.\n"
    "  Ctrl+P          Print the worksheet, the output box's lines and the graph\n"
    "                  on one A4 page, through the print dialog (which also\n"
    "                  writes a PDF file); in the main window and a graph window.\n"
    "  Ctrl+C          In a graph window: copy the picture to the clipboard.\n"
    "  Ctrl+S          In a graph window: save the picture as PNG or SVG.\n"
    "  Right button    In a graph window: a menu with the three (Копировать\n"
    "                  рисунок, Сохранить рисунок…, Печать…).\n"
    "\n"
    "Files: the program writes a picture only where you save one, and a PDF\n"
    "file only where the print dialog is told to. Qt's file dialog keeps its\n"
    "folders and layout in ~/.config/QtProject.conf (under $XDG_CONFIG_HOME\n"
    "when that is set). The program writes nothing else and keeps nothing\n"
    "between runs; an OpenGL driver may keep a cache of its own.\n"
    "\n"
    "Options:\n"
    "  -h, --help     Show this help and exit.\n"
    "  -v, --version  Show the version and exit.\n"
    "\n"
    "Qt's own options (-platform, -style, -reverse, ...) work as in any Qt\n"
    "program; any other argument is ignored. See also: man quadratic.\n";

}  // namespace

// The parser skips the first element as the program's name, so a list without it would lose its
// first option.
std::optional<std::string> CommandLineAnswer(const QStringList& arguments) {
  QCommandLineParser parser;
  // One dash or two alike, and never letters run together: Qt's own
  // -reverse or -stylesheet must not read as -v or -h.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  // The options are added as ordinary ones and only parse() is called, so the parser itself
  // neither prints nor exits. Parsing goes on past an unknown option: in "quadratic -reverse -v"
  // the -v is still found.
  parser.addOption(help);
  parser.addOption(version);
  // Unknown options are no error: they are Qt's, or a launcher's, or noise.
  (void)parser.parse(arguments);
  // Help is tested first, so it wins when both options are given.
  if (parser.isSet(help)) return std::string(kHelp);
  // The literals around QUADRATIC_VERSION are joined at compile time, so the macro must itself
  // expand to a string literal.
  if (parser.isSet(version)) return std::string("quadratic " QUADRATIC_VERSION "\n");
  return std::nullopt;
}

std::optional<int> AnswerCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const std::optional<std::string> answer = CommandLineAnswer(arguments);
  if (!answer) return std::nullopt;
  // The count written is not looked at here: a failed write sets the stream's error flag, and
  // output still in the buffer can fail as late as the flush. The return below tests both and
  // gives 1 on failure.
  std::fwrite(answer->data(), 1, answer->size(), stdout);
  // A full disk or a closed pipe is an error the caller should see.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace quadratic
