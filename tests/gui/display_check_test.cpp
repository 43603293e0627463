// The program itself, started where it cannot draw: one line on standard
// error and exit status 1, never Qt's abort or a crash. Needs no display of
// its own; the 8-bit case starts one with xvfb-run.
#include "display_check.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

namespace {

// The defaults describe a run that did not start or did not finish in time, so an early return
// from Start fails the callers' checks without a flag of its own.
struct Finished {
  int status = -1;
  bool crashed = true;
  QString stderrText;
};

Finished Start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  Finished run;
  if (!process.waitForStarted(10000)) return run;
  // A program that wrongly opens its window would wait for a user forever, hence the limit. The
  // second wait lets the killed process end before the QProcess is destroyed.
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  // The exit code means something only after a normal exit, so callers check `crashed` as well as
  // `status`.
  run.crashed = process.exitStatus() != QProcess::NormalExit;
  run.status = process.exitCode();
  run.stderrText = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

// The test's own environment without any window-system setting, then `set`
// ("NAME=value"); a null `display` leaves DISPLAY unset. XDG_RUNTIME_DIR is a
// folder of its own, so that libwayland looks for no compositor of this
// machine and has nothing to complain of.
QProcessEnvironment Environment(const char* display, const QStringList& set = {}) {
  // Static, so that one folder serves every call and still exists while the started programs use
  // it; it is removed when the test program ends.
  static const QTemporaryDir runtime;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
  // An empty string is not null: it sets DISPLAY to nothing, a separate case from leaving it
  // unset.
  if (display) environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
  // Splits at the first '=' only, so a value may itself contain one.
  for (const QString& s : set) environment.insert(s.section(u'=', 0, 0), s.section(u'=', 1));
  return environment;
}

// A display number that no server holds on this machine.
QString FreeDisplay() {
  // Either the socket or the lock file of a server rules a number out. After a thousand taken
  // numbers the search ends and gives :5321 untested. Nothing reserves the number that is
  // returned.
  int n = 4321;
  while (n < 5321 && (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                      QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))))
    ++n;
  return QStringLiteral(":%1").arg(n);
}

const QString kProgram = QStringLiteral(QUADRATIC_PROGRAM);
// Ends with the line break the program writes. NoWindowSystemMessage returns its text without one,
// so its test adds it before comparing.
const char* const kNeeds = "the program needs a graphical session (an X11 or Wayland desktop)\n";

TEST(DisplayCheck, RefusesEveryUnusableWindowSystemInOneLine) {
  // A named variable because the rows keep the pointer from constData(); it has to outlive them.
  const QByteArray unopenable = FreeDisplay().toLatin1();
  const std::string x = unopenable.toStdString();
  const struct {
    const char* name;
    const char* display;
    QStringList set;
    QStringList arguments;
    std::string line;
  } rows[] = {
      {"no DISPLAY", nullptr, {}, {}, std::string("quadratic: no display is set (DISPLAY is empty); ") + kNeeds},
      {"empty DISPLAY", "", {}, {}, std::string("quadratic: no display is set (DISPLAY is empty); ") + kNeeds},
      {"a display nobody serves",
       unopenable.constData(),
       {},
       {},
       "quadratic: cannot open the display \"" + x + "\" (platform xcb); " + kNeeds},
      {"-platform nosuch",
       unopenable.constData(),
       {},
       {QStringLiteral("-platform"), QStringLiteral("nosuch")},
       std::string("quadratic: there is no window-system plugin \"nosuch\"; ") + kNeeds},
      // A Wayland session makes Qt try its Wayland plugin, then X11: both
      // causes are named, never a plugin that is there.
      {"WAYLAND_DISPLAY of no compositor, no DISPLAY",
       nullptr,
       {QStringLiteral("WAYLAND_DISPLAY=wayland-quadratic-test")},
       {},
       std::string("quadratic: cannot open the display \"wayland-quadratic-test\" (platform wayland), and no display "
                   "is set (DISPLAY is empty); ") +
           kNeeds},
      {"XDG_SESSION_TYPE=wayland, a display nobody serves",
       unopenable.constData(),
       {QStringLiteral("XDG_SESSION_TYPE=wayland")},
       {},
       "quadratic: cannot open the display \"wayland-0\" (platform wayland), and cannot open the display \"" + x +
           "\" (platform xcb); " + kNeeds},
      // A plugin that is not installed, then X11, as when qt6-wayland is missing.
      {"a missing plugin, then xcb",
       nullptr,
       {QStringLiteral("QT_QPA_PLATFORM=nosuch;xcb")},
       {},
       std::string(
           "quadratic: there is no window-system plugin \"nosuch\", and no display is set (DISPLAY is empty); ") +
           kNeeds},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const Finished run = Start(kProgram, r.arguments, Environment(r.display, r.set));
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    // The whole of standard error is compared, so an extra warning from Qt or a library fails the
    // row too.
    EXPECT_EQ(run.stderrText.toStdString(), r.line);
  }
}

TEST(NoWindowSystemMessage, NamesEachPluginsCauseInTurn) {
  // An empty display name stands for an unset DISPLAY and gives the "no display is set" wording.
  const quadratic::TPlatform wayland{"wayland", "wayland-0"}, x{"xcb", ":5"}, noX{"xcb", ""};
  const struct {
    const char* name;
    QList<quadratic::TPlatform> platforms;
    QStringList missing;
    // A missing plugin is named before its display is considered: xcb with ":5" is reported as
    // missing in the last row, and ":5" is not mentioned.
    const char* line;
  } rows[] = {
      {"no Wayland plugin, no DISPLAY",
       {wayland, noX},
       {"wayland"},
       "q: there is no window-system plugin \"wayland\", and no display is set (DISPLAY is empty); "},
      {"no Wayland plugin, a dead X display",
       {wayland, x},
       {"wayland"},
       "q: there is no window-system plugin \"wayland\", and cannot open the display \":5\" (platform xcb); "},
      {"no plugin at all",
       {wayland, x},
       {"wayland", "xcb"},
       "q: there is no window-system plugin \"wayland\", and there is no window-system plugin \"xcb\"; "},
  };
  for (const auto& r : rows)
    EXPECT_EQ(quadratic::NoWindowSystemMessage("q", {r.platforms}, r.missing).toStdString() + '\n',
              r.line + std::string(kNeeds))
        << r.name;
}

TEST(DisplayCheck, RefusesADisplayOfFewerThanSixteenBits) {
  // xvfb-run starts a server with an 8-bit screen, sets DISPLAY for the program and passes its
  // exit status on. With -a it picks a free server number, so none is given here, and DISPLAY
  // starts out unset.
  const Finished run =
      Start(QStringLiteral("xvfb-run"),
            {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 640x480x8"), kProgram},
            Environment(nullptr));
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.status, 1);
  // The server's number is not known beforehand, so the start and the end of the message are
  // compared separately, and the count of line breaks shows that it is a single line.
  ASSERT_TRUE(run.stderrText.startsWith(QStringLiteral("quadratic: the display \":"))) << run.stderrText.toStdString();
  EXPECT_TRUE(
      run.stderrText.endsWith(QStringLiteral("\" has 8-bit colour; the program needs at least 16 bits a pixel\n")))
      << run.stderrText.toStdString();
  EXPECT_EQ(run.stderrText.count(u'\n'), 1);
}

// The plugins as "name display" in the order tried.
std::string Tried(std::vector<const char*> arguments) {
  // WindowSystemOf takes argv as main does, with char pointers that are not const. The strings are
  // literals, so it must not write through them.
  std::vector<char*> argv;
  for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
  QStringList tried;
  // With an empty display the blank after the name remains, which is why some expected texts end
  // in "xcb ".
  for (const quadratic::TPlatform& p : quadratic::WindowSystemOf(static_cast<int>(argv.size()), argv.data()).platforms)
    tried << p.name + u' ' + p.display;
  return tried.join(QStringLiteral("; ")).toStdString();
}

TEST(WindowSystemOf, ArgumentsBeforeTheEnvironmentAndAWaylandSessionFirst) {
  // The rows fix the precedence: the command line beats the environment, for the platform and for
  // the display (":7" over ":5"). Options after a colon are dropped from the name, so "xcb:foo" is
  // tried as "xcb".
  const struct {
    const char* name;
    std::vector<std::pair<const char*, const char*>> environment;
    std::vector<const char*> arguments;
    const char* tried;
  } rows[] = {
      {"nothing set", {}, {"quadratic"}, "xcb "},
      {"DISPLAY", {{"DISPLAY", ":5"}}, {"quadratic"}, "xcb :5"},
      {"QT_QPA_PLATFORM, a list",
       {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"DISPLAY", ":5"}},
       {"quadratic"},
       "wayland wayland-1; xcb :5"},
      {"-platform over QT_QPA_PLATFORM",
       {{"QT_QPA_PLATFORM", "wayland;xcb"}, {"DISPLAY", ":5"}},
       {"quadratic", "-platform", "xcb"},
       "xcb :5"},
      {"--platform with options and -display",
       {{"DISPLAY", ":5"}},
       {"quadratic", "--platform", "xcb:foo", "-display", ":7"},
       "xcb :7"},
      {"WAYLAND_DISPLAY: Wayland, then X11",
       {{"WAYLAND_DISPLAY", "wayland-1"}},
       {"quadratic"},
       "wayland wayland-1; xcb "},
      {"XDG_SESSION_TYPE=wayland: libwayland's own display",
       {{"XDG_SESSION_TYPE", "wayland"}, {"DISPLAY", ":5"}},
       {"quadratic"},
       "wayland wayland-0; xcb :5"},
      {"XDG_SESSION_TYPE=x11", {{"XDG_SESSION_TYPE", "x11"}}, {"quadratic"}, "xcb "},
  };
  for (const auto& r : rows) {
    // Cleared before each row, so that neither the row before nor the desktop running the tests
    // adds a setting. Unlike Environment(), which builds one for a child, this changes the test
    // program's own environment.
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"}) qunsetenv(name);
    for (const auto& [name, value] : r.environment) qputenv(name, value);
    EXPECT_EQ(Tried(r.arguments), r.tried) << r.name;
  }
  // Removes the last row's settings. The values from before the test are not restored;
  // Environment() drops these four names anyway, so the tests that start the program do not depend
  // on the order.
  for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"}) qunsetenv(name);
}

}  // namespace
