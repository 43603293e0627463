// A window moved inside its screen's available area when the place it was
// given would put part of it off the edge (the rule is the shell's InsideArea).
#pragma once

#include <QPoint>
#include <QRect>

class QWindow;

namespace quadratic {

// InsideArea on Qt's rectangles.
QPoint InsideArea(const QRect& frame, const QRect& area);

// Moves the window's frame inside its screen's available area when it is
// not already inside.
void KeepInsideScreen(QWindow& window);

}  // namespace quadratic
