#include "keep_inside_screen.h"

#include <QScreen>
#include <QWindow>

#include "screen_fit.h"

namespace quadratic {

QPoint InsideArea(const QRect& frame, const QRect& area) {
  const TPoint inside = InsideArea(TRect{frame.left(), frame.top(), frame.width(), frame.height()},
                                   TRect{area.left(), area.top(), area.width(), area.height()});
  return {inside.x, inside.y};
}

void KeepInsideScreen(QWindow& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect frame = window.frameGeometry();
  const QPoint inside = InsideArea(frame, screen->availableGeometry());
  if (inside != frame.topLeft()) window.setFramePosition(inside);
}

}  // namespace quadratic
