// The analysis record of y = ax^2 + bx + c and the solver that fills it.
#pragma once

#include <string_view>

namespace quadratic {

// Every field starts as +0.0. A solve writes only the fields of its own case,
// so readers choose fields by the current Discr (see the case tests below).
struct TQuadratic {
  double a, b, c, Discr;
  double x0, y0;                  // vertex
  double x1, y1, x2, y2;          // two roots (D > 0)
  double xs, ys;                  // single root (D = 0)
  double x3, y3, x4, y4, x5, y5;  // extra points D, E, F (not D > 0)
  double xMax, xMin, yMax, yMin;  // extents of the marked points
};

// The program's one record; only the solver writes it.
extern TQuadratic Quad;

enum class TSolveOutcome { soSolved, soZeroA };

// Case tests on the stored discriminant. NaN passes both D = 0 and D < 0.
inline bool DiscrPositive(double d) { return d > 0; }
inline bool DiscrZero(double d) { return d == 0 || d != d; }
inline bool DiscrNegative(double d) { return d < 0 || d != d; }

// Converts a, stops with soZeroA when it is zero (b and c are then not read),
// otherwise converts b and c and computes the case's fields, each formula in
// 80-bit extended precision and rounded to double once, when stored.
// A conversion error (EConvertError) escapes with the fields converted so far
// already stored.
//
//   ("-1", "6", "-5")  -> D 16, vertex (3, 4), roots x1 1, x2 5
//   ("1", "6", "-1")   -> x1 0.16227766016837933 (double arithmetic: ...952)
//   ("0.1", "1", "2.5") -> D -2^-54, so no roots
//   ("1", "2", "5")    -> xMax 1, xMin -1 (the vertex and E, F included)
TSolveOutcome SolveQuadratic(TQuadratic& quad, std::string_view aText, std::string_view bText, std::string_view cText);

}  // namespace quadratic
