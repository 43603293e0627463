// --help and --version: which command lines they answer, and the built
// program answering them without a display.
#include "command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QStringList>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr char kVersionLine[] = "quadratic 1.0.0\n";
// An array rather than a pointer, so that sizeof gives the text's length plus its terminating
// null; the comparisons below take that 1 off.
constexpr char kUsageLine[] = "Usage: quadratic [options]\n";

enum class Answer { kNone, kHelp, kVersion };

struct Row {
  const char* name;
  QStringList arguments;  // after the program's name
  Answer answer;
};

TEST(CommandLineAnswer, HelpAndVersionAnswerEverythingElseIsLeftAlone) {
  const Row rows[] = {
      {"nothing", {}, Answer::kNone},
      {"--help", {"--help"}, Answer::kHelp},
      {"-h", {"-h"}, Answer::kHelp},
      {"-help", {"-help"}, Answer::kHelp},
      {"--version", {"--version"}, Answer::kVersion},
      {"-v", {"-v"}, Answer::kVersion},
      {"-version", {"-version"}, Answer::kVersion},
      {"help wins", {"--version", "--help"}, Answer::kHelp},
      {"after Qt's options", {"-platform", "offscreen", "-style", "fusion", "--version"}, Answer::kVersion},
      {"after an unknown option", {"--frobnicate", "-v"}, Answer::kVersion},
      // Qt's own one-dash words that hold the letters v or h.
      {"-reverse", {"-reverse"}, Answer::kNone},
      {"-visual", {"-visual", "TrueColor"}, Answer::kNone},
      {"-stylesheet", {"-stylesheet", "a.qss"}, Answer::kNone},
      {"-platformtheme", {"-platformtheme", "gtk3"}, Answer::kNone},
      {"unknown option", {"--frobnicate"}, Answer::kNone},
      {"a file a launcher passed", {"/home/student/lesson.txt"}, Answer::kNone},
      {"after --", {"--", "--help", "--version"}, Answer::kNone},
  };
  // A missing answer is an empty optional, not an empty string. value_or turns it into a mismatch
  // with a readable message.
  for (const Row& row : rows) {
    const std::optional<std::string> answer = quadratic::CommandLineAnswer(QStringList{"quadratic"} + row.arguments);
    switch (row.answer) {
      case Answer::kNone:
        EXPECT_FALSE(answer) << row.name;
        break;
      case Answer::kVersion:
        EXPECT_EQ(answer.value_or("none"), kVersionLine) << row.name;
        break;
      case Answer::kHelp:
        // Must be an ASSERT: the next checks dereference the optional, so the test has to stop
        // here when it is empty.
        ASSERT_TRUE(answer) << row.name;
        EXPECT_EQ(answer->substr(0, sizeof kUsageLine - 1), kUsageLine) << row.name;
        EXPECT_NE(answer->find("\n  -h, --help     Show this help and exit.\n"
                               "  -v, --version  Show the version and exit.\n"),
                  std::string::npos)
            << row.name;
        break;
    }
  }
}

struct ProgramRun {
  std::string out;
  // Stays -1 when the pipe cannot be opened, and is set to -1 when the command did not exit
  // normally, so neither passes for an exit status.
  int status = -1;
};

// The built program, with no display to connect to.
ProgramRun RunProgram(const std::string& arguments) {
  // The shell gets the program's path in quotes, so blanks in it survive, but the arguments bare,
  // so that a caller can add a redirection such as ">/dev/full".
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" QUADRATIC_PROGRAM "' " + arguments;
  ProgramRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // Reads until the output ends before closing the pipe; closing it earlier could stop a program
  // that is still writing. pclose then waits for the command and gives its status.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(CommandLineAnswer, TheProgramAnswersWithoutADisplay) {
  const ProgramRun version = RunProgram("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, kVersionLine);

  // The xcb platform cannot start without a display, so status 0 here shows that the answer comes
  // before Qt opens its window system, even when a platform is asked for.
  const ProgramRun help = RunProgram("-platform xcb --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.substr(0, sizeof kUsageLine - 1), kUsageLine);
  // Ties the program to the function tested above: the whole output must be the same text, with
  // nothing added.
  EXPECT_EQ(help.out, quadratic::CommandLineAnswer({"quadratic", "--help"}).value_or("none"));

  // An answer that cannot be written is a failure.
  EXPECT_EQ(RunProgram("--version >/dev/full").status, 1);
}

}  // namespace
