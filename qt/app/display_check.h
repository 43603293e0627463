// Start-up checks of the window system, so that a session the program cannot
// draw on ends with one line on standard error and exit status 1, instead of
// Qt's abort (no display, a display that cannot be opened, a platform plugin
// that is not installed, each named for every plugin Qt tried) or a crash
// (Qt 6.4's line edit on a display with fewer than 16 bits a pixel).
//
//   quadratic::TDisplayCheck display(argc, argv);   // before the application
//   quadratic::TApplication application(argc, argv);
//   if (!display.Usable()) return 1;
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace quadratic {

// One window-system plugin Qt tries, and the display it opens: "-display
// name" or DISPLAY for "xcb"; WAYLAND_DISPLAY for a Wayland plugin, or
// libwayland's "wayland-0" when that is empty.
struct TPlatform {
  QString name, display;
};

// The plugins Qt tries in turn: those that "-platform names" or
// QT_QPA_PLATFORM names (";" between names, ":options" after one); without
// either, "wayland" then "xcb" in a Wayland session (WAYLAND_DISPLAY set or
// XDG_SESSION_TYPE=wayland), "xcb" alone elsewhere.
struct TWindowSystem {
  QList<TPlatform> platforms;
};
TWindowSystem WindowSystemOf(int argc, char** argv);

// The one line when no plugin could start, with each one's cause in the
// order tried; `missing` names the plugins that are not installed:
//   quadratic: no display is set (DISPLAY is empty); the program needs ...
//   quadratic: cannot open the display ":5" (platform xcb); the program needs ...
//   quadratic: there is no window-system plugin "wayland", and no display is
//     set (DISPLAY is empty); the program needs ...
// `program` is the executable's name.
QString NoWindowSystemMessage(const QString& program, const TWindowSystem& system, const QStringList& missing);
// The plugin started, but its display gives no screen, or a shallow one.
QString UnopenableDisplayMessage(const QString& program, const TPlatform& platform);
QString ShallowDisplayMessage(const QString& program, const TPlatform& platform, int depth);

inline constexpr int kLeastColourDepth = 16;

class TDisplayCheck {
 public:
  // From here until Usable(), Qt's messages are held back; a fatal one
  // (the platform could not be made) writes the matching line instead and
  // ends the process with status 1.
  TDisplayCheck(int argc, char** argv);
  ~TDisplayCheck();
  TDisplayCheck(const TDisplayCheck&) = delete;
  TDisplayCheck& operator=(const TDisplayCheck&) = delete;

  // Once the application object exists: false, with the line written, when
  // the primary screen is missing or shallower than kLeastColourDepth.
  // Messages held back are passed on when the display is usable.
  bool Usable();

 private:
  bool installed_ = false, restored_ = false;
};

}  // namespace quadratic
