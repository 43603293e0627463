/*
 * Checks the geometry behind the graph without opening a window: a solved record gives a view
 * rectangle, and from the two come the curve's samples, the axes, the grid, the marked points and
 * the texts, in world units that WorldToGL maps to [-1, 1]. Results in world units are largely
 * compared exactly, pixel positions within a tolerance. The placement tests set the plain anchors
 * against the ones PlaceCaptions or PictureTexts moved. They start with an even font whose sums
 * are easy to follow, then take two measured fonts and look for overlaps with a pixel model of
 * their own.
 */
#include "plot_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "number_text.h"
#include "quadratic.h"
#include "scoped_decimal_mark.h"

namespace quadratic {
namespace {

// Starts from a zeroed record each time, so neither extents nor points of an earlier case can
// reach this one. The coefficients are texts because SolveQuadratic reads them as typed input.
TQuadratic Solved(const char* a, const char* b, const char* c) {
  TQuadratic q{};
  SolveQuadratic(q, a, b, c);
  return q;
}

// Compares exactly, with no tolerance: the bounds are floats and the expected values are written
// as the floats they round to. Infinite bounds compare equal too.
void ExpectBounds(const TViewBounds& v, float left, float right, float bottom, float top) {
  EXPECT_EQ(v.ViewLeft, left);
  EXPECT_EQ(v.ViewRight, right);
  EXPECT_EQ(v.ViewBottom, bottom);
  EXPECT_EQ(v.ViewTop, top);
}

// The direction counts: a segment with its two ends swapped fails although it would draw the same
// line.
void ExpectSegment(const TSegment& s, double x1, double y1, double x2, double y2) {
  EXPECT_EQ(s.from.x, x1);
  EXPECT_EQ(s.from.y, y1);
  EXPECT_EQ(s.to.x, x2);
  EXPECT_EQ(s.to.y, y2);
}

// The rectangle of -1, 6, -5: roots 1 and 5 and the vertex (3, 4) give x from 1 - 10 to 5 + 10 and
// y from 0 - 10 to 4 + 10. It is 24 units each way, which keeps the expected values below easy to
// work out.
constexpr TViewBounds kDefaultView{-9, 15, -10, 14};

TEST(ViewBounds, TenUnitsBeyondTheExtentsAsFloats) {
  SCOPED_TRACE("before any solve");
  ExpectBounds(ViewBoundsOf(TQuadratic{}), -10, 10, -10, 10);
  {
    SCOPED_TRACE("defaults");
    ExpectBounds(ViewBoundsOf(Solved("-1", "6", "-5")), -9, 15, -10, 14);
  }
  {
    SCOPED_TRACE("no roots: symmetric x extent that holds the vertex");
    // The vertex is at x = -15 and the curve meets the y axis at 300. The x extent becomes -15 to
    // 15, so the view is -25 to 25 by -10 to 310.
    ExpectBounds(ViewBoundsOf(Solved("1", "30", "300")), -25, 25, -10, 310);
  }
  TQuadratic q{};
  // Extents are set by hand to reach the conversion alone: 0.1 - 10 is no exact float and rounds
  // to -9.89999962, while 1e300 lies past the largest float and turns into infinity. The untouched
  // xMax of 0 still gives 10.
  q.xMin = 0.1;
  q.yMax = 1e300;
  q.yMin = -1e300;
  SCOPED_TRACE("rounded to float; beyond the float range");
  ExpectBounds(ViewBoundsOf(q), -9.89999962f, 10, -std::numeric_limits<float>::infinity(),
               std::numeric_limits<float>::infinity());
}

TEST(WorldToGL, MapsTheRectangleOntoMinusOneToOne) {
  // Each value is 2 (v - low) / 24 - 1. For (3, 4) that is 2 x 12 / 24 - 1 = 0 and 2 x 14 / 24 - 1
  // = 0.1667; for (27, 38) it is 2 and 3, so nothing is clamped to the edge.
  const struct {
    double x, y;
    float gx, gy;
  } rows[] = {
      {-9, -10, -1, -1},
      {15, 14, 1, 1},
      {3, 4, 0, 0.166666672f},
      {1, 0, -0.166666672f, -0.166666672f},
      {3.3, 4.3, 0.0250000004f, 0.191666663f},
      {27, 38, 2, 3},  // outside maps beyond 1
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "(" << r.x << ", " << r.y << ")");
    const TGLPoint g = WorldToGL(kDefaultView, r.x, r.y);
    EXPECT_EQ(g.x, r.gx);
    EXPECT_EQ(g.y, r.gy);
  }
}

TEST(CurveSamples, TwoThousandAndOneFloatSamplesEdgeToEdge) {
  const TQuadratic q = Solved("-1", "6", "-5");
  const auto samples = CurveSamples(q, kDefaultView);
  // 2000 steps over 24 units are 0.012 each, so sample 1 is at -8.988 and sample 1000 at the
  // vertex x = 3. The ends show that y is not cut to the view: at x = -9 it is -81 - 54 - 5 =
  // -140, far under the bottom of -10.
  const struct {
    int i;
    float x, y;
  } rows[] = {
      {0, -9, -140},    {1, -8.98799992f, -139.712143f},  {999, 2.98799992f, 3.99985600f},
      {1000, 3, 4},     {1001, 3.01200008f, 3.99985600f}, {1234, 5.80800009f, -3.88486457f},
      {2000, 15, -140},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.i);
    EXPECT_EQ(samples[static_cast<std::size_t>(r.i)].x, r.x);
    EXPECT_EQ(samples[static_cast<std::size_t>(r.i)].y, r.y);
  }

  // A line through the record's own b and c when a is 0.
  TQuadratic line{};
  // Only b and c are set, without a solve, so the samples must come from the coefficients: 2 x -10
  // + 1 = -19 at the left edge and 21 at the right.
  line.b = 2;
  line.c = 1;
  const auto straight = CurveSamples(line, {-10, 10, -10, 10});
  EXPECT_EQ(straight[0].y, -19);
  EXPECT_EQ(straight[2000].y, 21);
  EXPECT_EQ(straight[1000].x, 0);
  EXPECT_EQ(straight[1000].y, 1);
}

TEST(AxisSegments, AxesArrowheadsAndLettersInOrder) {
  const auto s = AxisSegments(kDefaultView);
  // The order is x axis, y axis, the two strokes of each arrowhead, then the two strokes of each
  // letter. An arrowhead reaches half a unit back from the end of its axis and a quarter to either
  // side: 14 - 0.5 = 13.5 and 0 ± 0.25.
  ExpectSegment(s[0], -9, 0, 15, 0);
  ExpectSegment(s[1], 0, -10, 0, 14);
  ExpectSegment(s[2], -0.25, 13.5, 0, 14);
  ExpectSegment(s[3], 0, 14, 0.25, 13.5);
  ExpectSegment(s[4], 14.5, 0.25, 15, 0);
  ExpectSegment(s[5], 15, 0, 14.5, -0.25);
  ExpectSegment(s[6], -0.5, 13.5, -0.75, 13);
  ExpectSegment(s[7], -0.75, 13.5, -0.62, 13.25);
  ExpectSegment(s[8], 14.5, -0.5, 14.25, -1);
  ExpectSegment(s[9], 14.25, -0.5, 14.5, -1);

  // Called without a view, the labels are those of a unit grid. The two "1" texts are the same, so
  // only their place in the array tells the x label from the y label.
  const auto labels = UnitLabels();
  EXPECT_EQ(labels[0].text, "0");
  EXPECT_EQ(labels[1].text, "1");
  EXPECT_EQ(labels[2].text, "1");
  EXPECT_EQ(labels[0].anchor.x, -0.3);
  EXPECT_EQ(labels[0].anchor.y, -0.5);
  EXPECT_EQ(labels[1].anchor.x, 0.95);
  EXPECT_EQ(labels[1].anchor.y, -0.5);
  EXPECT_EQ(labels[2].anchor.x, -0.5);
  EXPECT_EQ(labels[2].anchor.y, 0.95);
}

TEST(GridPositions, UnitStepThenCoarserStepsNeverOverFifty) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // A step is taken only if it gives at most 50 lines; the steps run 1, 2, 5, 10 and so on. From 0
  // to 100, step 1 gives 101 lines and step 2 gives 51, so step 5 is used with 21. At unit step
  // the bounds are cut toward zero: 10.5 starts at 10, outside the view, and -10.5 at -10, inside
  // it.
  const struct {
    const char* name;
    float lo, hi;
    std::size_t count;
    double first, last, step;
  } rows[] = {
      {"before any solve", -10, 10, 21, -10, 10, 1},
      {"fractions truncate toward zero", -10.5f, 14.7f, 25, -10, 14, 1},
      {"a positive low bound truncates down", 10.5f, 20, 11, 10, 20, 1},
      {"50 lines still at unit step", 0, 49, 50, 0, 49, 1},
      {"51 lines go to step 2", 0, 50, 26, 0, 50, 2},
      {"exactly 50 lines at step 2", 0, 98, 50, 0, 98, 2},
      {"51 lines at step 2 go to step 5", 0, 100, 21, 0, 100, 5},
      {"step 5", -100, 100, 41, -100, 100, 5},
      {"step 50000", 0, 1e6f, 21, 0, 1e6, 50000},
      {"step 10000", -3e5f, 0, 31, -3e5, 0, 10000},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<double> p = GridPositions(r.lo, r.hi);
    ASSERT_EQ(p.size(), r.count);
    EXPECT_EQ(p.front(), r.first);
    EXPECT_EQ(p.back(), r.last);
    // Reads the second position, so each row here needs two lines or more; cases with a single
    // line belong in the next test.
    EXPECT_EQ(p[1] - p[0], r.step);
  }

  // A width of 6e38 is beyond the float range but not the double range. Step 2e37 gives 30
  // intervals and so 31 lines, where 1e37 would give 61.
  const auto widest = GridPositions(-3e38f, 3e38f);
  EXPECT_EQ(widest.size(), 31u);
  EXPECT_DOUBLE_EQ(widest.front(), -3e38);
  EXPECT_DOUBLE_EQ(widest[1], -2.8e38);
  EXPECT_DOUBLE_EQ(widest.back(), 3e38);

  // An infinite or NaN bound, or a low bound above the high one, gives no lines at all.
  EXPECT_TRUE(GridPositions(-inf, 10).empty());
  EXPECT_TRUE(GridPositions(-10, inf).empty());
  EXPECT_TRUE(GridPositions(std::nanf(""), 10).empty());
  EXPECT_TRUE(GridPositions(3, 2).empty());
}

// Every count is decided before the loop starts, whatever the floats: beyond
// 2^53 a position plus one is the same position, and the bounds of a wide
// rectangle may round to one float.
TEST(GridPositions, BoundedCountForAnyFloats) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float max = std::numeric_limits<float>::max();
  constexpr float tiny = std::numeric_limits<float>::denorm_min();
  // Neighbouring floats near 1e16 are 2^30 = 1073741824 apart, where unit steps would be far too
  // many. Step 5e7 gives 21 lines, starting at the first multiple inside the bounds,
  // 10000000300000000. The subnormal bounds both truncate to 0 and leave one line there.
  const struct {
    const char* name;
    float lo, hi;
    std::size_t count;
    double first, last;
  } rows[] = {
      {"equal bounds", 5, 5, 1, 5, 5},
      {"equal bounds beyond 2^53", 1e16f, 1e16f, 1, 10000000272564224, 10000000272564224},
      {"equal bounds at the largest float", max, max, 1, 3.4028234663852886e+38, 3.4028234663852886e+38},
      {"one ulp apart", 1, std::nextafter(1.0f, 2.0f), 1, 1, 1},
      {"one ulp apart at 2^24", 16777216, std::nextafter(16777216.0f, inf), 3, 16777216, 16777218},
      {"one ulp apart beyond 2^53", 1e16f, std::nextafter(1e16f, inf), 21, 10000000300000000, 10000001300000000},
      {"one ulp apart at minus the largest float", -max, std::nextafter(-max, 0.0f), 41, -3.4028234649999998e+38,
       -3.4028232649999994e+38},
      {"the whole float range", -max, max, 35, -3.4e+38, 3.4e+38},
      {"subnormals", -tiny, tiny, 1, 0, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::vector<double> p = GridPositions(r.lo, r.hi);
    ASSERT_EQ(p.size(), r.count);
    EXPECT_EQ(p.front(), r.first);
    EXPECT_EQ(p.back(), r.last);
    // Strictly rising positions show that no line is drawn twice and that each step is large
    // enough to change the double it is added to.
    for (std::size_t i = 1; i < p.size(); ++i) EXPECT_LT(p[i - 1], p[i]) << i;
  }
  // A low bound of plus infinity, a high bound of minus infinity or a NaN on either side must give
  // nothing, whatever the other bound is.
  for (const float other : {0.0f, 1e16f, max, -max, inf, -inf, std::nanf("")}) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(GridPositions(inf, other).empty());
    EXPECT_TRUE(GridPositions(other, -inf).empty());
    EXPECT_TRUE(GridPositions(std::nanf(""), other).empty());
    EXPECT_TRUE(GridPositions(other, std::nanf("")).empty());
  }
}

// Both roots near 1e16: the left and right bounds round to the same float.
TEST(GridSegments, RootsBeyondTwoToTheFiftyThreeGiveOneVerticalLine) {
  const struct {
    const char *a, *b, *c;
    std::size_t count;
  } rows[] = {
      {"1", "-2e16", "9.999999999999999e31", 27},
      {"1e-16", "-2", "9.999999999999999e15", 22},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.b);
    const TViewBounds view = ViewBoundsOf(Solved(r.a, r.b, r.c));
    // Confirms that the case is the one wanted: if the two bounds came out as different floats,
    // the counts below would test something else.
    EXPECT_EQ(view.ViewLeft, view.ViewRight);
    const std::vector<TSegment> s = GridSegments(view);
    // One vertical and the rest horizontals: 27 is 1 + 26 and 22 is 1 + 21. The vertical stands at
    // the float nearest 1e16, which is 10000000272564224.
    ASSERT_EQ(s.size(), r.count);
    ExpectSegment(s[0], 10000000272564224, view.ViewBottom, 10000000272564224, view.ViewTop);
  }
}

TEST(GridSegments, VerticalsOverTheWidthHorizontalsOverTheHeight) {
  const std::vector<TSegment> s = GridSegments(kDefaultView);
  // 25 verticals from -9 to 15 and 25 horizontals from -10 to 14, alternating with a vertical
  // first. Even indices are therefore verticals, and 48 and 49 are the last of each kind.
  ASSERT_EQ(s.size(), 50u);
  ExpectSegment(s[0], -9, -10, -9, 14);
  ExpectSegment(s[1], -9, -10, 15, -10);
  ExpectSegment(s[2], -8, -10, -8, 14);
  ExpectSegment(s[48], 15, -10, 15, 14);
  ExpectSegment(s[49], -9, 14, 15, 14);

  // 21 verticals and 46 horizontals: once the verticals run out only
  // horizontals follow.
  const std::vector<TSegment> tall = GridSegments({-10, 10, -10, 35});
  ASSERT_EQ(tall.size(), 67u);
  // The 21 verticals take the even indices 0 to 40. Index 41 is the 21st horizontal, y = -10 + 20
  // = 10, and from 42 on each index is the next horizontal.
  ExpectSegment(tall[40], 10, -10, 10, 35);
  ExpectSegment(tall[41], -10, 10, 10, 10);
  ExpectSegment(tall[42], -10, 11, 10, 11);
  ExpectSegment(tall[66], -10, 35, 10, 35);

  constexpr float inf = std::numeric_limits<float>::infinity();
  // An infinite height gives no horizontal positions, but the width is finite and still gets its
  // 21 verticals.
  const std::vector<TSegment> flat = GridSegments({-10, 10, -inf, inf});
  ASSERT_EQ(flat.size(), 21u);  // verticals only
  EXPECT_EQ(flat[0].from.x, -10);
  EXPECT_EQ(flat[20].from.x, 10);
}

TEST(FormulaText, TermByTermLeavingZeroTermsOut) {
  // The x^2 term is written even when a is 0; b and c are left out at zero, negative zero
  // included. A positive term gets "+ " in front, while a negative one relies on the minus sign of
  // its own number.
  const struct {
    double a, b, c;
    const char* text;
  } rows[] = {
      {-1, 6, -5, "y = -1 x^2 + 6 x -5"},
      {1, 2, 2, "y = 1 x^2 + 2 x + 2"},
      {1, -2, 3, "y = 1 x^2 -2 x + 3"},
      {1, -2, -3, "y = 1 x^2 -2 x -3"},
      {0, 0, 0, "y = 0 x^2"},
      {1, 0, -4, "y = 1 x^2 -4"},
      {1, -0.0, 4, "y = 1 x^2 + 4"},
      {2, -3, 0, "y = 2 x^2 -3 x"},
      {1e-5, 123456, 0, "y = 1E-005 x^2 + 123456 x"},
  };
  for (const auto& r : rows) {
    TQuadratic q{};
    // The formula needs the three coefficients only, so they are set directly and no solve is run.
    q.a = r.a, q.b = r.b, q.c = r.c;
    EXPECT_EQ(FormulaText(q), r.text);
  }
  TQuadratic q{};
  q.a = 0.5, q.b = 1.5;
  const testsupport::ScopedDecimalMark comma(',');
  EXPECT_EQ(FormulaText(q), "y = 0,5 x^2 + 1,5 x");
}

struct ExpectedCaption {
  std::string text;
  double x, y;
};

void ExpectCaptions(const std::vector<TCaption>& got, const std::vector<ExpectedCaption>& want) {
  // Stops before the loop can index past a shorter vector. An ASSERT in a helper leaves the helper
  // alone; the calling test carries on.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].text);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_EQ(got[i].anchor.x, want[i].x);
    EXPECT_EQ(got[i].anchor.y, want[i].y);
  }
}

void ExpectPoints(const std::vector<TWorldPoint>& got, const std::vector<TWorldPoint>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].x, want[i].x) << "point " << i;
    EXPECT_EQ(got[i].y, want[i].y) << "point " << i;
  }
}

TEST(PointCaptions, TwoRoots) {
  const TQuadratic q = Solved("-1", "6", "-5");
  // The vertex comes first, then the roots, and the captions follow in the same order after the
  // formula. A point's caption is 0.3 right of and 0.3 above it; the formula stands at left + 1
  // and top - 0.5, here -9 + 1 = -8 and 14 - 0.5 = 13.5.
  ExpectPoints(MarkedPoints(q), {{3, 4}, {1, 0}, {5, 0}});
  ExpectCaptions(PointCaptions(q, ViewBoundsOf(q)), {{"y = -1 x^2 + 6 x -5", -8, 13.5},
                                                     {"C ( 3, 4 )", 3.3, 4.3},
                                                     {"A ( 1, 0 )", 1.3, 0.3},
                                                     {"B ( 5, 0 )", 5.3, 0.3}});
}

TEST(PointCaptions, NoRootsVertexCaptionBelowForAnUpwardParabola) {
  const TQuadratic q = Solved("1", "2", "2");
  // Without roots the points after the vertex are the curve at x = 0 and at one and two units
  // right of the vertex. With the vertex at -1 the first two fall together at (0, 2). An upward
  // parabola has C 0.4 below its vertex, 1 - 0.4 = 0.6, and not 0.3 above.
  ExpectPoints(MarkedPoints(q), {{-1, 1}, {0, 2}, {0, 2}, {1, 5}});
  ExpectCaptions(PointCaptions(q, ViewBoundsOf(q)), {{"y = 1 x^2 + 2 x + 2", -10, 14.5},
                                                     {"C ( -1, 1 )", -0.7, 0.6},
                                                     {"D ( 0, 2 )", 0.3, 2.3},
                                                     {"E ( 0, 2 )", 0.3, 2.3},
                                                     {"F ( 1, 5 )", 1.3, 5.3}});
}

TEST(PointCaptions, ZeroDiscriminantGetsTheSingleRootAndTheExtraPoints) {
  const TQuadratic zero{};
  // With a zero discriminant there is one root and also the three extra points. The zeroed record
  // falls in this case, and with a = 0 its C goes below the vertex as for an upward parabola.
  ExpectPoints(MarkedPoints(zero), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
  ExpectCaptions(PointCaptions(zero, ViewBoundsOf(zero)), {{"y = 0 x^2", -9, 9.5},
                                                           {"C ( 0, 0 )", 0.3, -0.4},
                                                           {"A ( 0, 0 )", 0.3, 0.3},
                                                           {"D ( 0, 0 )", 0.3, 0.3},
                                                           {"E ( 0, 0 )", 0.3, 0.3},
                                                           {"F ( 0, 0 )", 0.3, 0.3}});

  const TQuadratic one = Solved("1", "-2", "1");
  ExpectPoints(MarkedPoints(one), {{1, 0}, {1, 0}, {0, 1}, {2, 1}, {3, 4}});
  const std::vector<TCaption> captions = PointCaptions(one, ViewBoundsOf(one));
  ASSERT_EQ(captions.size(), 6u);
  EXPECT_EQ(captions[2].text, "A ( 1, 0 )");
}

TEST(PointCaptions, TwoDigitCoordinates) {
  const TQuadratic q = Solved("1", "30", "300");
  ExpectPoints(MarkedPoints(q), {{-15, 75}, {0, 300}, {-14, 76}, {-13, 79}});
  // The text of D is rounded to two digits, 3E002, but its anchor is computed from the exact 300.
  ExpectCaptions(PointCaptions(q, ViewBoundsOf(q)), {{"y = 1 x^2 + 30 x + 300", -24, 309.5},
                                                     {"C ( -15, 75 )", -14.7, 74.6},
                                                     {"D ( 0, 3E002 )", 0.3, 300.3},
                                                     {"E ( -14, 76 )", -13.7, 76.3},
                                                     {"F ( -13, 79 )", -12.7, 79.3}});
}

TEST(UnitLabels, ACoarseGridLabelsItsStep) {
  // The label gives the grid step of its own axis and stands 0.05 before that line. From -10 to
  // 310, step 5 would need 65 lines and step 10 needs 33, so the y label reads "10" at 9.95 while
  // x stays at 1. A large step is written out in full, 1000000, without an exponent.
  const struct {
    const char* name;
    TViewBounds view;
    const char *xText, *yText;
    double xAt, yAt;
  } rows[] = {
      {"unit steps keep 1", kDefaultView, "1", "1", 0.95, 0.95},
      {"y step 10 over 1, 30, 300", {-10, 10, -10, 310}, "1", "10", 0.95, 9.95},
      {"both coarse", {-100, 100, 0, 1e6f}, "5", "50000", 4.95, 49999.95},
      {"a step of a million", {-10, 10, 0, 3e7f}, "1", "1000000", 0.95, 999999.95},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const auto labels = UnitLabels(r.view);
    EXPECT_EQ(labels[0].text, "0");
    EXPECT_EQ(labels[0].anchor.x, -0.3);
    EXPECT_EQ(labels[0].anchor.y, -0.5);
    EXPECT_EQ(labels[1].text, r.xText);
    EXPECT_EQ(labels[1].anchor.x, r.xAt);
    EXPECT_EQ(labels[1].anchor.y, -0.5);
    EXPECT_EQ(labels[2].text, r.yText);
    EXPECT_EQ(labels[2].anchor.x, -0.5);
    EXPECT_EQ(labels[2].anchor.y, r.yAt);
  }
}

// A font 6 pixels a glyph, 9 up and 2 down, 13 a line.
TGlyphMetrics EvenGlyphs() {
  TGlyphMetrics glyphs;
  glyphs.ascent = 9, glyphs.descent = 2, glyphs.lineHeight = 13;
  // With one width for all glyphs a text is 6 pixels times its length: "D ( 0, 5 )" has 10
  // characters and is 60 wide.
  glyphs.advance.fill(6);
  return glyphs;
}

constexpr int kWidth = 807, kHeight = 692;

// Window row of a caption's baseline, origin at the bottom.
double Baseline(const TViewBounds& view, const TCaption& caption) {
  // Turns [-1, 1] into 0 to kHeight. WorldToGL returns floats, so a row carries their rounding,
  // which is why the tests allow 1e-4.
  return (double{WorldToGL(view, caption.anchor.x, caption.anchor.y).y} + 1) * kHeight / 2;
}

// The captions of one record at their plain anchors and after placement, index for index, with the
// view needed to turn either into pixels.
struct Placed {
  std::vector<TCaption> before, after;
  TViewBounds view;
};

// pixelRatio changes what PictureTexts is told about the screen, but not the window size or the
// font. A difference between two ratios therefore comes from the ratio alone.
Placed PlacedFor(const TQuadratic& q, int pixelRatio = 1) {
  Placed p{PointCaptions(q, ViewBoundsOf(q)), {}, ViewBoundsOf(q)};
  const TGlyphMetrics glyphs = EvenGlyphs();
  p.after = PictureTexts(q, p.view, kWidth, kHeight, &glyphs, pixelRatio).captions;
  return p;
}

TEST(PlaceCaptions, CaptionsThatFitKeepTheirAnchorsExactly) {
  // The comparison is exact: a caption that fits must keep its anchor bit for bit, not go to
  // pixels and back and return slightly changed.
  for (const TQuadratic& q : {Solved("-1", "6", "-5"), Solved("1", "-4", "3"), Solved("-0.5", "0", "8")}) {
    const Placed p = PlacedFor(q);
    SCOPED_TRACE(p.before[0].text);
    ASSERT_EQ(p.after.size(), p.before.size());
    for (std::size_t i = 0; i < p.before.size(); ++i) {
      EXPECT_EQ(p.after[i].anchor.x, p.before[i].anchor.x) << i;
      EXPECT_EQ(p.after[i].anchor.y, p.before[i].anchor.y) << i;
    }
  }
}

TEST(PlaceCaptions, AFormulaCutByTheTopEdgeGoesBelowIt) {
  // Half a unit is 1.08 pixels here: the baseline would be 691 rows up.
  const Placed p = PlacedFor(Solved("1", "30", "300"));
  // The view is 320 units high over 692 pixels, 2.1625 a unit, so the plain baseline is at 319.5 x
  // 2.1625 = 690.91875. With an ascent of 9 the glyphs would reach past row 692.
  EXPECT_NEAR(Baseline(p.view, p.before[0]), 690.91875, 1e-4);
  EXPECT_EQ(p.after[0].anchor.x, -24);
  // 9 + 2 rows above the baseline's row 681.
  EXPECT_NEAR(Baseline(p.view, p.after[0]), 681.5, 1e-4);
  // D is the one other caption inside; it does not meet the formula.
  EXPECT_EQ(p.after[2].anchor.y, 300.3);

  // Twice the pixels: 9 + 2 x 2 rows above.
  const Placed twice = PlacedFor(Solved("1", "30", "300"), 2);
  EXPECT_NEAR(Baseline(twice.view, twice.after[0]), 679.5, 1e-4);
}

TEST(PlaceCaptions, CoincidingCaptionsTakeTheNearestFreeLine) {
  // 1, 2, 5: D and E both at (0, 5); E goes one line under D.
  Placed p = PlacedFor(Solved("1", "2", "5"));
  ASSERT_EQ(p.after.size(), 5u);
  EXPECT_EQ(p.after[2].text, "D ( 0, 5 )");
  EXPECT_EQ(p.after[3].text, "E ( 0, 5 )");
  // Confirms that the two captions really coincide before placement; otherwise the move below
  // would prove nothing.
  EXPECT_EQ(p.before[2].anchor.y, p.before[3].anchor.y);
  EXPECT_EQ(p.after[2].anchor.y, p.before[2].anchor.y);
  EXPECT_EQ(p.after[3].anchor.x, p.before[3].anchor.x);
  EXPECT_NEAR(Baseline(p.view, p.after[3]), Baseline(p.view, p.after[2]) - 13, 1e-4);

  // Before any solve C sits 0.7 units (24.22 pixels) under A, D, E and F,
  // which all start at A's anchor, and lies on the "1" under the x axis:
  // it goes two lines down (one down is still on the "1", one up on the
  // axis). The line under A lies on the axis: D takes the line over A, E
  // the next; F fits three lines down, between the "1" and C, and down
  // goes before up.
  p = PlacedFor(TQuadratic{});
  const double a = Baseline(p.view, p.after[2]);
  EXPECT_NEAR(Baseline(p.view, p.after[1]), a - 24.22 - 26, 1e-4);  // C
  EXPECT_NEAR(a, Baseline(p.view, p.before[2]), 1e-9);
  EXPECT_NEAR(Baseline(p.view, p.after[3]), a + 13, 1e-4);  // D
  EXPECT_NEAR(Baseline(p.view, p.after[4]), a + 26, 1e-4);  // E
  EXPECT_NEAR(Baseline(p.view, p.after[5]), a - 39, 1e-4);  // F
}

TEST(PlaceCaptions, CaptionsOutsideNeitherMoveNorBlock) {
  // C, E and F of 1, 30, 300 on a fresh start lie left of [-10, 10]: they
  // stay where they are, and a caption over them would not move.
  TQuadratic q = Solved("1", "30", "300");
  // Narrows the x extent to zero, so that the view becomes -10 to 10 while the vertex stays at x =
  // -15.
  q.xMax = 0;
  q.xMin = -0.0;
  const TViewBounds view = ViewBoundsOf(q);
  TPictureTexts texts{UnitLabels(view), PointCaptions(q, view)};
  // Puts a second caption exactly on C. If captions outside the view were placed as well, one of
  // the two would have to move.
  texts.captions.push_back({"G ( -15, 75 )", texts.captions[1].anchor});
  const std::vector<TCaption> before = texts.captions;
  PlaceCaptions(texts, MarkedPoints(q), view, kWidth, kHeight, EvenGlyphs());
  // Starts at 1 because the formula, at index 0, is inside the view and moves down from the top
  // edge.
  for (std::size_t i = 1; i < before.size(); ++i) EXPECT_EQ(texts.captions[i].anchor.y, before[i].anchor.y) << i;

  // No line height, no viewport, or bounds beyond the float range: the
  // stacked captions of the zero record stay stacked.
  const TViewBounds zeroView = ViewBoundsOf(TQuadratic{});
  // Each tuple spoils one input and leaves the others usable, so every reason for not placing is
  // tried alone. The zero record is used because with usable input its captions do move.
  for (const auto& [glyphs, width, height, bounds] :
       {std::tuple{TGlyphMetrics{}, kWidth, kHeight, zeroView}, std::tuple{EvenGlyphs(), 0, 0, zeroView},
        std::tuple{EvenGlyphs(), kWidth, kHeight, TViewBounds{-10, 10, -10, std::numeric_limits<float>::infinity()}}}) {
    TPictureTexts zero{UnitLabels(bounds), PointCaptions(TQuadratic{}, bounds)};
    const TPictureTexts unmoved = zero;
    PlaceCaptions(zero, MarkedPoints(TQuadratic{}), bounds, width, height, glyphs);
    for (std::size_t i = 0; i < zero.captions.size(); ++i)
      EXPECT_EQ(zero.captions[i].anchor.y, unmoved.captions[i].anchor.y) << i;
    for (std::size_t i = 0; i < zero.labels.size(); ++i) {
      EXPECT_EQ(zero.labels[i].anchor.x, unmoved.labels[i].anchor.x) << i;
      EXPECT_EQ(zero.labels[i].anchor.y, unmoved.labels[i].anchor.y) << i;
    }
  }
}

// The caption font as the Linux graph window measures it under Xvfb (the
// face fontconfig stands in for "MS Sans Serif", 11 pixels at 1x and 22 at
// 2x, taken from a run): ascent, descent, line height and the advances of
// the printable ASCII codes 32..126, all that captions and labels hold.
struct MeasuredFont {
  int ascent, descent, lineHeight;
  // Entry i is the advance of code 32 + i, so "0", code 48, is entry 16: 7 pixels at 1x and 14 at
  // 2x. The 2x font is not an exact double: the space goes from 3 to 7.
  std::array<int, 95> printable;
};

constexpr MeasuredFont kFont1x{
    10, 3, 13, {3,  4, 5, 9, 7, 10, 9, 3, 4, 4, 6, 9, 3, 4,  3, 4, 7, 7, 7, 7, 7, 7, 7, 7,  7, 7, 4, 4, 9, 9, 9, 6,
                11, 8, 8, 8, 8, 7,  6, 9, 8, 3, 3, 7, 6, 9,  8, 9, 7, 9, 8, 7, 7, 8, 8, 11, 8, 7, 8, 4, 4, 4, 9, 6,
                6,  7, 7, 6, 7, 7,  4, 7, 7, 3, 3, 6, 3, 11, 7, 7, 7, 7, 5, 6, 4, 7, 7, 9,  7, 7, 6, 7, 4, 7, 9}};
constexpr MeasuredFont kFont2x{
    20, 5, 25, {7,  9,  10, 18, 14, 21, 17, 6,  9,  9,  11, 18, 7,  8,  7,  7,  14, 14, 14, 14, 14, 14, 14, 14,
                14, 14, 7,  7,  18, 18, 18, 12, 22, 15, 15, 15, 17, 14, 13, 17, 17, 6,  6,  14, 12, 19, 16, 17,
                13, 17, 15, 14, 13, 16, 15, 22, 15, 13, 15, 9,  7,  9,  18, 11, 11, 13, 14, 12, 14, 14, 8,  14,
                14, 6,  6,  13, 6,  21, 14, 13, 14, 14, 9,  11, 9,  14, 13, 18, 13, 13, 12, 14, 7,  14, 18}};

TGlyphMetrics MetricsOf(const MeasuredFont& font) {
  TGlyphMetrics glyphs;
  glyphs.ascent = font.ascent, glyphs.descent = font.descent, glyphs.lineHeight = font.lineHeight;
  for (std::size_t i = 0; i < font.printable.size(); ++i) glyphs.advance[32 + i] = font.printable[i];
  return glyphs;
}

// What a picture draws, in window pixels (y up), computed here from the
// anchors and the font on their own: texts' boxes, dots and axes.
struct PixelBox {
  std::string what;
  double left, right, bottom, top;
};

// Works out where things are drawn apart from the code under test, so a mistake in PlaceCaptions
// is not repeated in the check. All distances are in device pixels and ratio widens the axes and
// dots.
struct Screen {
  TViewBounds view;
  int width, height, ratio;
  TGlyphMetrics glyphs;

  std::optional<PixelBox> TextBox(const TCaption& caption) const {
    const TGLPoint g = WorldToGL(view, caption.anchor.x, caption.anchor.y);
    // OpenGL draws no bitmap text whose raster position is outside the clip volume, so such a text
    // has no box and can overlap nothing.
    if (caption.text.empty() || !InClipVolume(g)) return std::nullopt;
    // With the default view at 807 x 692, the anchor (3.3, 4.3) maps to (0.025, 0.1917), so left
    // is 1.025 x 403.5 = 413.6 and the baseline 1.1917 x 346 = 412.3.
    const double left = (g.x + 1.0) * width / 2, baseline = (g.y + 1.0) * height / 2;
    return PixelBox{caption.text, left, left + TextAdvance(glyphs, caption.text), baseline - glyphs.descent,
                    baseline + glyphs.ascent};
  }

  std::vector<PixelBox> Fixed(const TQuadratic& q) const {
    constexpr double inf = std::numeric_limits<double>::infinity();
    std::vector<PixelBox> fixed;
    const TGLPoint origin = WorldToGL(view, 0, 0);
    const double x0 = (origin.x + 1.0) * width / 2, y0 = (origin.y + 1.0) * height / 2;
    // An axis counts only if it crosses the view. Its box is 5 pixels thick times the ratio and
    // endless the other way, so a text is tested against its thickness alone.
    if (std::fabs(origin.y) <= 1) fixed.push_back({"x axis", -inf, inf, y0 - 2.5 * ratio, y0 + 2.5 * ratio});
    if (std::fabs(origin.x) <= 1) fixed.push_back({"y axis", x0 - 2.5 * ratio, x0 + 2.5 * ratio, -inf, inf});
    for (const TWorldPoint& p : MarkedPoints(q)) {
      const TGLPoint g = WorldToGL(view, p.x, p.y);
      if (!InClipVolume(g)) continue;
      const double x = (g.x + 1.0) * width / 2, y = (g.y + 1.0) * height / 2;
      // A dot is taken as a square of 6 pixels times the ratio around its point.
      fixed.push_back({"a dot", x - 3.0 * ratio, x + 3.0 * ratio, y - 3.0 * ratio, y + 3.0 * ratio});
    }
    return fixed;
  }
};

// Meeting along an edge is not overlapping, give or take a float anchor's rounding.
bool Overlapping(const PixelBox& a, const PixelBox& b) {
  // In both measured fonts ascent and descent add up to the line height, 10 + 3 = 13 and 20 + 5 =
  // 25, so texts on neighbouring lines share an edge. Without this margin a rounding error there
  // would count as an overlap.
  constexpr double edge = 1e-3;
  return a.left < b.right - edge && b.left < a.right - edge && a.bottom < b.top - edge && b.bottom < a.top - edge;
}

struct LegibleCase {
  const char* name;
  const char *a, *b, *c;  // no solve when null
};

// TheLeastMoveByTheRule pairs its rows with these by index and checks the names, so a case added
// or moved here needs the same change there.
constexpr LegibleCase kLegibleCases[] = {
    {"before any solve", nullptr, nullptr, nullptr},
    {"defaults", "-1", "6", "-5"},
    {"1, -2, 1", "1", "-2", "1"},
    {"1, 2, 5", "1", "2", "5"},
    {"1, 2, 2", "1", "2", "2"},
    {"1, 30, 300", "1", "30", "300"},
    {"-2, 4, -2", "-2", "4", "-2"},
    {"1, 0, -210.25", "1", "0", "-210.25"},
    {"0.1, 1, 2.5", "0.1", "1", "2.5"},
};

TQuadratic CaseRecord(const LegibleCase& c) { return c.a ? Solved(c.a, c.b, c.c) : TQuadratic{}; }

struct Scale {
  int ratio, width, height;
  const MeasuredFont& font;
};
// The second window is exactly twice the first, so a world point lands at doubled pixel positions
// and only the font differs in proportion.
const Scale kScales[] = {{1, 807, 692, kFont1x}, {2, 1614, 1384, kFont2x}};

// Every case's texts with the window's own font, at 1x and at 2x: drawn
// as before, each inside the window, and none on another text, a dot or an
// axis.
TEST(PlaceCaptions, NothingOverlapsWithTheWindowsFont) {
  for (const Scale& scale : kScales)
    for (const LegibleCase& c : kLegibleCases) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << scale.ratio << "x");
      const TQuadratic q = CaseRecord(c);
      const Screen screen{ViewBoundsOf(q), scale.width, scale.height, scale.ratio, MetricsOf(scale.font)};
      // Without glyph metrics the texts come back at their plain anchors, which is what the placed
      // ones are measured against.
      const TPictureTexts plain = PictureTexts(q, screen.view, screen.width, screen.height);
      const TPictureTexts placed =
          PictureTexts(q, screen.view, screen.width, screen.height, &screen.glyphs, screen.ratio);
      // The three labels go first and the captions after them, so index 3 is the formula; the
      // exception below depends on this order.
      std::vector<TCaption> before(plain.labels.begin(), plain.labels.end());
      before.insert(before.end(), plain.captions.begin(), plain.captions.end());
      std::vector<TCaption> after(placed.labels.begin(), placed.labels.end());
      after.insert(after.end(), placed.captions.begin(), placed.captions.end());
      ASSERT_EQ(after.size(), before.size());

      std::vector<PixelBox> texts;
      for (std::size_t i = 0; i < after.size(); ++i) {
        const std::optional<PixelBox> box = screen.TextBox(after[i]);
        // Placement may neither push a text out of the picture nor bring in one that was not
        // drawn.
        EXPECT_EQ(box.has_value(), screen.TextBox(before[i]).has_value()) << after[i].text << ": drawn as before";
        if (!box) continue;
        const bool moved = after[i].anchor.x != before[i].anchor.x || after[i].anchor.y != before[i].anchor.y;
        if (moved && i != 3) {  // the formula's move to below the top edge is its own rule
          EXPECT_GE(box->left, 0) << box->what;
          EXPECT_GE(box->bottom, 0) << box->what;
          EXPECT_LE(box->top, screen.height) << box->what;
        }
        // Comparing with the earlier boxes only covers each pair once.
        for (const PixelBox& earlier : texts)
          EXPECT_FALSE(Overlapping(*box, earlier)) << box->what << " on " << earlier.what;
        texts.push_back(*box);
      }
      // Guards against passing for want of texts: with no boxes the overlap checks would have
      // nothing to fail on.
      EXPECT_GE(texts.size(), 4u);
      for (const PixelBox& fixed : screen.Fixed(q))
        for (const PixelBox& text : texts) EXPECT_FALSE(Overlapping(text, fixed)) << text.what << " on " << fixed.what;
    }
}

// Where the rule moves each text of the cases, in pixels at 1x (x right, y
// up); every text not listed keeps its anchor exactly. At 2x the same texts
// move.
TEST(PlaceCaptions, TheLeastMoveByTheRule) {
  struct Move {
    const char* text;
    double dx, dy;
  };
  const struct {
    const char* name;
    // For 1, 30, 300 a unit is 807 / 50 = 16.14 pixels wide. "y 10" starts 8.07 left of the y axis
    // and is 14 wide; to end 2.5 before the axis it must start 16.5 away, hence dx = -8.43. The
    // "0" below the x axis has its baseline 1.08125 under it and needs 10 + 2.5, hence dy =
    // -11.4187.
    std::vector<Move> moves;
  } rows[] = {
      {"before any solve",
       {{"C ( 0, 0 )", 0, -26}, {"D ( 0, 0 )", 0, 13}, {"E ( 0, 0 )", 0, 26}, {"F ( 0, 0 )", 0, 39}}},
      {"defaults", {}},
      // "0" 0.19 pixels across the y axis.
      {"1, -2, 1", {{"0", -0.1885, 0}, {"C ( 1, 0 )", 0, -13}}},
      // "0" and "1" 0.14 pixels into the x axis; C across the y axis.
      {"1, 2, 5", {{"0", 0, -0.1429}, {"x 1", 0, -0.1429}, {"C ( -1, 4 )", 28.1773, 0}, {"E ( 0, 5 )", 0, -13}}},
      {"1, 2, 2", {{"C ( -1, 1 )", 28.1773, 0}, {"E ( 0, 2 )", 0, -13}}},
      {"1, 30, 300",
       {{"0", -4.6580, -11.4187},
        {"x 2", 0, -11.4187},
        {"y 10", -8.4300, 0},
        {"y = 1 x^2 + 30 x + 300", 0, -10.4187},
        {"C ( -15, 75 )", 0, -13},
        {"E ( -14, 76 )", 0, 13},
        {"F ( -13, 79 )", 0, 26}}},
      // "1" off the axis, then off the dot of C and A at (1, 0).
      {"-2, 4, -2", {{"0", -0.1885, -0.1429}, {"x 1", 0, -0.6429}, {"A ( 1, 0 )", 0, 13}}},
      {"1, 0, -210.25",
       {{"0", -4.5592, -10.9973},
        {"x 1", 0, -10.9973},
        {"y 5", -1.2653, 0},
        {"y = 1 x^2 -210.25", 0, -9.9973},
        {"A ( 15, 0 )", 0, 13},
        {"B ( -15, 0 )", 0, 13}}},
      {"0.1, 1, 2.5",
       {{"0", -1.4300, 0}, {"C ( -5, 1.4E-016 )", 0, -13}, {"E ( -4, 0.1 )", 0, 13}, {"F ( -3, 0.4 )", 0, -13}}},
  };
  ASSERT_EQ(std::size(rows), std::size(kLegibleCases));
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const LegibleCase& c = kLegibleCases[r];
    // Stops the test when the two tables fall out of step, since moves would then be checked
    // against the wrong record.
    ASSERT_STREQ(rows[r].name, c.name);
    for (const Scale& scale : kScales) {
      SCOPED_TRACE(testing::Message() << c.name << " at " << scale.ratio << "x");
      const TQuadratic q = CaseRecord(c);
      const Screen screen{ViewBoundsOf(q), scale.width, scale.height, scale.ratio, MetricsOf(scale.font)};
      const TPictureTexts plain = PictureTexts(q, screen.view, screen.width, screen.height);
      const TPictureTexts placed =
          PictureTexts(q, screen.view, screen.width, screen.height, &screen.glyphs, screen.ratio);
      // Labels by their axis: "0", "x 1", "y 1".
      std::vector<std::tuple<std::string, TCaption, TCaption>> texts;
      // The prefix keeps the x and y labels apart, as both may read "1". The key uses the plain
      // text, the same one the table lists.
      for (std::size_t i = 0; i < 3; ++i)
        texts.push_back({(i == 0   ? ""
                          : i == 1 ? "x "
                                   : "y ") +
                             plain.labels[i].text,
                         plain.labels[i], placed.labels[i]});
      for (std::size_t i = 0; i < plain.captions.size(); ++i)
        texts.push_back({plain.captions[i].text, plain.captions[i], placed.captions[i]});
      std::size_t moved = 0;
      for (const auto& [name, from, to] : texts) {
        // The init-capture is there because a lambda cannot capture a structured binding directly
        // before C++20. A text found in no move of the row must keep its anchor exactly.
        const auto listed = std::find_if(rows[r].moves.begin(), rows[r].moves.end(),
                                         [&, &key = name](const Move& m) { return m.text == key; });
        if (listed == rows[r].moves.end()) {
          EXPECT_EQ(to.anchor.x, from.anchor.x) << from.text;
          EXPECT_EQ(to.anchor.y, from.anchor.y) << from.text;
          continue;
        }
        ++moved;
        const std::optional<PixelBox> a = screen.TextBox(from), b = screen.TextBox(to);
        ASSERT_TRUE(a && b) << from.text;
        // Both boxes use the same glyphs, so the difference of their edges is the anchor's move in
        // pixels.
        const double dx = b->left - a->left, dy = b->bottom - a->bottom;
        // The 2x font is not the 1x font doubled, so the listed distances hold at 1x only; at 2x
        // it is enough that the text moved.
        if (scale.ratio == 1) {
          EXPECT_NEAR(dx, listed->dx, 1e-4) << from.text;
          EXPECT_NEAR(dy, listed->dy, 1e-4) << from.text;
        } else {
          EXPECT_TRUE(dx != 0 || dy != 0) << from.text;
        }
      }
      // Catches a listed move whose text does not occur in the picture, which the loop over the
      // texts alone would miss.
      EXPECT_EQ(moved, rows[r].moves.size());
    }
  }
}

}  // namespace
}  // namespace quadratic
