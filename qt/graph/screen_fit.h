// Windows placed where they were designed to open, unless that would put
// part of them off the available screen (a large scale factor can make the
// designed place unreachable, with the buttons off the edge).
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWindow;

namespace quadratic {

// The frame's own top-left corner when the frame lies inside `area`;
// otherwise the nearest corner that puts it just inside. A frame wider or
// taller than the area keeps its left or top edge at the area's, so the
// title bar stays in reach.
QPoint InsideArea(const QRect& frame, const QRect& area);

// The client size of a window whose frame adds `frame` round it, cut where
// the frame would be wider or taller than `area` (to no less than one
// pixel); a size that fits, or any size on an empty area, stays as it is.
QSize FitInArea(const QSize& client, const QMargins& frame, const QRect& area);

// Moves the window's frame inside its screen's available area when it is
// not already inside.
void KeepInsideScreen(QWindow& window);

}  // namespace quadratic
