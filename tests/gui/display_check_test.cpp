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

namespace {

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
  if (!process.waitForFinished(30000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.crashed = process.exitStatus() != QProcess::NormalExit;
  run.status = process.exitCode();
  run.stderrText = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

QProcessEnvironment Environment(const char* display) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  if (display)
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
  else
    environment.remove(QStringLiteral("DISPLAY"));
  return environment;
}

// A display number that no server holds on this machine.
QString FreeDisplay() {
  int n = 4321;
  while (n < 5321 && (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                      QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))))
    ++n;
  return QStringLiteral(":%1").arg(n);
}

const QString kProgram = QStringLiteral(QUADRATIC_PROGRAM);
const char* const kNeeds = "the program needs a graphical session (an X11 or Wayland desktop)\n";

TEST(DisplayCheck, RefusesEveryUnusableWindowSystemInOneLine) {
  const QByteArray unopenable = FreeDisplay().toLatin1();
  const struct {
    const char* name;
    const char* display;
    QStringList arguments;
    std::string line;
  } rows[] = {
      {"no DISPLAY", nullptr, {}, std::string("quadratic: no display is set (DISPLAY is empty); ") + kNeeds},
      {"empty DISPLAY", "", {}, std::string("quadratic: no display is set (DISPLAY is empty); ") + kNeeds},
      {"a display nobody serves",
       unopenable.constData(),
       {},
       "quadratic: cannot open the display \"" + unopenable.toStdString() + "\" (platform xcb); " + kNeeds},
      {"-platform nosuch",
       unopenable.constData(),
       {QStringLiteral("-platform"), QStringLiteral("nosuch")},
       std::string("quadratic: there is no window-system plugin \"nosuch\"; ") + kNeeds},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const Finished run = Start(kProgram, r.arguments, Environment(r.display));
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderrText.toStdString(), r.line);
  }
}

TEST(DisplayCheck, RefusesADisplayOfFewerThanSixteenBits) {
  const Finished run =
      Start(QStringLiteral("xvfb-run"),
            {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 640x480x8"), kProgram},
            Environment(nullptr));
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.status, 1);
  ASSERT_TRUE(run.stderrText.startsWith(QStringLiteral("quadratic: the display \":"))) << run.stderrText.toStdString();
  EXPECT_TRUE(
      run.stderrText.endsWith(QStringLiteral("\" has 8-bit colour; the program needs at least 16 bits a pixel\n")))
      << run.stderrText.toStdString();
  EXPECT_EQ(run.stderrText.count(u'\n'), 1);
}

TEST(WindowSystemOf, ArgumentsBeforeTheEnvironment) {
  qputenv("QT_QPA_PLATFORM", "wayland;xcb");
  qputenv("WAYLAND_DISPLAY", "wayland-1");
  qputenv("DISPLAY", ":5");
  const struct {
    const char* name;
    std::vector<const char*> arguments;
    const char *platform, *display;
  } rows[] = {
      {"environment", {"quadratic"}, "wayland", "wayland-1"},
      {"-platform", {"quadratic", "-platform", "xcb"}, "xcb", ":5"},
      {"--platform with options and -display", {"quadratic", "--platform", "xcb:foo", "-display", ":7"}, "xcb", ":7"},
  };
  for (const auto& r : rows) {
    std::vector<char*> argv;
    for (const char* a : r.arguments) argv.push_back(const_cast<char*>(a));
    const quadratic::TWindowSystem system = quadratic::WindowSystemOf(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(system.platform.toStdString(), r.platform) << r.name;
    EXPECT_EQ(system.display.toStdString(), r.display) << r.name;
  }
  qunsetenv("QT_QPA_PLATFORM");
  qunsetenv("WAYLAND_DISPLAY");
  qunsetenv("DISPLAY");
  char name[] = "quadratic";
  char* bare[] = {name};
  const quadratic::TWindowSystem fallback = quadratic::WindowSystemOf(1, bare);
  EXPECT_EQ(fallback.platform.toStdString(), "xcb");
  EXPECT_EQ(fallback.display.toStdString(), "");
}

}  // namespace
