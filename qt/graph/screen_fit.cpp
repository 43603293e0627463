/*
 * Works out each axis on its own: Inside places one span within another, InsideArea applies it to
 * x and y, and KeepInsideScreen moves a window to the result.
 */
#include "screen_fit.h"

#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace quadratic {

namespace {

int Inside(int start, int length, int areaStart, int areaLength) {
  // Must precede the clamp, whose upper bound would otherwise fall below its lower one. A span of
  // 400 starting at 1800 on a 1920 screen moves to 1520.
  if (length >= areaLength) return areaStart;
  return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QPoint InsideArea(const QRect& frame, const QRect& area) {
  if (area.isEmpty()) return frame.topLeft();
  return {Inside(frame.left(), frame.width(), area.left(), area.width()),
          Inside(frame.top(), frame.height(), area.top(), area.height())};
}

QSize FitInArea(const QSize& client, const QMargins& frame, const QRect& area) {
  if (area.isEmpty()) return client;
  // What the frame leaves for the client; it may be negative.
  const int width = area.width() - frame.left() - frame.right();
  const int height = area.height() - frame.top() - frame.bottom();
  return {std::min(client.width(), std::max(width, 1)), std::min(client.height(), std::max(height, 1))};
}

void KeepInsideScreen(QWindow& window) {
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect frame = window.frameGeometry();
  const QPoint inside = InsideArea(frame, screen->availableGeometry());
  if (inside != frame.topLeft()) window.setFramePosition(inside);
}

}  // namespace quadratic
