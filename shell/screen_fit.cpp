#include "screen_fit.h"

#include <algorithm>

namespace quadratic {

namespace {

int Inside(int start, int length, int areaStart, int areaLength) {
  if (length >= areaLength) return areaStart;
  return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

TPoint InsideArea(const TRect& frame, const TRect& area) {
  if (area.width <= 0 || area.height <= 0) return {frame.left, frame.top};
  return {Inside(frame.left, frame.width, area.left, area.width),
          Inside(frame.top, frame.height, area.top, area.height)};
}

}  // namespace quadratic
