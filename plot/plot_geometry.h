// What a graph window draws, as plain numbers: the world rectangle, the
// mapping to OpenGL coordinates, the curve samples, the axes, the grid, the
// marked points and every caption's text and anchor. No OpenGL here, so all
// of it can be checked without a context; the window only emits it.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "quadratic.h"

namespace quadratic {

// The world rectangle, 10 units beyond the extents of the marked points on
// every side; each bound is formed from the record's double and rounded to a
// 32-bit float once.
struct TViewBounds {
  float ViewLeft, ViewRight, ViewBottom, ViewTop;
};
TViewBounds ViewBoundsOf(const TQuadratic& quad);

struct TWorldPoint {
  double x, y;
};

struct TGLPoint {
  float x, y;
};

// ViewLeft..ViewRight and ViewBottom..ViewTop onto -1..1, computed in
// extended precision and handed over as 32-bit floats.
TGLPoint WorldToGL(const TViewBounds& view, double x, double y);

inline constexpr int kCurveSamples = 2001;

struct TCurveSample {
  float x, y;
};

// Sample i: x = ((ViewRight - ViewLeft) * i) / 2000 + ViewLeft and
// y = x * x * a + b * x + c, each rounded to a float once.
std::array<TCurveSample, kCurveSamples> CurveSamples(const TQuadratic& quad, const TViewBounds& view);

struct TSegment {
  TWorldPoint from, to;
};

// The two axes, their arrowheads and the letters Y and X, in drawing order.
std::array<TSegment, 10> AxisSegments(const TViewBounds& view);

struct TCaption {
  std::string text;
  TWorldPoint anchor;  // left end of the baseline
};

// "0" at the origin and "1" on each axis.
std::array<TCaption, 3> UnitLabels();
// The same, except that an axis whose grid is coarser than 1 labels its
// step s instead, at s as "1" stands at 1.
std::array<TCaption, 3> UnitLabels(const TViewBounds& view);

// Grid positions over one direction: the integers from lo to hi, each
// truncated toward zero, while there are at most kMaxGridLines of them;
// beyond that the multiples of the smallest step 1, 2 or 5 x 10^k that keeps
// to kMaxGridLines. None when a bound is not finite.
// Fifty keeps every paint well within twice the defaults' time under a
// software renderer, where stippled lines are the dearest thing drawn, and
// the lines at least 14 pixels apart.
inline constexpr int kMaxGridLines = 50;
std::vector<double> GridPositions(float lo, float hi);
// The distance between the lines GridPositions gives; 1 when it gives fewer
// than two.
double GridStep(float lo, float hi);

// Vertical lines at the positions of ViewLeft..ViewRight, horizontal lines
// at those of ViewBottom..ViewTop, taken alternately (vertical first) while
// both have lines left; so with equal ranges each k gives its vertical line
// and then its horizontal one.
std::vector<TSegment> GridSegments(const TViewBounds& view);

// The vertex, then the roots or the extra points the discriminant calls for.
std::vector<TWorldPoint> MarkedPoints(const TQuadratic& quad);

// "y = %g x^2", then the b and c terms that are not zero, each with a "+"
// only before a positive number.
std::string FormulaText(const TQuadratic& quad);

// The formula, then the caption of every marked point, in drawing order.
std::vector<TCaption> PointCaptions(const TQuadratic& quad, const TViewBounds& view);

// The caption font as the glyph lists draw it, in device pixels: each
// code's advance (0 for a code without a glyph), the extent above and below
// the baseline and the distance from one line's baseline to the next.
// Inside OpenGL's clip volume, [-1, 1] both ways (false for NaN): a vertex
// or a caption's raster position there is drawn, elsewhere not at all.
inline bool InClipVolume(const TGLPoint& g) { return std::fabs(g.x) <= 1 && std::fabs(g.y) <= 1; }

// The ratio sizes are scaled by: whole, and never below 1.
inline int WholePixelRatio(int pixelRatio) { return pixelRatio > 1 ? pixelRatio : 1; }

struct TGlyphMetrics {
  int ascent = 0, descent = 0, lineHeight = 0;
  std::array<int, 256> advance{};
};

// Pixels of the caption line of `text`.
int TextAdvance(const TGlyphMetrics& glyphs, const std::string& text);

// The texts of one picture: the three unit labels, white, drawn with the
// axes, then the formula and the point captions, green, drawn last.
struct TPictureTexts {
  std::array<TCaption, 3> labels;
  std::vector<TCaption> captions;
};

// Places the texts in pixels on a viewport of width x height device pixels,
// pixelRatio of them to a pixel of the plain picture, so that none
// overlaps another, a dot or an axis. A text's box is its advance by ascent
// plus descent from the left end of its baseline; a dot's is a square 6 x
// ratio pixels wide round its point; an axis is a band 5 x ratio pixels wide
// along y = 0 or x = 0. Boxes that only meet along an edge do not overlap.
// Texts, dots and axes that OpenGL does not draw (anchor, point or line
// outside the window) neither move nor block.
//
// A text that overlaps nothing keeps its anchor exactly. In drawing order,
// each text avoids the axes, the dots and every text before it:
//   - the labels "0", x step, y step stay on their side of the axis they
//     label: "0" and the x step move straight down, the y step straight
//     left, by the least distance that frees them. One that lies across the
//     other axis first moves just off it, to its anchor's side: "0" left,
//     the x step right, the y step up.
//   - then the formula (whose baseline first goes ascent + 2 x ratio pixels
//     below the top edge when fewer lie above it) and the point captions:
//     a caption moves by whole lines, down or up, and, only when it lies
//     across the y axis, just off it to the left or to the right as well.
//     Of these positions it takes the free one nearest its anchor whose box
//     is inside the window (no further past the right edge than at its
//     anchor); at equal distances down goes before up, right before left.
//     So a caption that another stands on takes the line under it, as far
//     as nothing else is in the way there.
//   - a text with no free position inside the window is not drawn: its
//     anchor goes a window's height below the bottom edge.
// Without a line height (no font measured) nothing moves.
//
// Worked examples at 807 x 692 pixels, 1x, with the caption font as the
// Linux window measures it (ascent 10, descent 3, a line 13, digits 7):
//   - -1, 6, -5 and 1, -4, 3: nothing overlaps, nothing moves.
//   - 1, 2, 5: D and E both at (0.3, 5.3): E takes the line under D.
//   - before any solve: C ( 0, 0 ) at (0.3, -0.4) lies on the "1" under the
//     x axis; a line down it still does, a line up it lies on the axis, two
//     lines down (26 pixels) it is free. A at (0.3, 0.3) is free; D, E and
//     F, there too, take the first, second and third lines over A: the
//     lines under A lie on the axis, on the "1" or on C.
//   - 1, 30, 300: "0" lies across both axes: 4.66 pixels left, off the y
//     axis, then 11.42 down; "2" 11.42 down, "10" 8.43 left. The E dot
//     covers C ( -15, 75 ): C takes the line under. E ( -14, 76 ) lies on
//     the F dot, and the line under on C: E takes the line over.
//     F ( -13, 79 ) lies on E, a line down on C, a line up on E again, two
//     down on C: it takes the second line over.
//   - 1, 2, 2: C ( -1, 1 ) lies across the y axis and on the "1" beside
//     it. Just off the axis to the left (25.82 pixels) it would cover its
//     own dot and that "1"; just off it to the right (28.18 pixels) it is
//     free, nearer than any line with the move to the left (28.94).
//   - -2, 4, -2: A ( 1, 0 ) on C ( 1, 0 ): the line under lies on the x
//     axis, the line over is free. The "1" under the axis, 0.14 pixels in
//     it, moves 0.64 down: off the axis, then off the dot at (1, 0).
//   - 1, 0, -210.25: the roots' captions, 0.9 pixels above the middle of
//     the x axis, lie on it, and the line under still does: each takes the
//     line over.
void PlaceCaptions(TPictureTexts& texts, const std::vector<TWorldPoint>& dots, const TViewBounds& view, int width,
                   int height, const TGlyphMetrics& glyphs, int pixelRatio = 1);

// UnitLabels(view) and PointCaptions(quad, view), placed with the dots of
// MarkedPoints(quad) when the glyph metrics are given.
TPictureTexts PictureTexts(const TQuadratic& quad, const TViewBounds& view, int width, int height,
                           const TGlyphMetrics* glyphs = nullptr, int pixelRatio = 1);

}  // namespace quadratic
