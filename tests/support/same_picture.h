// Holding a picture drawn another way (the SVG, the printed page) to the
// graph window's own at the places that tell a wrong frame: the dots, the
// axes off their middles (where the grid's dashes run) and the bare
// background. Both pictures are the 807 x 692 frame, window coordinates.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <array>
#include <utility>
#include <vector>

#include "picture_regions.h"
#include "plot_geometry.h"
#include "quadratic.h"

namespace testsupport {

// World points on the x axis, on the y axis and on the bare background,
// away from every label and caption, for two functions.
struct TPictureSamples {
  std::array<const char*, 3> coefficients;
  std::vector<double> xAxis, yAxis;
  std::vector<std::pair<double, double>> background;
};
inline const std::vector<TPictureSamples> kPictureSamples = {
    {{"-1", "6", "-5"}, {-5.5, 7.5, 11.5}, {-6.5, -3.5, 8.5}, {{-8.5, -9.5}, {12.5, -7.5}, {-6.5, 11.5}, {10.5, 10.5}}},
    {{"1", "2", "5"}, {-5.5, 7.5, 9.5}, {-6.5, -3.5, 12.5}, {{-8.5, -9.5}, {9.5, -7.5}, {-6.5, 11.5}, {8.5, 15.5}}},
};

// `where` names the other picture in a failure ("in the SVG"); onDot(at)
// is called at each of quad's dots inside the frame, for checks of its own.
template <class OnDot>
void ExpectSameAtSamples(const QImage& window, const QImage& other, const char* where,
                         const quadratic::TQuadratic& quad, const TPictureSamples& samples, OnDot&& onDot) {
  const quadratic::TViewBounds view = quadratic::ViewBoundsOf(quad);
  const auto pixel = [&](double x, double y) {
    const quadratic::TGLPoint g = quadratic::WorldToGL(view, x, y);
    return QPoint(static_cast<int>((g.x + 1) * 807 / 2), static_cast<int>((g.y + 1) * 692 / 2));
  };
  const auto expectSame = [&](QPoint at, QRgb colour, const char* what) {
    EXPECT_TRUE(SameColour(PixelAt(window, at.x(), at.y()), colour))
        << what << " in the window at " << at.x() << ", " << at.y();
    EXPECT_TRUE(SameColour(PixelAt(other, at.x(), at.y()), colour, 2))
        << what << " " << where << " at " << at.x() << ", " << at.y();
  };
  for (const quadratic::TWorldPoint& dot : quadratic::MarkedPoints(quad)) {
    const QPoint at = pixel(dot.x, dot.y);
    if (at.x() < 0 || at.y() < 0 || at.x() >= 807 || at.y() >= 692) continue;
    expectSame(at, kGreen, "dot");
    onDot(at);
  }
  for (const double x : samples.xAxis) expectSame(pixel(x, 0) + QPoint(0, 1), kWhite, "x axis");
  for (const double y : samples.yAxis) expectSame(pixel(0, y) + QPoint(2, 0), kWhite, "y axis");
  for (const auto& [x, y] : samples.background) expectSame(pixel(x, y), kBackground, "background");
}

}  // namespace testsupport
