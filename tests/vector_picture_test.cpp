// The graph window's picture as vector shapes, which the SVG writes and
// both printed worksheets draw, with no display.
#include "vector_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "quadratic.h"

namespace quadratic {
namespace {

// What the SVG writes and the printed pages draw, as plain values.
TEST(VectorPicture, TheDefaultsAsTheFrameHasThem) {
  TQuadratic q{};
  SolveQuadratic(q, "-1", "6", "-5");
  const TVectorPicture picture = VectorPicture(q, 807, 692);
  EXPECT_EQ(picture.width, 807);
  EXPECT_EQ(std::string(HexOf(picture.background).data()), "#8080bf");
  EXPECT_EQ(picture.curve.centres.size(), 623u) << "the samples inside the clip volume";
  EXPECT_EQ(picture.curve.radius, 0.5);
  EXPECT_EQ(picture.axes.lines.size(), 10u);
  EXPECT_EQ(picture.axes.width, 5);
  EXPECT_EQ(picture.axes.dash.on, 0) << "solid";
  EXPECT_EQ(picture.grid.lines.size(), 50u);
  EXPECT_EQ(picture.grid.dash.on, 12);
  EXPECT_EQ(picture.grid.dash.off, 4);
  ASSERT_EQ(picture.unitLabels.texts.size(), 3u);
  EXPECT_EQ(picture.unitLabels.texts[0].text, "0");
  ASSERT_EQ(picture.points.centres.size(), 3u);
  EXPECT_EQ(picture.points.radius, 3);
  EXPECT_NEAR(picture.points.centres[0].x, 403.5, 1e-3);
  EXPECT_NEAR(picture.points.centres[0].y, 288.333, 1e-3);
  ASSERT_EQ(picture.captions.texts.size(), 4u);
  EXPECT_EQ(picture.captions.texts[0].text, "y = -1 x^2 + 6 x -5");
  EXPECT_NEAR(picture.captions.texts[0].at.x, 33.625, 1e-3);
  EXPECT_NEAR(picture.captions.texts[0].at.y, 14.417, 1e-3);
  EXPECT_EQ(picture.captions.texts[1].text, "C ( 3, 4 )");
  EXPECT_EQ(picture.captions.fontPixels, 11);

  // At twice the pixels every size doubles; the captions keep their font.
  const TVectorPicture twice = VectorPicture(q, 1614, 1384, {2, nullptr, 22});
  EXPECT_EQ(twice.points.radius, 6);
  EXPECT_EQ(twice.grid.width, 2);
  EXPECT_EQ(twice.grid.dash.off, 8);
  EXPECT_EQ(twice.captions.fontPixels, 22);
  EXPECT_NEAR(twice.points.centres[0].x, 807, 1e-3);
}

TEST(VectorPicture, WhatOpenGLWouldNotDrawIsLeftOut) {
  // An a so large that the grid's and half the axes' ends are not finite,
  // and one caption lies outside the clip volume.
  TQuadratic q{};
  SolveQuadratic(q, "1e300", "1", "1");
  const TViewBounds view = ViewBoundsOf(q);
  const TVectorPicture picture = VectorPicture(q, 807, 692);
  EXPECT_EQ(GridSegments(view).size(), 25u);
  EXPECT_EQ(picture.grid.lines.size(), 0u);
  EXPECT_EQ(picture.axes.lines.size(), 5u) << "of 10";
  EXPECT_EQ(PointCaptions(q, view).size(), 5u);
  EXPECT_EQ(picture.captions.texts.size(), 4u);
  for (const TVectorPoint& at : picture.curve.centres) EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
  for (const TVectorStrokes* group : {&picture.axes, &picture.grid})
    for (const TVectorLine& line : group->lines)
      EXPECT_TRUE(std::isfinite(line.from.x) && std::isfinite(line.from.y) && std::isfinite(line.to.x) &&
                  std::isfinite(line.to.y));
  for (const TVectorTexts* group : {&picture.unitLabels, &picture.captions})
    for (const TVectorText& text : group->texts) {
      EXPECT_FALSE(text.text.empty());
      EXPECT_GE(text.at.x, 0);
      EXPECT_LE(text.at.x, 807);
    }
}

}  // namespace
}  // namespace quadratic
