// The printed page's layout and the vector picture it draws, with no
// printer and no display.
#include "printed_page.h"

#include <gtest/gtest.h>

#include <cmath>

#include "quadratic.h"
#include "vector_picture.h"

namespace quadratic {
namespace {

struct TBox {
  int left, top, width, height;
};

void ExpectBox(const TPrintedBox& seen, const TBox& expected) {
  EXPECT_EQ(seen.left, expected.left);
  EXPECT_EQ(seen.top, expected.top);
  EXPECT_EQ(seen.width, expected.width);
  EXPECT_EQ(seen.height, expected.height);
}

TEST(PrintedPage, MarginsFontLinesAndThePictureUnderThem) {
  const struct {
    const char* name;
    TPaper paper;
    std::size_t lines;
    int margin, font, step;
    std::size_t printed;
    TBox picture;
  } rows[] = {
      // Full width in its proportion, one empty line under the 16 lines.
      {"A4 at 600 dpi", {4961, 7016, 600, 600}, 16, 472, 92, 115, 16, {472, 2427, 4017, 3445}},
      {"A4 at 300 dpi", {2480, 3508, 300, 300}, 16, 236, 46, 58, 16, {236, 1222, 2008, 1722}},
      {"Letter at 300 dpi", {2550, 3300, 300, 300}, 16, 236, 46, 58, 16, {236, 1222, 2078, 1782}},
      // No room below for the full width: smaller, centred.
      {"A4 at 300 dpi, 25 lines", {2480, 3508, 300, 300}, 25, 236, 46, 58, 25, {349, 1744, 1782, 1528}},
      {"A4 landscape at 600 dpi", {7016, 4961, 600, 600}, 16, 472, 92, 115, 16, {2305, 2427, 2405, 2062}},
      // No line: the picture from the top margin.
      {"A4 at 600 dpi, no line", {4961, 7016, 600, 600}, 0, 472, 92, 115, 0, {472, 472, 4017, 3445}},
      // Lines that would leave the picture less than a third are left off.
      {"A4 at 600 dpi, 1000 lines", {4961, 7016, 600, 600}, 1000, 472, 92, 115, 34, {1287, 4497, 2387, 2047}},
      {"A4 at 600 dpi, 34 lines", {4961, 7016, 600, 600}, 34, 472, 92, 115, 34, {1287, 4497, 2387, 2047}},
      {"A4 landscape, 30 lines", {7016, 4961, 600, 600}, 30, 472, 92, 115, 22, {2708, 3117, 1600, 1372}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const TPrintedPage page = PrintedPage(r.paper, r.lines);
    EXPECT_EQ(page.text.left, r.margin);
    EXPECT_EQ(page.text.top, r.margin);
    EXPECT_EQ(page.text.width, r.paper.width - 2 * r.margin);
    EXPECT_EQ(page.fontPixels, r.font);
    EXPECT_EQ(page.lineStep, r.step);
    EXPECT_EQ(page.lineCount, r.printed);
    EXPECT_EQ(page.text.height, static_cast<int>(r.printed) * r.step);
    ExpectBox(page.picture, r.picture);
    // Inside the margins, and at least a third of the height between them.
    EXPECT_GE(page.picture.left, r.margin);
    EXPECT_LE(page.picture.left + page.picture.width, r.paper.width - r.margin);
    EXPECT_LE(page.picture.top + page.picture.height, r.paper.height - r.margin);
    EXPECT_GE(3 * page.picture.height, r.paper.height - 2 * r.margin);
  }
}

TEST(PrintedPage, ThePictureKeepsItsProportionOnPaperOfTwoResolutions) {
  // 600 x 300 dpi: the margins and the font by their own axis; the picture
  // half as many pixels tall as square pixels would need.
  const TPrintedPage page = PrintedPage({4961, 3508, 600, 300}, 16);
  EXPECT_EQ(page.text.left, 472);
  EXPECT_EQ(page.text.top, 236);
  EXPECT_EQ(page.fontPixels, 46);
  ExpectBox(page.picture, {472, 1222, 4017, 1722});
  const double millimetresWide = page.picture.width * 25.4 / 600, millimetresTall = page.picture.height * 25.4 / 300;
  EXPECT_NEAR(millimetresTall / millimetresWide, 692.0 / 807, 1e-3);
}

TEST(PrintedPage, ThePlainPictureOnThePage) {
  const TPrintedBox box{472, 2427, 4017, 3445};
  EXPECT_NEAR(PictureScale(box), 4.9777, 1e-4);
  const TVectorPoint corner = OnPage(box, {0, 0}), far = OnPage(box, {807, 692});
  EXPECT_EQ(corner.x, 472);
  EXPECT_EQ(corner.y, 2427);
  EXPECT_EQ(far.x, 472 + 4017);
  EXPECT_EQ(far.y, 2427 + 3445);
  const TVectorPoint vertex = OnPage(box, {403.5, 288.333});
  EXPECT_NEAR(vertex.x, 472 + 403.5 * 4017 / 807, 1e-9);
}

// What the SVG writes and the printed page draws, as plain values.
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
