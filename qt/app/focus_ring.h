// The keyboard focus drawn plainly: a ring kRingWidth pixels wide, kRingGap
// pixels clear of the focused control, round whichever edit box, button or
// output box of one window has the focus. The window paints it on its own
// background, outside the control, so no control moves or is covered and
// both sides of the ring are the window's colour. The colour is the
// palette's highlight, darkened (or, on a dark window, lightened) until it
// stands at least kRingContrast : 1 against the window's colour.
//   Fusion's light palette: highlight #308cc6 on window #efefef is 3.21 : 1,
//   kept as it is; a yellow #ffff00 highlight there (1.01 : 1) is darkened.
#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRect>

class QPalette;
class QWidget;

namespace quadratic {

inline constexpr int kRingWidth = 2, kRingGap = 1;
inline constexpr double kRingContrast = 3;

// WCAG's relative luminance of an sRGB colour, 0 (black) to 1 (white), and
// the contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) with L1 the
// lighter: 21 for black on white, 1 for a colour on itself.
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// The ring's colour in `palette`.
QColor FocusRingColour(const QPalette& palette);

class TFocusRing : public QObject {
 public:
  // Draws the ring in `window` from now on; owned by it.
  explicit TFocusRing(QWidget* window);

  // The ring's outer edge round `control`, in the window's coordinates.
  static QRect RingBounds(const QWidget& control, const QWidget& window);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(QWidget* now);
  void Repaint();

  QWidget* window_;
  QPointer<QWidget> control_;
  QRect drawn_;
};

}  // namespace quadratic
