#include "number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "powers_of_ten.h"

namespace quadratic {
namespace {

[[noreturn]] void Reject(std::string_view text) {
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  throw EConvertError(message);
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Applies 10^k to m as the three factors of the reading rule, leaving out
// each factor that is 10^0.
long double Scale(long double m, std::int64_t k) {
  const std::uint64_t n = k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
  const auto apply = [&](long double factor) { m = k > 0 ? m * factor : m / factor; };
  if (n % 32 != 0) apply(kPowerOfTen[n % 32]);
  if ((n / 32) % 16 != 0) apply(kPowerOfThirtyTwo[(n / 32) % 16]);
  if (n / 512 != 0) {
    apply(n / 512 < kPowerOfFiveTwelve.size() ? kPowerOfFiveTwelve[n / 512]
                                              : std::numeric_limits<long double>::infinity());
  }
  return m;
}

}  // namespace

double TextToNumber(std::string_view text) {
  const char mark = DecimalMark;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size && text[i] == ' ') ++i;

  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  long double m = 0.0L;
  std::int64_t fractionDigits = 0;
  bool tookMantissa = false;
  while (i < size && IsDigit(text[i])) {
    m = m * 10.0L;
    m = m + static_cast<long double>(text[i++] - '0');
    tookMantissa = true;
  }
  if (i < size && text[i] == mark) {
    ++i;
    tookMantissa = true;
    while (i < size && IsDigit(text[i])) {
      m = m * 10.0L;
      m = m + static_cast<long double>(text[i++] - '0');
      ++fractionDigits;
    }
  }
  if (!tookMantissa) Reject(text);

  std::int64_t exponent = 0;
  if (i < size && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < size && exponent < 500 && IsDigit(text[i])) exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }

  while (i < size && text[i] == ' ') ++i;
  if (i != size) Reject(text);
  // Overflow of the accumulation is checked before scaling: inf / inf would hide it.
  if (std::isinf(m)) Reject(text);

  m = Scale(m, exponent - fractionDigits);
  if (std::isinf(m)) Reject(text);
  if (negative) m = -m;
  return static_cast<double>(m);
}

namespace {

// |x| as 0.d1...dn x 10^E with n <= precision, no trailing zeros.
struct DecimalDigits {
  std::array<char, 18> digits;
  int count;
  int exponent;
};

DecimalDigits ToDecimalDigits(double magnitude, int precision) {
  // 18 significant digits of the exact value, ties to even: d.ddd...e+XX
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17);
  DecimalDigits out{};
  std::array<char, 18> all{};
  all[0] = buffer[0];
  for (int j = 0; j < 17; ++j) all[j + 1] = buffer[2 + j];
  const char* exponentText = buffer + 20;  // after "d.ddddddddddddddddde"
  const bool negativeExponent = *exponentText == '-';
  int e10 = 0;
  std::from_chars(exponentText + 1, result.ptr, e10);
  if (negativeExponent) e10 = -e10;
  out.exponent = e10 + 1;

  for (int j = 0; j < precision; ++j) out.digits[j] = all[j];
  out.count = precision;
  if (precision < 18 && all[precision] >= '5') {
    int j = precision - 1;
    while (j >= 0 && out.digits[j] == '9') out.digits[j--] = '0';
    if (j >= 0) {
      ++out.digits[j];
    } else {
      out.digits[0] = '1';
      for (int k = 1; k < precision; ++k) out.digits[k] = '0';
      ++out.exponent;
    }
  }
  while (out.count > 1 && out.digits[out.count - 1] == '0') --out.count;
  return out;
}

void AppendGeneral(std::string& out, double value, int precision, int exponentWidth) {
  if (std::isnan(value)) {
    out += "NAN";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "INF" : "-INF";
    return;
  }
  if (value == 0) {
    out += '0';
    return;
  }
  const DecimalDigits d = ToDecimalDigits(std::fabs(value), precision);
  if (value < 0) out += '-';
  const int e = d.exponent;
  if (e >= -3 && e <= precision) {
    if (e <= 0) {
      out += '0';
      out += DecimalMark;
      out.append(static_cast<std::size_t>(-e), '0');
      out.append(d.digits.data(), static_cast<std::size_t>(d.count));
    } else if (d.count <= e) {
      out.append(d.digits.data(), static_cast<std::size_t>(d.count));
      out.append(static_cast<std::size_t>(e - d.count), '0');
    } else {
      out.append(d.digits.data(), static_cast<std::size_t>(e));
      out += DecimalMark;
      out.append(d.digits.data() + e, static_cast<std::size_t>(d.count - e));
    }
    return;
  }
  out += d.digits[0];
  if (d.count > 1) {
    out += DecimalMark;
    out.append(d.digits.data() + 1, static_cast<std::size_t>(d.count - 1));
  }
  out += 'E';
  int shown = e - 1;
  if (shown < 0) {
    out += '-';
    shown = -shown;
  }
  char buffer[8];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, shown);
  const int width = static_cast<int>(result.ptr - buffer);
  if (width < exponentWidth) out.append(static_cast<std::size_t>(exponentWidth - width), '0');
  out.append(buffer, result.ptr);
}

}  // namespace

std::string NumberToText(double value) {
  std::string out;
  AppendGeneral(out, value, 15, 0);
  return out;
}

std::string FormatText(std::string_view pattern, std::initializer_list<double> numbers) {
  std::string out;
  out.reserve(pattern.size() + 16 * numbers.size());
  const double* next = numbers.begin();
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char ch = pattern[i];
    if (ch != '%') {
      out += ch;
      ++i;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // "%g" or "%.<digits>g"; anything else stays literal.
    std::size_t j = i + 1;
    int precision = 15;
    if (j < pattern.size() && pattern[j] == '.') {
      ++j;
      std::uint64_t n = 0;
      while (j < pattern.size() && IsDigit(pattern[j])) {
        if (n <= 1000) n = n * 10 + static_cast<std::uint64_t>(pattern[j] - '0');
        ++j;
      }
      precision = n <= 1 ? 2 : n > 18 ? 15 : static_cast<int>(n);
    }
    const bool conversion = j < pattern.size() && (pattern[j] == 'g' || pattern[j] == 'G');
    if (!conversion || next == numbers.end()) {
      out += ch;
      ++i;
      continue;
    }
    AppendGeneral(out, *next++, precision, 3);
    i = j + 1;
  }
  return out;
}

}  // namespace quadratic
