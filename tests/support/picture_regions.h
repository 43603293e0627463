// Reading a graph window's picture by colour: where the pixels of one
// colour lie inside a region, and how a line runs. Coordinates are window
// pixels with the origin at the bottom left, as OpenGL has them.
#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace testsupport {

inline bool SameColour(QRgb a, QRgb b, int tolerance = 1) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The pixel at window coordinates (x, y).
inline QRgb PixelAt(const QImage& image, int x, int y) { return image.pixel(x, image.height() - 1 - y); }

// The smallest rectangle (window coordinates, y up) holding every pixel of
// `colour` in `region`; empty when there is none.
inline QRect ColourBox(const QImage& image, const QRect& region, QRgb colour) {
  int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x) {
      if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) continue;
      if (!SameColour(PixelAt(image, x, y), colour)) continue;
      left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
    }
  if (right < left) return {};
  return QRect(QPoint(left, bottom), QPoint(right, top));
}

inline int ColourCount(const QImage& image, const QRect& region, QRgb colour) {
  int n = 0;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && SameColour(PixelAt(image, x, y), colour)) ++n;
  return n;
}

inline constexpr QRgb kBackground = qRgb(128, 128, 191);
inline constexpr QRgb kGreen = qRgb(0, 255, 0);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kGridBlue = qRgb(0, 128, 255);

}  // namespace testsupport
