/*
 * Moves a frame or cuts a client size to suit an area, treating the two axes independently.
 */
#include "screen_fit.h"

#include <algorithm>

namespace quadratic {

namespace {

int Inside(int start, int length, int areaStart, int areaLength) {
  // This must come before the clamp: a length above the area's would put the upper bound below the
  // lower one, which std::clamp does not allow.
  if (length >= areaLength) return areaStart;
  return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

TPoint InsideArea(const TRect& frame, const TRect& area) {
  if (area.width <= 0 || area.height <= 0) return {frame.left, frame.top};
  return {Inside(frame.left, frame.width, area.left, area.width),
          Inside(frame.top, frame.height, area.top, area.height)};
}

TSize FitInArea(const TSize& client, const TMargins& frame, const TRect& area) {
  if (area.width <= 0 || area.height <= 0) return client;
  const int width = area.width - frame.left - frame.right;
  const int height = area.height - frame.top - frame.bottom;
  // The floor of one pixel is on the room, not the result: a smaller client size stays.
  return {std::min(client.width, std::max(width, 1)), std::min(client.height, std::max(height, 1))};
}

}  // namespace quadratic
