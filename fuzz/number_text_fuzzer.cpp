// NumberToText and FormatText on any 64-bit pattern, under both marks: the
// same text as the rule's 18-digit rounding gives, a well-formed text at any
// precision, and for finite numbers, in the formats
// the program shows, write -> read -> write gives the same text. The bytes
// after the first eight are a pattern for FormatText.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "number_text.h"
#include "number_text_detail.h"

namespace {

using quadratic::DecimalMark;
using quadratic::FormatText;
using quadratic::NumberToText;
using quadratic::TextToNumber;

[[noreturn]] void Fail(const char* what, double value, std::string_view text) {
  std::fprintf(stderr, "%s: %a -> '%.*s' (mark '%c')\n", what, value, static_cast<int>(text.size()), text.data(),
               DecimalMark);
  std::abort();
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// -?D[mark D*] or -?D[mark D*]E-?D{width,}, with no trailing zero in the
// fraction and a first digit other than 0 unless the integer part is "0".
bool WellFormed(std::string_view text, int exponentWidth) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t integerStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t integerDigits = i - integerStart;
  if (integerDigits == 0) return false;
  if (integerDigits > 1 && text[integerStart] == '0') return false;
  if (i < text.size() && text[i] == DecimalMark) {
    const std::size_t fractionStart = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == fractionStart || text[i - 1] == '0') return false;
  }
  if (i == text.size()) return true;
  if (text[i++] != 'E') return false;
  if (integerDigits != 1 || text[integerStart] == '0') return false;
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t exponentStart = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  const std::size_t width = i - exponentStart;
  return i == text.size() && width >= static_cast<std::size_t>(exponentWidth < 1 ? 1 : exponentWidth);
}

// Reading back a text rounded up past the largest double gives infinity;
// that is the one expected way for the round trip to change the text.
bool BeyondLargestDouble(std::string text) {
  for (char& ch : text) {
    if (ch == DecimalMark) ch = '.';
  }
  return std::fabs(std::strtold(text.c_str(), nullptr)) > static_cast<long double>(DBL_MAX);
}

// The fast path (shortest digits) against the rule's 18-digit rounding.
void SameAsRule(double value, int precision, int exponentWidth) {
  const std::string fast = quadratic::detail::General(value, precision, exponentWidth);
  const std::string rule = quadratic::detail::GeneralByRule(value, precision, exponentWidth);
  if (fast != rule) Fail("fast path differs", value, fast + " / " + rule);
}

enum class RoundTrip { kCheck, kSkip };

template <typename Write>
void Check(double value, int exponentWidth, RoundTrip roundTrip, Write write) {
  const std::string text = write(value);
  if (text.empty()) Fail("empty", value, text);
  if (std::isnan(value)) {
    if (text != "NAN") Fail("NaN text", value, text);
    return;
  }
  if (std::isinf(value)) {
    if (text != (value > 0 ? "INF" : "-INF")) Fail("infinity text", value, text);
    return;
  }
  if (!WellFormed(text, exponentWidth)) Fail("malformed", value, text);
  if (roundTrip == RoundTrip::kSkip) return;
  const double back = TextToNumber(text);
  const std::string again = write(back);
  if (again != text && !(std::isinf(back) && BeyondLargestDouble(text)))
    Fail("round trip", value, text + " / " + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  std::uint64_t bits;
  std::memcpy(&bits, data, sizeof bits);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  const std::string_view pattern(reinterpret_cast<const char*>(data) + 8, size - 8);
  // A precision for "%.Ng" from the pattern's first byte: 0 .. 20.
  const int precision = pattern.empty() ? 2 : static_cast<unsigned char>(pattern[0]) % 21;
  const std::string conversion = "%." + std::to_string(precision) + "g";

  for (const char mark : {'.', ','}) {
    DecimalMark = mark;
    for (const int p : {2, 3, 15, precision < 2 ? 2 : precision > 18 ? 15 : precision}) {
      SameAsRule(value, p, 0);
      SameAsRule(value, p, 3);
    }
    Check(value, 0, RoundTrip::kCheck, [](double v) { return NumberToText(v); });
    Check(value, 3, RoundTrip::kCheck, [](double v) { return FormatText("%g", {v}); });
    // Below DBL_MIN the doubles are too sparse for two digits: "1E-322" reads
    // back as 9.88e-323, which is "9.9E-323".
    Check(value, 3, std::fabs(value) < DBL_MIN ? RoundTrip::kSkip : RoundTrip::kCheck,
          [](double v) { return FormatText("%.2g", {v}); });
    // Other precisions are not shown by the program; 16 to 18 digits would
    // need a correctly rounded reading to come back.
    Check(value, 3, RoundTrip::kSkip, [&](double v) { return FormatText(conversion, {v}); });
    // Any pattern: no crash, and without a "%" it is copied unchanged.
    const std::string out = FormatText(pattern, {value, -value});
    if (pattern.find('%') == std::string_view::npos && out != pattern) Fail("pattern changed", value, out);
  }
  DecimalMark = '.';
  return 0;
}
