#include "quadratic.h"

#include <cmath>

#include "extended.h"
#include "number_text.h"

namespace quadratic {

TQuadratic Quad{};

namespace {

// The two selections of the extents; their argument order decides ties and NaN.
double Max(double a, double b) { return a > b ? a : b; }
double Min(double a, double b) { return a >= b ? b : a; }

// The curve at x, as ((x x) a + b x) + c.
double CurveAt(const TQuadratic& q, double x) { return static_cast<double>((Ext{x} * x) * q.a + Ext{q.b} * x + q.c); }

}  // namespace

TSolveOutcome SolveQuadratic(TQuadratic& quad, std::string_view aText, std::string_view bText, std::string_view cText) {
  const ExtendedGuard guard;
  quad.a = TextToNumber(aText);
  if (quad.a == 0) return TSolveOutcome::soZeroA;
  quad.b = TextToNumber(bText);
  quad.c = TextToNumber(cText);

  const Ext a = quad.a, b = quad.b, c = quad.c;
  quad.Discr = static_cast<double>(b * b - (4 * a) * c);
  quad.x0 = static_cast<double>((-1 * b) / (2 * a));
  quad.y0 = static_cast<double>(((4 * a) * c - b * b) / (4 * a));

  const Ext root = Sqrt(Ext{quad.Discr});
  if (DiscrPositive(quad.Discr)) {
    quad.x1 = static_cast<double>((root + -1 * b) / (2 * a));
    quad.y1 = 0;
    quad.x2 = static_cast<double>((-1 * b - root) / (2 * a));
    quad.y2 = 0;
  }
  if (DiscrZero(quad.Discr)) {
    quad.xs = static_cast<double>((root + -1 * b) / (2 * a));
    quad.ys = 0;
  }
  if (!DiscrPositive(quad.Discr)) {
    quad.x3 = 0;
    quad.y3 = CurveAt(quad, quad.x3);
    quad.x4 = static_cast<double>(Ext{quad.x0} + 1);
    quad.y4 = CurveAt(quad, quad.x4);
    quad.x5 = static_cast<double>(Ext{quad.x4} + 1);
    quad.y5 = CurveAt(quad, quad.x5);
  }

  if (DiscrPositive(quad.Discr)) {
    quad.xMax = Max(quad.x1, quad.x2);
    quad.xMin = Min(quad.x1, quad.x2);
    quad.yMax = Max(quad.y1, quad.y0);
    quad.yMin = Min(quad.y1, quad.y0);
  } else {
    // Symmetric about 0 and wide enough for the vertex and every extra point;
    // the single root counts only when it belongs to this solve.
    double m = Max(Max(std::fabs(quad.x3), std::fabs(quad.x4)), Max(std::fabs(quad.x5), std::fabs(quad.x0)));
    if (DiscrZero(quad.Discr)) m = Max(std::fabs(quad.xs), m);
    quad.xMax = m;
    quad.xMin = static_cast<double>(-1 * Ext{m});
    quad.yMax = Max(Max(Max(quad.y0, quad.ys), Max(quad.y3, quad.y4)), quad.y5);
    quad.yMin = Min(Min(Min(quad.y0, quad.ys), Min(quad.y3, quad.y4)), quad.y5);
  }
  return TSolveOutcome::soSolved;
}

}  // namespace quadratic
