// A window moved inside its screen's available area when the place it was
// given would put part of it off the edge (the rule is the shell's InsideArea).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWindow;

namespace quadratic {

// InsideArea and FitInArea on Qt's rectangles.
QPoint InsideArea(const QRect& frame, const QRect& area);
QSize FitInArea(const QSize& client, const QMargins& frame, const QRect& area);

// Moves the window's frame inside its screen's available area when it is
// not already inside.
void KeepInsideScreen(QWindow& window);

}  // namespace quadratic
