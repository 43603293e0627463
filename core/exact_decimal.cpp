#include "exact_decimal.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bit_cast.h"

namespace quadratic {
namespace {

// The decimal digits of n x 2^k, exactly: a big integer in base 10^9 limbs
// (n x 2^k for k >= 0, n x 5^-k in units of 10^k otherwise), written out as
// text. For n < 2^56 and -1076 <= k <= 1023 that is at most 769 digits.
class TExpansion {
 public:
  TExpansion(std::uint64_t n, int k) {
    assert(n != 0 && n < (std::uint64_t{1} << 56) && k >= -1076 && k <= 1023);
    for (; n != 0; n /= kBase) limbs_[size_++] = static_cast<std::uint32_t>(n % kBase);
    if (k >= 0) {
      for (int left = k; left > 0; left -= kTwoStep) MultiplyBy(std::uint32_t{1} << std::min(left, kTwoStep));
      scale_ = 0;
    } else {
      for (int left = -k; left > 0; left -= kFiveStep) MultiplyBy(kPowersOfFive[std::min(left, kFiveStep)]);
      scale_ = k;
    }
    WriteDigits();
  }

  // All digits, the first not '0'; the value is Digits() x 10^Scale().
  std::string_view Digits() const { return {text_.data(), count_}; }
  int Scale() const { return scale_; }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  static constexpr int kLimbDigits = 9;
  static constexpr std::size_t kMaxLimbs = 86;
  // Factors that keep limb x factor + carry below 2^64.
  static constexpr int kTwoStep = 30;
  static constexpr int kFiveStep = 13;
  static constexpr std::uint32_t kPowersOfFive[kFiveStep + 1] = {
      1, 5, 25, 125, 625, 3125, 15625, 78125, 390625, 1953125, 9765625, 48828125, 244140625, 1220703125};

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) {
      assert(size_ < kMaxLimbs);
      limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
    }
  }

  void WriteDigits() {
    char* out = text_.data();
    const auto putLimb = [&](std::uint32_t limb, int width) {
      char* end = out + width;
      for (char* p = end; p != out; limb /= 10) *--p = static_cast<char>('0' + limb % 10);
      out = end;
    };
    const std::uint32_t top = limbs_[size_ - 1];
    int topWidth = 1;
    for (std::uint32_t rest = top / 10; rest != 0; rest /= 10) ++topWidth;
    putLimb(top, topWidth);
    for (std::size_t i = size_ - 1; i-- > 0;) putLimb(limbs_[i], kLimbDigits);
    count_ = static_cast<std::size_t>(out - text_.data());
  }

  std::array<std::uint32_t, kMaxLimbs> limbs_{};
  std::size_t size_ = 0;
  int scale_ = 0;
  std::array<char, kMaxLimbs * kLimbDigits> text_;
  std::size_t count_ = 0;
};

// A positive finite double as m x 2^e, m below 2^53.
struct TBinary {
  std::uint64_t m;
  int e;
  bool lowerGapHalf;  // a power of two above the smallest normal: the next double down is half as far
};

TBinary BinaryOf(double magnitude) {
  const auto bits = BitCast<std::uint64_t>(magnitude);
  const int biased = static_cast<int>(bits >> 52);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074, false};
  return {fraction | (std::uint64_t{1} << 52), biased - 1075, fraction == 0 && biased > 1};
}

// Leaves digits without trailing zeros.
void Trim(TDecimalDigits& d) {
  while (d.count > 1 && d.digits[static_cast<std::size_t>(d.count - 1)] == '0') --d.count;
}

// The digits of an integer below 10^20.
int IntegerDigits(std::uint64_t n, char* out) {
  char reversed[20];
  int count = 0;
  do {
    reversed[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  for (int j = 0; j < count; ++j) out[j] = reversed[count - 1 - j];
  return count;
}

// The digits of three expansions of one scale, read as if all had the
// length of the largest, with leading zeros.
struct TPadded {
  std::string_view digits;
  std::size_t pad;
  char operator[](std::size_t i) const { return i < pad ? '0' : digits[i - pad]; }
  bool ZerosFrom(std::size_t i, std::size_t length) const {
    for (; i < length; ++i)
      if ((*this)[i] != '0') return false;
    return true;
  }
};

// The shortest digits in the rounding interval [low, high] of a double
// (bounds in when its significand is even), the nearest to it, a tie to the
// even digit; the double's own integer digits when it is an integer.
TDecimalDigits ShortestByExpansion(double magnitude, std::string& exactInteger) {
  const TBinary b = BinaryOf(magnitude);
  const int k = b.e - 2;
  const TExpansion low(4 * b.m - (b.lowerGapHalf ? 1 : 2), k), mid(4 * b.m, k), high(4 * b.m + 2, k);
  const bool boundsIn = b.m % 2 == 0;
  const std::size_t length = high.Digits().size();
  const TPadded l{low.Digits(), length - low.Digits().size()};
  const TPadded x{mid.Digits(), length - mid.Digits().size()};
  const TPadded h{high.Digits(), length - high.Digits().size()};

  TDecimalDigits out{};
  for (std::size_t j = 1; j <= length; ++j) {
    // down: x's first j digits, then zeros; up: down plus one in digit j.
    // With the same first j digits, down is low itself or below it.
    std::size_t same = 0;
    while (same < j && x[same] == l[same]) ++same;
    const bool downOk = same < j || (boundsIn && l.ZerosFrom(j, length));

    char up[24];
    bool upOk = false;
    if (j < sizeof up) {
      std::size_t i = j;
      for (std::size_t t = 0; t < j; ++t) up[t] = x[t];
      while (i > 0 && up[i - 1] == '9') up[--i] = '0';
      if (i > 0) {
        ++up[i - 1];
        int order = 0;
        for (std::size_t t = 0; t < j && order == 0; ++t) order = up[t] < h[t] ? -1 : up[t] > h[t] ? 1 : 0;
        if (order < 0) upOk = true;
        if (order == 0) upOk = !h.ZerosFrom(j, length) || boundsIn;
      }
    }
    if (!downOk && !upOk) continue;

    bool takeUp = !downOk;
    if (downOk && upOk) {
      // Compare what lies below digit j with a half of it.
      int order = 0;
      for (std::size_t t = j; t < length && order == 0; ++t) {
        const char half = t == j ? '5' : '0';
        order = x[t] < half ? -1 : x[t] > half ? 1 : 0;
      }
      takeUp = order > 0 || (order == 0 && (x[j - 1] - '0') % 2 != 0);
    }
    std::size_t first = 0;
    const auto digitAt = [&](std::size_t t) { return takeUp ? up[t] : x[t]; };
    while (first < j && digitAt(first) == '0') ++first;
    assert(j - first <= out.digits.size());
    for (std::size_t t = first; t < j; ++t) out.digits[t - first] = digitAt(t);
    out.count = static_cast<int>(j - first);
    out.exponent = out.count + static_cast<int>(length - j) + high.Scale();
    Trim(out);
    break;
  }
  if (out.exponent >= out.count) {
    const std::string_view all = mid.Digits();
    const auto fraction = static_cast<std::size_t>(-std::min(mid.Scale(), 0));
    if (all.size() > fraction) exactInteger.assign(all.substr(0, all.size() - fraction));
  }
  return out;
}

}  // namespace

void AddOneInTheLastPlace(TDecimalDigits& d) {
  auto j = static_cast<std::size_t>(d.count);
  while (j > 0 && d.digits[j - 1] == '9') d.digits[--j] = '0';
  if (j > 0) {
    ++d.digits[j - 1];
  } else {
    d.digits[0] = '1';
    ++d.exponent;
  }
}

TDecimalDigits RoundedDigits(double magnitude, int precision) {
  assert(magnitude > 0 && std::isfinite(magnitude) && precision >= 1 && precision <= 20);
  TBinary b = BinaryOf(magnitude);
  while (b.m % 2 == 0) {  // fewer factors of five
    b.m /= 2;
    ++b.e;
  }
  const TExpansion x(b.m, b.e);
  const std::string_view all = x.Digits();
  const auto p = static_cast<std::size_t>(precision);
  TDecimalDigits out{};
  out.exponent = static_cast<int>(all.size()) + x.Scale();
  out.count = static_cast<int>(std::min(p, all.size()));
  std::copy_n(all.begin(), out.count, out.digits.begin());
  if (all.size() > p) {
    const char next = all[p];
    const bool rest = all.find_first_not_of('0', p + 1) != std::string_view::npos;
    if (next > '5' || (next == '5' && (rest || (all[p - 1] - '0') % 2 != 0))) AddOneInTheLastPlace(out);
  }
  Trim(out);
  return out;
}

void AppendShortest(std::string& out, double value) {
  if (std::isnan(value)) {
    out += std::signbit(value) ? "-nan" : "nan";
    return;
  }
  if (std::signbit(value)) out += '-';
  if (std::isinf(value)) {
    out += "inf";
    return;
  }
  if (value == 0) {
    out += '0';
    return;
  }
  const double magnitude = std::fabs(value);
  TDecimalDigits d{};
  std::string exactInteger;
  bool found = false;
#if FLT_EVAL_METHOD == 0
  // A number of at most three decimals below 2^43 is the double nearest to
  // those digits, and the doubles there lie less than 0.001 apart: nothing
  // shorter reads back as it, so those digits are its shortest.
  constexpr double kThreeDecimalsBelow = 8796093022208.0;  // 2^43
  if (magnitude < kThreeDecimalsBelow) {
    const double thousandths = std::round(magnitude * 1000);
    if (thousandths / 1000 == magnitude) {
      d.count = IntegerDigits(static_cast<std::uint64_t>(thousandths), d.digits.data());
      d.exponent = d.count - 3;
      Trim(d);
      found = true;
    }
  }
#endif
  if (!found) d = ShortestByExpansion(magnitude, exactInteger);

  const int n = d.count, e = d.exponent;
  const int exponent = e - 1;
  const int shownExponent = exponent < 0 ? -exponent : exponent;
  const int fixedLength = e >= n ? e : e > 0 ? n + 1 : 2 - e + n;
  const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + (shownExponent >= 100 ? 3 : 2);
  const std::string_view digits(d.digits.data(), static_cast<std::size_t>(n));
  if (fixedLength <= scientificLength) {
    if (e >= n) {
      if (!exactInteger.empty()) {
        out += exactInteger;
      } else {
        out += digits;
        out.append(static_cast<std::size_t>(e - n), '0');
      }
    } else if (e > 0) {
      out += digits.substr(0, static_cast<std::size_t>(e));
      out += '.';
      out += digits.substr(static_cast<std::size_t>(e));
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-e), '0');
      out += digits;
    }
    return;
  }
  out += digits[0];
  if (n > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += exponent < 0 ? "e-" : "e+";
  if (shownExponent < 10) out += '0';
  char text[4];
  out.append(text, static_cast<std::size_t>(IntegerDigits(static_cast<std::uint64_t>(shownExponent), text)));
}

}  // namespace quadratic
