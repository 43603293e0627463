// The core's exact decimal digits: worked examples everywhere, and where the
// C++ library has std::to_chars for doubles, the same text as it over every
// kind of double.
#include "exact_decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bit_cast.h"

#if !defined(QUADRATIC_NO_FLOAT_TO_CHARS)
#include <charconv>
#endif

namespace quadratic {
namespace {

std::string Shortest(double value) {
  std::string text;
  AppendShortest(text, value);
  return text;
}

// Writes the digits and the exponent of 0.ddd, so 1000 reads "1 E4", which is 0.1 x 10^4. The
// count bounds the copy, so the digits need no terminator.
std::string Rounded(double value, int precision) {
  const TDecimalDigits d = RoundedDigits(value, precision);
  return std::string(d.digits.data(), static_cast<std::size_t>(d.count)) + " E" + std::to_string(d.exponent);
}

TEST(ExactDecimal, RoundedDigits) {
  struct Row {
    const char* name;
    double value;
    int precision;
    const char* text;
  };
  // Ties are decided on the double's exact value: 0.125 to two digits lies midway between 0.12 and
  // 0.13 and goes to the even 12. A carry may add a place: 9.5 to one digit becomes 10, and with
  // its trailing zero dropped that is "1 E2".
  const Row rows[] = {
      {"1/3", 1.0 / 3, 18, "333333333333333315 E0"},
      {"2^-27, a tie to even", 0x1p-27, 18, "745058059692382812 E-8"},
      {"0.125, a tie to even", 0.125, 2, "12 E0"},
      {"0.375, a tie to even", 0.375, 2, "38 E0"},
      {"10^15 + 3/8, a tie at 19 digits, to even", 1000000000000000.375, 18, "100000000000000038 E16"},
      {"9.5 carries", 9.5, 1, "1 E2"},
      {"1e23 below its decimal", 1e23, 20, "99999999999999991611 E23"},
      {"the largest double", std::numeric_limits<double>::max(), 18, "179769313486231571 E309"},
      {"the smallest subnormal", std::numeric_limits<double>::denorm_min(), 18, "494065645841246544 E-323"},
      {"an exact integer", 1000, 18, "1 E4"},
  };
  for (const Row& row : rows) EXPECT_EQ(Rounded(row.value, row.precision), row.text) << row.name;
}

TEST(ExactDecimal, ShortestText) {
  struct Row {
    double value;
    const char* text;
  };
  // The shorter of plain and exponent notation is expected, plain on a tie: 10000 is as long as
  // 1e+04 and stays, while 100000 is longer than 1e+05. 2^60 is written with its exact digits, not
  // padded with zeros after the shortest ones. Zero and NaN keep their sign.
  const Row rows[] = {
      {0.001, "0.001"},
      {0.0001, "1e-04"},
      {10000, "10000"},
      {1e5, "1e+05"},
      {-403.5, "-403.5"},
      {807, "807"},
      {123456.789, "123456.789"},
      {0x1p60, "1152921504606846976"},
      {123456789012345678.0, "123456789012345680"},
      {1e23, "1e+23"},
      {1e22, "1e+22"},
      {1.5e-5, "1.5e-05"},
      {1.25e100, "1.25e+100"},
      {0.1 + 0.2, "0.30000000000000004"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {0.0, "0"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
  };
  for (const Row& row : rows) EXPECT_EQ(Shortest(row.value), row.text) << row.text;
}

#if !defined(QUADRATIC_NO_FLOAT_TO_CHARS)

// Random bit patterns, numbers of three decimals (the SVG's), values of a
// few bits at every scale, and both neighbours of each power of two and ten.
std::vector<double> Samples() {
  // A fixed seed, so that a mismatch comes back on the next run of the same build.
  std::mt19937_64 random(16);
  std::vector<double> values;
  for (int i = 0; i < 10000; ++i) values.push_back(BitCast<double>(random()));
  for (int i = 0; i < 20000; ++i) {
    // Made signed before the subtraction, which would otherwise wrap for the lower half. The range
    // is -10^13 to 10^13 - 1, so the values run from -10^10 to just under 10^10.
    const auto thousandths = static_cast<std::int64_t>(random() % 20000000000000u) - 10000000000000;
    values.push_back(static_cast<double>(thousandths) / 1000);
  }
  // The exponents run from -1086 to 1013, so the ends can give subnormals, zero or infinity.
  for (int i = 0; i < 5000; ++i)
    values.push_back(std::ldexp(static_cast<double>(random() % 4096), static_cast<int>(random() % 2100) - 1086));
  // At a power of two the spacing of doubles changes, the gap below being half the gap above, so
  // the interval that reads back as the same double is lopsided there.
  const auto neighbours = [&](double x) {
    values.push_back(x);
    values.push_back(std::nextafter(x, 0.0));
    values.push_back(std::nextafter(x, std::numeric_limits<double>::infinity()));
  };
  for (int e = -1074; e <= 1023; ++e) neighbours(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e) neighbours(std::pow(10.0, e));
  // The bit patterns 1 to 999 are the smallest positive subnormals, which have few significant
  // bits.
  for (std::uint64_t bits = 1; bits < 1000; ++bits) values.push_back(BitCast<double>(bits));
  return values;
}

TEST(ExactDecimal, AsToChars) {
  int mismatches = 0;
  for (const double value : Samples()) {
    char buffer[64];
    const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (Shortest(value) != std::string(buffer, shortest.ptr)) {
      ADD_FAILURE() << "shortest of " << std::hexfloat << value << ": " << Shortest(value) << " instead of "
                    << std::string(buffer, shortest.ptr);
      // The count is shared with the digit comparison below, so the test gives up after ten
      // mismatches of either kind instead of flooding the log.
      if (++mismatches == 10) return;
    }
    // Infinity, NaN and zero have no leading digit to compare; their text was checked above.
    if (!std::isfinite(value) || value == 0) continue;
    // Without the sign, the first character in the buffer is sure to be a digit.
    const double magnitude = std::fabs(value);
    for (const int precision : {1, 2, 15, 17, 18, 20}) {
      const char* end =
          std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision - 1).ptr;
      // "d.ddde-xx" as digits without trailing zeros and the exponent of 0.ddd.
      std::string digits(1, buffer[0]);
      // At precision 1 there is no point and p already stands on the 'e'; otherwise the loop
      // leaves it there. 1000 to two digits is "1.0e+03": the digits "10" lose their zero and the
      // exponent 3 becomes 4, giving "1 E4".
      const char* p = buffer + 1;
      if (*p == '.')
        for (++p; *p != 'e'; ++p) digits += *p;
      while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
      const std::string want = digits + " E" + std::to_string(std::stoi(std::string(p + 1, end)) + 1);
      if (Rounded(magnitude, precision) != want) {
        ADD_FAILURE() << std::hexfloat << magnitude << " to " << precision
                      << " digits: " << Rounded(magnitude, precision) << " instead of " << want;
        if (++mismatches == 10) return;
      }
    }
  }
}

#endif

}  // namespace
}  // namespace quadratic
