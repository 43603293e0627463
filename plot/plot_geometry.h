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

// Fixes the captions of PointCaptions that their anchors would spoil on a
// viewport of width x height device pixels, pixelRatio of them to a pixel
// of the plain picture:
//   - the formula (the first caption): when less than the ascent plus 2
//     pixels lie above its baseline, the baseline goes that far below the
//     top edge;
//   - a caption whose box (advance by ascent plus descent) would overlap
//     an earlier caption's box moves down one line at a time until it is
//     free.
// Captions whose anchors lie outside the rectangle are not drawn, so they
// neither move nor block. Everything else keeps its anchor exactly.
void PlaceCaptions(std::vector<TCaption>& captions, const TViewBounds& view, int width, int height,
                   const TGlyphMetrics& glyphs, int pixelRatio = 1);

}  // namespace quadratic
