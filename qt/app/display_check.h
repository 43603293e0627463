// Start-up checks of the window system, so that a session the program cannot
// draw on ends with one line on standard error and exit status 1, instead of
// Qt's abort (no display, a display that cannot be opened, an unknown
// platform plugin) or a crash (Qt 6.4's line edit on a display with fewer
// than 16 bits a pixel).
//
//   quadratic::TDisplayCheck display(argc, argv);   // before the application
//   quadratic::TApplication application(argc, argv);
//   if (!display.Usable()) return 1;
#pragma once

#include <QString>
#include <QtGlobal>

namespace quadratic {

// The platform plugin asked for, by "-platform name" or QT_QPA_PLATFORM
// (its first entry), "xcb" when neither says; and the display it opens, by
// "-display name" or DISPLAY (WAYLAND_DISPLAY for "wayland").
struct TWindowSystem {
  QString platform, display;
};
TWindowSystem WindowSystemOf(int argc, char** argv);

// The one line for each refusal; `program` is the executable's name.
QString NoDisplayMessage(const QString& program, const TWindowSystem& system);
QString UnopenableDisplayMessage(const QString& program, const TWindowSystem& system);
QString UnknownPlatformMessage(const QString& program, const TWindowSystem& system);
QString ShallowDisplayMessage(const QString& program, const TWindowSystem& system, int depth);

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
