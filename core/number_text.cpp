#include "number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "bit_cast.h"
#include "exact_decimal.h"
#include "extended.h"
#include "number_text_detail.h"
#include "powers_of_ten.h"

namespace quadratic {
namespace {

// What the rejection message adds to the text.
constexpr std::string_view kRejectPrefix = "'";
constexpr std::string_view kRejectSuffix = "' is not a valid floating point value";

[[noreturn]] void Reject(std::string_view text) {
  std::string message;
  message.reserve(kRejectPrefix.size() + text.size() + kRejectSuffix.size());
  message += kRejectPrefix;
  message += text;
  message += kRejectSuffix;
  throw EConvertError(std::move(message));
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
int DigitValue(char ch) { return ch - '0'; }

// Applies 10^k to m as the three factors of the reading rule, leaving out
// each factor that is 10^0.
inline Ext Scale(Ext m, std::int64_t k) {
  const std::uint64_t n = k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
  const auto apply = [&](Ext factor) { m = k > 0 ? m * factor : m / factor; };
  if (n % 32 != 0) apply(kPowerOfTen[static_cast<std::size_t>(n % 32)]);
  if ((n / 32) % 16 != 0) apply(kPowerOfThirtyTwo[static_cast<std::size_t>((n / 32) % 16)]);
  if (n / 512 != 0) {
    apply(n / 512 < kPowerOfFiveTwelve.size() ? kPowerOfFiveTwelve[static_cast<std::size_t>(n / 512)]
                                              : Ext{std::numeric_limits<double>::infinity()});
  }
  return m;
}

// The digits taken so far. Below 2^64 every step m * 10 + digit of the
// extended accumulation is exact, so an integer holds the same value; from
// the first step that would leave 64 bits on, the extended type takes over
// (under the x87 guard from then on). UseRule keeps the extended type from
// the start, as the rule reads.
template <bool UseRule>
class Accumulator {
 public:
  // The guard lives apart, so that nothing here needs an address and the
  // extended value stays in a register.
  explicit Accumulator(std::optional<ExtendedGuard>& guard) : guard_(guard) {
    if constexpr (UseRule) guard_.emplace();
  }
  void Take(int digit) {
    if constexpr (!UseRule) {
      if (!wide_) {
        constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / 10;
        const auto d = static_cast<std::uint64_t>(digit);
        if (whole_ < kLimit || (whole_ == kLimit && d <= std::numeric_limits<std::uint64_t>::max() % 10)) {
          whole_ = whole_ * 10 + d;
          return;
        }
        wide_ = true;
        guard_.emplace();
        std::uint64_t whole = whole_;
        Pin(whole);
        m_ = static_cast<Ext>(whole);
      }
    }
    m_ = m_ * 10;
    m_ = m_ + digit;
  }
  // The value when it is an integer that a double holds exactly.
  std::optional<std::uint64_t> SmallWhole() const {
    constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;
    if (UseRule || wide_ || whole_ > kExactIntegers) return std::nullopt;
    return whole_;
  }
  // Made under the caller's guard: the integer is pinned, so its conversion
  // and everything after it come after the guard.
  Ext Value() {
    if constexpr (!UseRule) {
      if (!wide_) {
        std::uint64_t whole = whole_;
        Pin(whole);
        return static_cast<Ext>(whole);
      }
    }
    return m_;
  }

 private:
  std::uint64_t whole_ = 0;
  bool wide_ = false;
  Ext m_ = 0;
  std::optional<ExtendedGuard>& guard_;
};

template <bool UseRule>
double Read(std::string_view text) {
  const char mark = DecimalMark;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size && text[i] == ' ') ++i;

  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::optional<ExtendedGuard> wideGuard;
  Accumulator<UseRule> m(wideGuard);
  std::int64_t fractionDigits = 0;
  bool tookMantissa = false;
  while (i < size && IsDigit(text[i])) {
    m.Take(DigitValue(text[i++]));
    tookMantissa = true;
  }
  if (i < size && text[i] == mark) {
    ++i;
    tookMantissa = true;
    while (i < size && IsDigit(text[i])) {
      m.Take(DigitValue(text[i++]));
      ++fractionDigits;
    }
  }
  if (!tookMantissa) Reject(text);

  std::int64_t exponent = 0;
  if (i < size && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < size && exponent < 500 && IsDigit(text[i])) exponent = exponent * 10 + DigitValue(text[i++]);
    if (negativeExponent) exponent = -exponent;
  }

  while (i < size && text[i] == ' ') ++i;
  if (i != size) Reject(text);
  // An integer below 2^53 with no scaling is its own double.
  if (const auto whole = m.SmallWhole(); whole && exponent == fractionDigits) {
    const double value = static_cast<double>(*whole);
    return negative ? -value : value;
  }
  const ExtendedGuard guard;
  Ext value = m.Value();
  // Overflow of the accumulation is checked before scaling: inf / inf would hide it.
  if (IsInf(value)) Reject(text);

  value = Scale(value, exponent - fractionDigits);
  if (IsInf(value)) Reject(text);
  if (negative) value = -value;
  double result = static_cast<double>(value);
  Pin(result);
  return result;
}

// --- Writing -----------------------------------------------------------------

constexpr int kRoundedDigits = 18;  // every number is first rounded to this many
constexpr int kMaxPrecision = 18;

static_assert(std::tuple_size_v<decltype(TDecimalDigits::digits)> >= kRoundedDigits);

// Cuts the 18 digits `all` (exponent e10 of d1.d2...) to `precision`, halves
// away from zero, and drops trailing zeros.
TDecimalDigits Cut(const std::array<char, kRoundedDigits>& all, int e10, int precision) {
  TDecimalDigits out{};
  const auto p = static_cast<std::size_t>(precision);
  out.exponent = e10 + 1;
  for (std::size_t j = 0; j < p; ++j) out.digits[j] = all[j];
  out.count = precision;
  if (p < all.size() && all[p] >= '5') AddOneInTheLastPlace(out);
  while (out.count > 1 && out.digits[static_cast<std::size_t>(out.count - 1)] == '0') --out.count;
  return out;
}

#if defined(QUADRATIC_NO_FLOAT_TO_CHARS)

// The rule: the exact value rounded to 18 digits, ties to even.
TDecimalDigits DigitsByRule(double magnitude, int precision) {
  const TDecimalDigits exact = RoundedDigits(magnitude, kRoundedDigits);
  std::array<char, kRoundedDigits> all;
  all.fill('0');
  std::copy_n(exact.digits.begin(), exact.count, all.begin());
  return Cut(all, exact.exponent - 1, precision);
}

#else

// The exponent text after 'e' of a to_chars result.
int ExponentOf(const char* first, const char* last) {
  const bool negative = *first == '-';
  int e10 = 0;
  const auto parsed = std::from_chars(first + 1, last, e10);
  assert(parsed.ec == std::errc{});
  static_cast<void>(parsed);
  return negative ? -e10 : e10;
}

// The rule: the exact value rounded to 18 digits, ties to even.
TDecimalDigits DigitsByRule(double magnitude, int precision) {
  // "d.ddddddddddddddddde-ddd" and room to spare.
  constexpr std::size_t kScientificSize = 32;
  char buffer[kScientificSize];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kRoundedDigits - 1);
  assert(result.ec == std::errc{});
  std::array<char, kRoundedDigits> all{};
  all[0] = buffer[0];
  for (std::size_t j = 1; j < all.size(); ++j) all[j] = buffer[1 + j];  // skip the point
  constexpr std::size_t kExponentAt = kRoundedDigits + 2;               // after "d.ddddddddddddddddde"
  return Cut(all, ExponentOf(buffer + kExponentAt, result.ptr), precision);
}

#endif

// An integer below 2^53 has at most 16 digits, all exact: they are the
// rule's 18 digits but for two zeros. Most numbers of a report are such,
// and they need no 128-bit arithmetic, which WebAssembly does by calls.
bool IntegerDigits(double magnitude, int precision, TDecimalDigits& out) {
  constexpr double kExactIntegers = 9007199254740992.0;
  if (!(magnitude < kExactIntegers && std::floor(magnitude) == magnitude)) return false;
  constexpr std::size_t kIntegerSize = 20;
  char digits[kIntegerSize];
  const auto whole = std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(magnitude));
  assert(whole.ec == std::errc{});
  std::array<char, kRoundedDigits> all;
  all.fill('0');
  const auto count = static_cast<std::size_t>(whole.ptr - digits);
  for (std::size_t j = 0; j < count; ++j) all[j] = digits[j];
  out = Cut(all, static_cast<int>(count) - 1, precision);
  return true;
}

#if defined(__SIZEOF_INT128__)

// The rule's 18 digits by integer arithmetic, exactly, for 1e-5 <= x < 1e18:
// x = m 2^e, and x 10^s (s = 17 - floor(log10 x), 0 <= s <= 22) is m 10^s
// shifted right by -e, which fits 128 bits; its rounding to an integer, ties
// to even, is the 18-digit rounding.
bool DigitsByIntegers(double magnitude, int precision, TDecimalDigits& out) {
  __extension__ typedef unsigned __int128 Wide;
  if (!(magnitude >= 1e-5 && magnitude < 1e18)) return false;
  const auto bits = BitCast<std::uint64_t>(magnitude);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int e = static_cast<int>(bits >> 52) - 1075;
  // floor(log10 x) is floor(log10 2^k) or one more, k = floor(log2 x).
  const int k = 52 + e;
  const int guess = (k * 78913) >> 18;
  constexpr std::uint64_t kLow = 100000000000000000u;  // 10^17
  static constexpr std::array<Wide, 23> kPowers = [] {
    std::array<Wide, 23> p{};
    p[0] = 1;
    for (std::size_t j = 1; j < p.size(); ++j) p[j] = p[j - 1] * 10;
    return p;
  }();
  for (int e10 = guess + 1; e10 >= guess; --e10) {
    const int scale = 17 - e10;
    if (scale < 0 || scale > 22) return false;
    std::uint64_t q = 0;
    if (e >= 0) {
      q = static_cast<std::uint64_t>((Wide{m} << e) * kPowers[static_cast<std::size_t>(scale)]);
    } else {
      const Wide n = Wide{m} * kPowers[static_cast<std::size_t>(scale)];
      const int shift = -e;
      q = static_cast<std::uint64_t>(n >> shift);
      if (q < kLow) continue;
      const Wide rest = n & ((Wide{1} << shift) - 1);
      const Wide half = Wide{1} << (shift - 1);
      if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    }
    if (q < kLow) continue;
    out.exponent = e10 + 1;
    if (q == 10 * kLow) {
      q = kLow;
      ++out.exponent;
    }
    // The cut on the integer: digit P + 1 decides, halves away from zero.
    std::uint64_t kept = q;
    if (precision < kRoundedDigits) {
      const std::uint64_t top = precision == 15 ? q / 100
                                : precision == 2
                                    ? q / 1000000000000000u
                                    : q / static_cast<std::uint64_t>(kPowers[static_cast<std::size_t>(17 - precision)]);
      kept = top / 10 + (top % 10 >= 5 ? 1 : 0);
      if (kept == static_cast<std::uint64_t>(kPowers[static_cast<std::size_t>(precision)])) {
        kept /= 10;
        ++out.exponent;
      }
    }
    while (kept % 10 == 0) kept /= 10;
    const auto result = std::to_chars(out.digits.data(), out.digits.data() + out.digits.size(), kept);
    assert(result.ec == std::errc{});
    out.count = static_cast<int>(result.ptr - out.digits.data());
    return true;
  }
  return false;
}

#else  // no 128-bit integers (32-bit targets): the rule's own digits

bool DigitsByIntegers(double, int, TDecimalDigits&) { return false; }

#endif

#if defined(QUADRATIC_NO_FLOAT_TO_CHARS)

// No shortest digits from this C++ library: the rule's exact digits serve.
bool FastDigits(double, int, TDecimalDigits&) { return false; }

#else

#if defined(__SIZEOF_INT128__)

// Whether magnitude equals digits x 10^scale exactly, when that can be told
// with 128-bit integers; false when it cannot.
bool ProvedEqual(double magnitude, std::uint64_t digits, int scale) {
  __extension__ typedef unsigned __int128 Wide;
  const auto bits = BitCast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int e2 = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) mantissa |= std::uint64_t{1} << 52;
  const int zeros = std::countr_zero(mantissa);
  mantissa >>= zeros;
  e2 += zeros;
  constexpr int kMaxScale = 19;
  if (scale > kMaxScale || scale < -kMaxScale) return false;
  Wide power = 1;
  for (int j = 0; j < (scale < 0 ? -scale : scale); ++j) power *= 5;
  if (scale >= 0) {
    // An integer digits x 5^s x 2^s against mantissa x 2^e2.
    const int shift = e2 - scale;
    if (shift < 0 || shift > 40) return false;
    return Wide{digits} * power == Wide{mantissa} << shift;
  }
  // mantissa x 2^e2 x 10^-scale must be the integer digits.
  const int shift = -scale + e2;
  if (shift < 0) return false;
  const Wide scaled = Wide{mantissa} * power;
  if (scaled > digits) return false;
  return scaled << shift == Wide{digits};
}

#else

bool ProvedEqual(double, std::uint64_t, int) { return false; }

#endif

// The shortest digits that read back as a normal number lie within half a
// unit in its last bit, 2^-53 of it; when there are at most 15 of them, the
// 18-digit rounding differs from them by less than 112 units in the 18th
// digit, which cannot carry a cut at 15 digits or fewer across a half: the cut
// of the shortest digits is the cut of the rule. The one exception is a
// shortest string that ends exactly in the half the cut looks at; it is only
// taken when the number is that decimal exactly.
bool FastDigits(double magnitude, int precision, TDecimalDigits& out) {
  constexpr int kFastDigits = 15;
  // Subnormals have fewer bits than that bound needs.
  if (precision > kFastDigits || magnitude < std::numeric_limits<double>::min()) return false;
  std::array<char, kRoundedDigits> all;
  all.fill('0');
  constexpr std::size_t kShortestSize = 32;
  char buffer[kShortestSize];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  assert(result.ec == std::errc{});
  all[0] = buffer[0];
  std::size_t count = 1;
  const char* p = buffer + 1;
  if (*p == '.') {
    for (++p; *p != 'e'; ++p) {
      if (count == kFastDigits) return false;
      all[count++] = *p;
    }
  }
  const int e10 = ExponentOf(p + 1, result.ptr);
  const auto cut = static_cast<std::size_t>(precision);
  if (count == cut + 1 && all[cut] == '5') {
    std::uint64_t digits = 0;
    for (std::size_t j = 0; j < count; ++j) digits = digits * 10 + static_cast<std::uint64_t>(DigitValue(all[j]));
    if (!ProvedEqual(magnitude, digits, e10 + 1 - static_cast<int>(count))) return false;
  }
  out = Cut(all, e10, precision);
  return true;
}

#endif

template <bool UseRule>
void AppendGeneral(std::string& out, double value, int precision, int exponentWidth) {
  const ExtendedGuard guard;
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
  const double magnitude = std::fabs(value);
  TDecimalDigits d;
  if (UseRule || !(IntegerDigits(magnitude, precision, d) || DigitsByIntegers(magnitude, precision, d) ||
                   FastDigits(magnitude, precision, d)))
    d = DigitsByRule(magnitude, precision);

  // Sign, "0." and three zeros, 18 digits; or sign, 18 digits with a mark,
  // "E-" and four exponent digits.
  constexpr std::size_t kMaxText = 1 + 2 + 3 + kMaxPrecision + 8;
  char text[kMaxText];
  std::size_t n = 0;
  const auto put = [&](char ch) { text[n++] = ch; };
  const auto putDigits = [&](int from, int to) {
    for (int j = from; j < to; ++j) put(d.digits[static_cast<std::size_t>(j)]);
  };
  if (value < 0) put('-');
  const int e = d.exponent;
  if (e >= -3 && e <= precision) {
    if (e <= 0) {
      put('0');
      put(DecimalMark);
      for (int j = e; j < 0; ++j) put('0');
      putDigits(0, d.count);
    } else if (d.count <= e) {
      putDigits(0, d.count);
      for (int j = d.count; j < e; ++j) put('0');
    } else {
      putDigits(0, e);
      put(DecimalMark);
      putDigits(e, d.count);
    }
    out.append(text, n);
    return;
  }
  put(d.digits[0]);
  if (d.count > 1) {
    put(DecimalMark);
    putDigits(1, d.count);
  }
  put('E');
  int shown = e - 1;
  if (shown < 0) {
    put('-');
    shown = -shown;
  }
  constexpr std::size_t kExponentSize = 8;
  char exponent[kExponentSize];
  const auto result = std::to_chars(exponent, exponent + sizeof exponent, shown);
  assert(result.ec == std::errc{});
  for (int width = static_cast<int>(result.ptr - exponent); width < exponentWidth; ++width) put('0');
  for (const char* q = exponent; q != result.ptr; ++q) put(*q);
  out.append(text, n);
}

template <bool UseRule>
std::string Format(std::string_view pattern, std::initializer_list<double> numbers) {
  std::string out;
  constexpr std::size_t kTypicalNumberText = 16;
  out.reserve(pattern.size() + kTypicalNumberText * numbers.size());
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
        if (n <= 1000) n = n * 10 + static_cast<std::uint64_t>(DigitValue(pattern[j]));
        ++j;
      }
      precision = n <= 1 ? 2 : n > kMaxPrecision ? 15 : static_cast<int>(n);
    }
    const bool conversion = j < pattern.size() && (pattern[j] == 'g' || pattern[j] == 'G');
    if (!conversion || next == numbers.end()) {
      out += ch;
      ++i;
      continue;
    }
    AppendGeneral<UseRule>(out, *next++, precision, 3);
    i = j + 1;
  }
  return out;
}

}  // namespace

double TextToNumber(std::string_view text) { return Read<false>(text); }

bool IsRejectionOf(std::string_view message, std::string_view text) {
  return message.size() == kRejectPrefix.size() + text.size() + kRejectSuffix.size() &&
         message.substr(0, kRejectPrefix.size()) == kRejectPrefix &&
         message.substr(kRejectPrefix.size(), text.size()) == text &&
         message.substr(kRejectPrefix.size() + text.size()) == kRejectSuffix;
}

std::string NumberToText(double value) {
  std::string out;
  AppendNumberText(out, value);
  return out;
}

void AppendNumberText(std::string& out, double value) { AppendGeneral<false>(out, value, 15, 0); }

std::string FormatText(std::string_view pattern, std::initializer_list<double> numbers) {
  return Format<false>(pattern, numbers);
}

namespace detail {

double TextToNumberByRule(std::string_view text) { return Read<true>(text); }

std::string GeneralByRule(double value, int precision, int exponentWidth) {
  std::string out;
  AppendGeneral<true>(out, value, precision, exponentWidth);
  return out;
}

std::string General(double value, int precision, int exponentWidth) {
  std::string out;
  AppendGeneral<false>(out, value, precision, exponentWidth);
  return out;
}

}  // namespace detail

}  // namespace quadratic
