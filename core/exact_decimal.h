// Exact decimal digits of doubles, from integer arithmetic alone, for C++
// libraries without std::to_chars for floating point (libc++ 13, as in
// emscripten 3.1.6's WebAssembly toolchain). Where std::to_chars exists, the
// tests hold both functions to it, text for text.
#pragma once

#include <array>
#include <string>

namespace quadratic {

// A positive number as 0.d1...dn x 10^exponent, d1 not '0', no trailing '0'.
struct TDecimalDigits {
  std::array<char, 20> digits;
  int count;
  int exponent;
};

// Adds one unit in the place of the last of d's count digits, carrying to
// the left: "1299" becomes "1300"; all nines become "1" followed by zeros
// and one more in the exponent. Trailing zeros stay for the caller to drop.
void AddOneInTheLastPlace(TDecimalDigits& d);

// The exact value of a positive finite double rounded to `precision`
// significant digits (1 to 20), ties to even: what
// std::to_chars(first, last, magnitude, std::chars_format::scientific,
// precision - 1) writes.
//   (1.0 / 3, 18) -> "333333333333333315", exponent 0
//   (2^-27 = 7.450580596923828125e-9, 18) -> "745058059692382812", exponent -8 (a tie, to even)
//   (0.125, 2) -> "12", exponent 0 (a tie, to even)
TDecimalDigits RoundedDigits(double magnitude, int precision);

// Appends what std::to_chars(first, last, value) writes: the shortest digits
// that read back as value (the nearest such, a tie to even), in fixed or in
// scientific notation, whichever is shorter (fixed on a tie; an integer in
// fixed notation with all its exact digits).
//   0.001 -> "0.001"   0.0001 -> "1e-04"   10000 -> "10000"   1e5 -> "1e+05"
//   2^60 -> "1152921504606846976"   1e23 -> "1e+23"   -0.0 -> "-0"
//   5e-324 -> "5e-324"   inf -> "inf"   NaN -> "nan" ("-nan" with the sign set)
void AppendShortest(std::string& out, double value);

}  // namespace quadratic
