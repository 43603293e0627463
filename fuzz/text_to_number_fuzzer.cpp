// TextToNumber on any bytes, under both marks: a double or the conversion
// error with the text repeated unchanged, the same as the rule read digit by
// digit in the extended type; and, on plain texts, the same value as an
// independent reading by strtold.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "number_text.h"
#include "number_text_detail.h"

namespace {

using quadratic::DecimalMark;
using quadratic::EConvertError;
using quadratic::TextToNumber;

[[noreturn]] void Fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(text.size()), text.data());
  std::abort();
}

// The reading grammar, written out on its own to judge acceptance:
//   blanks [sign] digits [mark digits] [E [sign] digits] blanks
struct Shape {
  bool valid = false;
  int mantissaDigits = 0;
  int exponentDigits = 0;
  long exponent = 0;  // as far as the exponent rule takes it
};

Shape Parse(std::string_view text, char mark) {
  Shape shape;
  std::size_t i = 0;
  const auto digit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool took = false;
  for (; digit(); ++i) ++shape.mantissaDigits, took = true;
  if (i < text.size() && text[i] == mark) {
    took = true;
    for (++i; digit(); ++i) ++shape.mantissaDigits;
  }
  if (!took) return shape;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Taking stops once the value reaches 500; a digit left over is an error.
    for (; digit() && shape.exponent < 500; ++i) {
      shape.exponent = shape.exponent * 10 + (text[i] - '0');
      ++shape.exponentDigits;
    }
  }
  while (i < text.size() && text[i] == ' ') ++i;
  shape.valid = i == text.size();
  return shape;
}

std::optional<double> Read(std::string_view text, const std::string& copy) {
  try {
    return TextToNumber(text);
  } catch (const EConvertError& e) {
    // The whole text, NULs included; what() is the same up to the first NUL.
    const std::string expected = "'" + copy + "' is not a valid floating point value";
    if (e.Message() != expected) Fail("message", text);
    if (std::strcmp(e.what(), expected.c_str()) != 0) Fail("message", text);
    return std::nullopt;
  }
}

bool SameBits(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

// The fast path (digits in a 64-bit integer) against the rule's extended
// accumulation: the same bits, or both rejected.
void SameAsRule(std::string_view text, const std::optional<double>& fast) {
  std::optional<double> rule;
  try {
    rule = quadratic::detail::TextToNumberByRule(text);
  } catch (const EConvertError&) {
  }
  if (fast.has_value() != rule.has_value() || (fast && !SameBits(*fast, *rule))) Fail("fast path differs", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string copy(text);

  DecimalMark = '.';
  const std::optional<double> point = Read(text, copy);
  SameAsRule(text, point);
  const Shape shape = Parse(text, '.');
  // Small enough that neither the accumulation nor the scaling can overflow.
  const bool small = shape.mantissaDigits <= 19 && shape.exponentDigits <= 4 && shape.exponent <= 280;
  if (!shape.valid && point) Fail("accepted an invalid text", text);
  if (shape.valid && small && !point) Fail("rejected a valid text", text);

  DecimalMark = ',';
  const std::optional<double> comma = Read(text, copy);
  SameAsRule(text, comma);
  DecimalMark = '.';
  if (text.find_first_of(".,") == std::string_view::npos) {
    if (point.has_value() != comma.has_value() || (point && !SameBits(*point, *comma))) Fail("marks differ", text);
  }
  if (text != copy) Fail("text changed", text);

  // strtold also takes "inf", hex, tabs and a lone mark; compare only texts
  // of the grammar with a digit in the mantissa.
  if (!point || !small || shape.mantissaDigits == 0) return 0;
  const double expected = static_cast<double>(std::strtold(copy.c_str(), nullptr));
  // Up to 19 digits are exact; with |k| <= 27 the one power of ten is exact
  // too, so ours is one correctly rounded operation, like strtold.
  const int fraction = [&] {
    const std::size_t mark = text.find('.');
    if (mark == std::string_view::npos) return 0;
    int n = 0;
    for (std::size_t i = mark + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++n;
    return n;
  }();
  const bool negativeExponent = text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
  const long k = (negativeExponent ? -shape.exponent : shape.exponent) - fraction;
  if (k >= -27 && k <= 27) {
    if (!SameBits(*point, expected)) Fail("differs from strtold", text);
  } else if (*point != expected && std::nextafter(*point, expected) != expected) {
    // Three rounded factors may move the last bit, never more.
    Fail("more than one step from strtold", text);
  }
  return 0;
}
