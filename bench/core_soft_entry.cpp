// Compiled with quadratic=quadratic_soft and QUADRATIC_SOFT_EXTENDED=1.
#include "core_soft_entry.h"

#include "number_text.h"
#include "quadratic.h"

namespace soft_entry {

// The macro rewrites the quadratic qualifier here, so these calls reach the software build.
double Read(std::string_view text) { return quadratic::TextToNumber(text); }
std::string Write(double value) { return quadratic::NumberToText(value); }
std::string Format2g(double value) { return quadratic::FormatText("%.2g", {value}); }
// The outcome is dropped: x0 comes back for every kind of equation, only to give the timing a
// result.
double Solve(std::string_view a, std::string_view b, std::string_view c) {
  quadratic::TQuadratic quad{};
  quadratic::SolveQuadratic(quad, a, b, c);
  return quad.x0;
}

}  // namespace soft_entry
