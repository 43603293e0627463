#include "display_check.h"

#include <unistd.h>

#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <utility>

namespace quadratic {

namespace {

struct THeld {
  QtMsgType type;
  QString text;
};

// One start-up at a time: what the handler needs is process-wide anyway.
QtMessageHandler previousHandler = nullptr;
QList<THeld>* held = nullptr;
TWindowSystem* heldSystem = nullptr;
QString* heldProgram = nullptr;

void WriteLine(const QString& line) {
  const QByteArray bytes = (line + u'\n').toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  std::fflush(stderr);
}

void HoldMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtFatalMsg) {
    held->append({type, text});
    return;
  }
  const TWindowSystem& system = *heldSystem;
  bool unknown = false;
  for (const THeld& m : *held)
    unknown = unknown || m.text.contains(QStringLiteral("Could not find the Qt platform plugin"));
  if (unknown)
    WriteLine(UnknownPlatformMessage(*heldProgram, system));
  else if (system.display.isEmpty())
    WriteLine(NoDisplayMessage(*heldProgram, system));
  else
    WriteLine(UnopenableDisplayMessage(*heldProgram, system));
  // Inside Qt's half-made application object: nothing else may run now.
  _exit(1);
}

QString Argument(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0 || (argv[i][0] == '-' && std::strcmp(argv[i] + 1, name) == 0))
      return QString::fromLocal8Bit(argv[i + 1]);
  return QString();
}

constexpr auto kNeeds = "the program needs a graphical session (an X11 or Wayland desktop)";

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

}  // namespace

TWindowSystem WindowSystemOf(int argc, char** argv) {
  TWindowSystem system;
  system.platform = Argument(argc, argv, "-platform");
  if (system.platform.isEmpty()) system.platform = qEnvironmentVariable("QT_QPA_PLATFORM").section(u';', 0, 0);
  system.platform = system.platform.section(u':', 0, 0);  // "xcb:option" names the plugin "xcb"
  if (system.platform.isEmpty()) system.platform = QStringLiteral("xcb");
  system.display = Argument(argc, argv, "-display");
  if (system.display.isEmpty())
    system.display =
        qEnvironmentVariable(system.platform.startsWith(QStringLiteral("wayland")) ? "WAYLAND_DISPLAY" : "DISPLAY");
  return system;
}

QString NoDisplayMessage(const QString& program, const TWindowSystem& system) {
  const char* variable = system.platform.startsWith(QStringLiteral("wayland")) ? "WAYLAND_DISPLAY" : "DISPLAY";
  return QStringLiteral("%1: no display is set (%2 is empty); %3")
      .arg(program, QString::fromLatin1(variable), QString::fromLatin1(kNeeds));
}

QString UnopenableDisplayMessage(const QString& program, const TWindowSystem& system) {
  return QStringLiteral("%1: cannot open the display %2 (platform %3); %4")
      .arg(program, Quoted(system.display), system.platform, QString::fromLatin1(kNeeds));
}

QString UnknownPlatformMessage(const QString& program, const TWindowSystem& system) {
  return QStringLiteral("%1: there is no window-system plugin %2; %3")
      .arg(program, Quoted(system.platform), QString::fromLatin1(kNeeds));
}

QString ShallowDisplayMessage(const QString& program, const TWindowSystem& system, int depth) {
  return QStringLiteral("%1: the display %2 has %3-bit colour; the program needs at least %4 bits a pixel")
      .arg(program, Quoted(system.display))
      .arg(depth)
      .arg(kLeastColourDepth);
}

TDisplayCheck::TDisplayCheck(int argc, char** argv) {
  if (held) return;
  held = new QList<THeld>;
  heldSystem = new TWindowSystem(WindowSystemOf(argc, argv));
  heldProgram = new QString(QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "quadratic")).fileName());
  previousHandler = qInstallMessageHandler(HoldMessages);
  installed_ = true;
}

bool TDisplayCheck::Usable() {
  if (!installed_ || restored_) return true;
  qInstallMessageHandler(previousHandler);
  restored_ = true;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int depth = screen ? screen->depth() : 0;
  if (depth < kLeastColourDepth) {
    WriteLine(screen ? ShallowDisplayMessage(*heldProgram, *heldSystem, depth)
                     : UnopenableDisplayMessage(*heldProgram, *heldSystem));
    return false;
  }
  const QMessageLogContext context;
  for (const THeld& m : std::exchange(*held, {})) previousHandler(m.type, context, m.text);
  return true;
}

TDisplayCheck::~TDisplayCheck() {
  if (!installed_) return;
  if (!restored_) qInstallMessageHandler(previousHandler);
  delete held;
  delete heldSystem;
  delete heldProgram;
  held = nullptr;
  heldSystem = nullptr;
  heldProgram = nullptr;
}

}  // namespace quadratic
