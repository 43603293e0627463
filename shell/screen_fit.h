// Windows open where they were designed to, unless that would put part of
// them off the available screen (a large scale factor can make the designed
// place unreachable, with the buttons off the edge).
#pragma once

namespace quadratic {

struct TRect {
  int left, top, width, height;
};

struct TPoint {
  int x, y;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int width, height;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// How far a window's frame reaches beyond its client area on each side.
struct TMargins {
  int left, top, right, bottom;
};

// The frame's own top-left corner when the frame lies inside `area`;
// otherwise the nearest corner that puts it just inside. A frame wider or
// taller than the area keeps its left or top edge at the area's, so the
// title bar stays in reach. An empty area changes nothing.
//   frame 500, 20, 300 x 200 in 0, 0, 640 x 512 -> 340, 20
//   frame 224, 251, 648 x 428 in 0, 0, 640 x 512 -> 0, 84
TPoint InsideArea(const TRect& frame, const TRect& area);

// The client size of a window whose frame adds `frame` round it, cut where
// the frame would be wider or taller than `area` (to no less than one
// pixel); a size that fits, or any size on an empty area, stays as it is.
//   807 x 692 with no frame in 640 x 512         -> 640 x 512
//   807 x 692 with 4, 24, 4, 4 in 640 x 512      -> 632 x 484
//   640 x 400 with 4, 24, 4, 4 in 640 x 512      -> 632 x 400
TSize FitInArea(const TSize& client, const TMargins& frame, const TRect& area);

}  // namespace quadratic
