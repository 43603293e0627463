/*
 * Adapts Qt's rectangles, margins and sizes to the plain structs TRect, TMargins, TSize and TPoint
 * and back; the arithmetic belongs to the overloads taking those structs.
 */
#include "keep_inside_screen.h"

#include <QScreen>
#include <QWindow>

#include "screen_fit.h"

namespace quadratic {

QPoint InsideArea(const QRect& frame, const QRect& area) {
  // Width and height are passed, not right() and bottom(), which QRect gives as one less than the
  // true edge.
  const TPoint inside = InsideArea(TRect{frame.left(), frame.top(), frame.width(), frame.height()},
                                   TRect{area.left(), area.top(), area.width(), area.height()});
  return {inside.x, inside.y};
}

QSize FitInArea(const QSize& client, const QMargins& frame, const QRect& area) {
  const TSize fitted = FitInArea(TSize{client.width(), client.height()},
                                 TMargins{frame.left(), frame.top(), frame.right(), frame.bottom()},
                                 TRect{area.left(), area.top(), area.width(), area.height()});
  return {fitted.width, fitted.height};
}

void KeepInsideScreen(QWindow& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect frame = window.frameGeometry();
  const QPoint inside = InsideArea(frame, screen->availableGeometry());
  // An unchanged corner sends no move request to the window system.
  if (inside != frame.topLeft()) window.setFramePosition(inside);
}

}  // namespace quadratic
