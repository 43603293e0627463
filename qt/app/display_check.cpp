/*
 * Replaces Qt's abort at start-up, when no window system can be opened, with one plain line on
 * standard error. A TDisplayCheck made before the application object works out which platforms Qt
 * will try and installs a handler that holds back Qt's messages. A fatal message then prints the
 * reason and ends the process. Otherwise Usable, called once the application exists, restores the
 * old handler, checks the screen's colour depth and either refuses or passes the held messages on.
 */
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
// These three are owned by the one TDisplayCheck that installed the handler. A held that is not
// null marks that check as active, and the handler uses all three without testing them.
QList<THeld>* held = nullptr;
TWindowSystem* heldSystem = nullptr;
QString* heldProgram = nullptr;

void WriteLine(const QString& line) {
  const QByteArray bytes = (line + u'\n').toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  std::fflush(stderr);
}

// Qt's words for a plugin it could not find: `Could not find the Qt platform plugin "name" in ""`.
QStringList MissingPlugins(const QList<THeld>& messages) {
  static const QString lead = QStringLiteral("Could not find the Qt platform plugin \"");
  // The name is what stands between the lead and the next quote: a rest of `xcb" in ""` gives xcb.
  QStringList missing;
  for (const THeld& m : messages)
    if (const qsizetype at = m.text.indexOf(lead); at >= 0) missing << m.text.mid(at + lead.size()).section(u'"', 0, 0);
  return missing;
}

void HoldMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtFatalMsg) {
    held->append({type, text});
    return;
  }
  WriteLine(NoWindowSystemMessage(*heldProgram, *heldSystem, MissingPlugins(*held)));
  // Inside Qt's half-made application object: nothing else may run now.
  _exit(1);
}

QString Argument(int argc, char** argv, const char* name) {
  // Stopping one short of the end ensures that a value follows the option. One dash or two are
  // accepted, the first match wins, and an option in last place counts as not given.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0 || (argv[i][0] == '-' && std::strcmp(argv[i] + 1, name) == 0))
      return QString::fromLocal8Bit(argv[i + 1]);
  return QString();
}

constexpr auto kNeeds = "the program needs a graphical session (an X11 or Wayland desktop)";

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

bool IsWayland(const QString& plugin) { return plugin.startsWith(QStringLiteral("wayland")); }

QString Refusal(const QString& program, const QString& cause) {
  // All three go into a single arg call, so a % sign within the cause is not taken for a
  // placeholder.
  return QStringLiteral("%1: %2; %3").arg(program, cause, QString::fromLatin1(kNeeds));
}

QString CannotOpen(const TPlatform& platform) {
  return QStringLiteral("cannot open the display %1 (platform %2)").arg(Quoted(platform.display), platform.name);
}

// The plugin the application runs on, as the start-up saw it.
TPlatform PlatformInUse(const TWindowSystem& system) {
  const QString name = QGuiApplication::platformName();
  for (const TPlatform& p : system.platforms)
    if (p.name == name) return p;
  return system.platforms.isEmpty() ? TPlatform{name, QString()} : system.platforms.constFirst();
}

}  // namespace

TWindowSystem WindowSystemOf(int argc, char** argv) {
  // The command line goes before the environment, and that before a guess from the session. With
  // neither set and WAYLAND_DISPLAY present, the list is "wayland;xcb": two platforms, each with
  // its own display.
  QString names = Argument(argc, argv, "-platform");
  if (names.isEmpty()) names = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (names.isEmpty()) {
    const bool waylandSession = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                                qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland");
    names = waylandSession ? QStringLiteral("wayland;xcb") : QStringLiteral("xcb");
  }
  const QString xDisplay = [&] {
    const QString given = Argument(argc, argv, "-display");
    return given.isEmpty() ? qEnvironmentVariable("DISPLAY") : given;
  }();
  TWindowSystem system;
  for (const QString& entry : names.split(u';', Qt::SkipEmptyParts)) {
    TPlatform platform{entry.section(u':', 0, 0), xDisplay};  // "xcb:option" names the plugin "xcb"
    if (IsWayland(platform.name)) {
      // The -display option and DISPLAY apply to X11 only; Wayland has its own variable, and its
      // client library falls back to wayland-0.
      platform.display = qEnvironmentVariable("WAYLAND_DISPLAY");
      if (platform.display.isEmpty()) platform.display = QStringLiteral("wayland-0");
    }
    system.platforms.append(platform);
  }
  // A value such as ";" yields no entries. This fallback keeps the list from being empty, so a
  // refusal has at least one cause to name.
  if (system.platforms.isEmpty()) system.platforms.append({QStringLiteral("xcb"), xDisplay});
  return system;
}

QString NoWindowSystemMessage(const QString& program, const TWindowSystem& system, const QStringList& missing) {
  // One cause for each platform, in the order tried. A missing plugin is named before an empty
  // display, since without the plugin the display does not matter.
  QStringList causes;
  for (const TPlatform& p : system.platforms) {
    if (missing.contains(p.name))
      causes << QStringLiteral("there is no window-system plugin %1").arg(Quoted(p.name));
    else if (p.display.isEmpty())
      causes << QStringLiteral("no display is set (DISPLAY is empty)");
    else
      causes << CannotOpen(p);
  }
  return Refusal(program, causes.join(QStringLiteral(", and ")));
}

QString UnopenableDisplayMessage(const QString& program, const TPlatform& platform) {
  return Refusal(program, platform.display.isEmpty() ? QStringLiteral("no display is set (DISPLAY is empty)")
                                                     : CannotOpen(platform));
}

QString ShallowDisplayMessage(const QString& program, const TPlatform& platform, int depth) {
  return QStringLiteral("%1: the display %2 has %3-bit colour; the program needs at least %4 bits a pixel")
      .arg(program, Quoted(platform.display))
      .arg(depth)
      .arg(kLeastColourDepth);
}

TDisplayCheck::TDisplayCheck(int argc, char** argv) {
  // A second check made while one is active stays passive: its Usable returns true and its
  // destructor leaves the shared state alone.
  if (held) return;
  held = new QList<THeld>;
  // Qt's application constructor removes its own options from argv, so -platform and -display must
  // be read before it runs.
  heldSystem = new TWindowSystem(WindowSystemOf(argc, argv));
  heldProgram = new QString(QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "quadratic")).fileName());
  // Installed last, because a message may arrive at once and the handler needs all three objects.
  previousHandler = qInstallMessageHandler(HoldMessages);
  installed_ = true;
}

bool TDisplayCheck::Usable() {
  if (!installed_ || restored_) return true;
  qInstallMessageHandler(previousHandler);
  restored_ = true;
  const QScreen* screen = QGuiApplication::primaryScreen();
  // No screen at all counts as depth 0 and so takes the refusal path, with its own message.
  const int depth = screen ? screen->depth() : 0;
  if (depth < kLeastColourDepth) {
    const TPlatform platform = PlatformInUse(*heldSystem);
    WriteLine(screen ? ShallowDisplayMessage(*heldProgram, platform, depth)
                     : UnopenableDisplayMessage(*heldProgram, platform));
    return false;
  }
  const QMessageLogContext context;
  // The list is emptied as it is taken, so each message is passed on once. The context is blank
  // because only type and text were kept; the source position is lost.
  for (const THeld& m : std::exchange(*held, {})) previousHandler(m.type, context, m.text);
  return true;
}

TDisplayCheck::~TDisplayCheck() {
  if (!installed_) return;
  // The handler has to go before the objects it uses, or a message in between would reach freed
  // memory. Messages still held at this point are dropped.
  if (!restored_) qInstallMessageHandler(previousHandler);
  delete held;
  delete heldSystem;
  delete heldProgram;
  // Null again, so that a later TDisplayCheck can install itself.
  held = nullptr;
  heldSystem = nullptr;
  heldProgram = nullptr;
}

}  // namespace quadratic
