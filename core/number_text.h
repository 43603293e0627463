// Conversions between numbers and the texts a student types and reads.
//
// None of them depends on the C library's locale: the one decimal mark is
// DecimalMark, and nothing here calls the printf or strtod families.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quadratic {

// The decimal mark for reading and writing; one ASCII character.
inline char DecimalMark = '.';

class EConvertError : public std::runtime_error {
 public:
  explicit EConvertError(std::string message) : std::runtime_error(message), message_(std::move(message)) {}
  // The whole message; what() is a C string and stops at a NUL of the text.
  const std::string& Message() const noexcept { return message_; }

 private:
  std::string message_;
};

// Reads a coefficient text. Grammar, left to right:
//   spaces* [+|-] digits* [mark digits*] [(E|e) [+|-] digits*] spaces*
// with at least one digit or the mark before the exponent. Only the space
// (code 32) is a blank. Exponent digits are taken while the value taken so
// far is below 500; a digit left over makes the text invalid.
//
// The digits are accumulated as m <- m * 10 + digit in 80-bit extended
// precision, then scaled by 10^k (k = exponent - fraction digits) as up to
// three factors 10^(|k| mod 32), 10^(32 * (|k| / 32 mod 16)),
// 10^(512 * (|k| / 512)), multiplied for k > 0 and divided for k < 0; the
// sign goes on last and the result is rounded to double once.
//
//   "-1" -> -1             "  2.5  " -> 2.5        "+3" -> 3
//   "1E+3" -> 1000         "2.5e-1" -> 0.25        "." -> 0, ".e5" -> 0
//   "-." -> -0             "2e", "2e-" -> 2        "1e0000000005" -> 100000
//   "1e400" -> +inf        "1e-400" -> 0
//   "1,5", "", "abc", "1 000", "--1", "0x10", "INF", "1e 3", "e5",
//   "\t1", "1e5000" (digit left over), "1e4999" (overflows 80 bits)
//       -> EConvertError("'<text>' is not a valid floating point value")
double TextToNumber(std::string_view text);

// Whether `message` is the one TextToNumber's EConvertError gives for `text`.
//   ("'abc' is not a valid floating point value", "abc") -> true
//   ("'abc' is not a valid floating point value", "ab")  -> false
bool IsRejectionOf(std::string_view message, std::string_view text);

// General form with 15 significant digits and an unpadded exponent. The
// exact value is first rounded to 18 digits (ties to even), then to 15 with
// halves away from zero; fixed notation for 0.0001 <= |x| < 10^15.
//
//   1 -> "1"        -0.5 -> "-0.5"         0.1 + 0.2 -> "0.3"
//   1/3 -> "0.333333333333333"             2/3 -> "0.666666666666667"
//   -0.0 -> "0"     1e-5 -> "1E-5"         999999999999999 -> "999999999999999"
//   1e15 -> "1E15"  123456789012345678 -> "1.23456789012346E17"
//   sqrt(2) -> "1.4142135623731"           +inf -> "INF", -inf -> "-INF"
//   NaN -> "NAN"
std::string NumberToText(double value);

// NumberToText's text appended to out, with no string of its own.
void AppendNumberText(std::string& out, double value);

// Copies pattern, replacing each conversion by the text of the next number:
//   "%g"               general form, 15 digits, exponent of at least 3 digits
//   "%.Ng" or "%.NG"   the same with N digits (N of 0 or 1 counts as 2,
//                      N above 18 as 15)
//   "%%"               one "%"
// Any other "%", and a conversion with no number left, is copied as it is.
//
//   ("%g", {1e-5}) -> "1E-005"            ("%.2g", {100}) -> "1E002"
//   ("%.2g", {0.125}) -> "0.13"           ("%.2g", {99.5}) -> "1E002"
//   ("y = %g x^2 %g x %g", {1, -2, -3}) -> "y = 1 x^2 -2 x -3"
//   ("C ( %.2g, %.2g )", {123, -0.04}) -> "C ( 1.2E002, -0.04 )"
std::string FormatText(std::string_view pattern, std::initializer_list<double> numbers);

}  // namespace quadratic
