// Windows placed where they were designed to open, unless that would put
// part of them off the available screen (a large scale factor can make the
// designed place unreachable, with the buttons off the edge).
#pragma once

#include <QPoint>
#include <QRect>

class QWindow;

namespace quadratic {

// The frame's own top-left corner when the frame lies inside `area`;
// otherwise the nearest corner that puts it just inside. A frame wider or
// taller than the area keeps its left or top edge at the area's, so the
// title bar stays in reach.
QPoint InsideArea(const QRect& frame, const QRect& area);

// Moves the window's frame inside its screen's available area when it is
// not already inside.
void KeepInsideScreen(QWindow& window);

}  // namespace quadratic
