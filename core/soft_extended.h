// The x87 80-bit extended format in software, for machines whose long double
// is something else (aarch64's quad, MSVC's double): 64-bit significand with
// an explicit integer bit, 15-bit exponent, every operation rounded to nearest
// with ties to even, gradual underflow, overflow to infinity, the x87's NaN
// rules and signed zeros, and a single rounding when a result is stored into
// a double or a float.
//
// Written on 64- and 128-bit integers rather than taken from
// Boost.Multiprecision's cpp_bin_float: cpp_bin_float has no subnormal
// numbers (it flushes below its minimum exponent, where the x87 underflows
// gradually) and no x87 NaN selection, and it takes hundreds of nanoseconds
// per operation where one exact 64 x 64 -> 128-bit product and one rounding
// step take a few. Exactness comes from doing every operation on the exact
// value (or the exact value with a sticky bit) and rounding once.
#pragma once

#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "bit_cast.h"

#if defined(__SIZEOF_INT128__)

namespace quadratic {

__extension__ typedef unsigned __int128 SoftUint128;

class SoftExtended {
 public:
  constexpr SoftExtended() noexcept = default;  // +0

  template <std::integral I>
  constexpr SoftExtended(I value) noexcept {  // NOLINT: exact, like fild
    if (value == 0) return;
    const bool negative = value < 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (negative) magnitude = 0 - magnitude;
    const int shift = std::countl_zero(magnitude);
    sig_ = magnitude << shift;
    se_ = static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kBias + 63 - shift));
  }
  SoftExtended(float value) noexcept { *this = FromBinary<23, 8>(BitCast<std::uint32_t>(value)); }
  SoftExtended(double value) noexcept { *this = FromBinary<52, 11>(BitCast<std::uint64_t>(value)); }
  // For literals such as 0.5L; exact where long double holds 64 bits or more.
  SoftExtended(long double value) noexcept;

  explicit operator double() const noexcept { return BitCast<double>(ToBinary<52, 11, std::uint64_t>()); }
  explicit operator float() const noexcept { return BitCast<float>(ToBinary<23, 8, std::uint32_t>()); }

  // The raw x87 fields: sign and biased exponent, and the significand with
  // its explicit integer bit.
  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) noexcept {
    SoftExtended x;
    x.se_ = signExponent;
    x.sig_ = significand;
    return x;
  }
  constexpr std::uint16_t SignExponent() const noexcept { return se_; }
  constexpr std::uint64_t Significand() const noexcept { return sig_; }

  // significand x 2^exponent, with the significand's top bit set.
  static constexpr SoftExtended FromParts(std::uint64_t significand, int exponent) noexcept {
    return FromBits(static_cast<std::uint16_t>(exponent + 63 + kBias), significand);
  }

  constexpr bool IsNaN() const noexcept { return Exponent() == kMaxExponent && (sig_ << 1) != 0; }
  constexpr bool IsInf() const noexcept { return Exponent() == kMaxExponent && (sig_ << 1) == 0; }

  friend SoftExtended operator-(SoftExtended x) noexcept {  // fchs: the sign of a NaN flips too
    x.se_ ^= kSignBit;
    return x;
  }
  friend SoftExtended operator+(SoftExtended a, SoftExtended b) noexcept { return Add(a, b, false); }
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) noexcept { return Add(a, b, true); }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept;
  friend SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept;
  friend SoftExtended Sqrt(SoftExtended x) noexcept;

  SoftExtended& operator+=(SoftExtended b) noexcept { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) noexcept { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) noexcept { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) noexcept { return *this = *this / b; }

  friend bool operator==(SoftExtended a, SoftExtended b) noexcept { return Compare(a, b) == 0; }
  friend bool operator<(SoftExtended a, SoftExtended b) noexcept { return Compare(a, b) == -1; }
  friend bool operator>(SoftExtended a, SoftExtended b) noexcept { return Compare(a, b) == 1; }
  friend bool operator<=(SoftExtended a, SoftExtended b) noexcept {
    const int c = Compare(a, b);
    return c == -1 || c == 0;
  }
  friend bool operator>=(SoftExtended a, SoftExtended b) noexcept {
    const int c = Compare(a, b);
    return c == 1 || c == 0;
  }

 private:
  static constexpr int kBias = 16383;
  static constexpr int kMaxExponent = 0x7FFF;
  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

  constexpr int Exponent() const noexcept { return se_ & kMaxExponent; }
  constexpr bool Negative() const noexcept { return (se_ & kSignBit) != 0; }
  constexpr bool IsZero() const noexcept { return sig_ == 0 && Exponent() != kMaxExponent; }

  static constexpr SoftExtended Infinity(bool negative) noexcept {
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | kMaxExponent), kIntegerBit);
  }
  static constexpr SoftExtended Zero(bool negative) noexcept { return FromBits(negative ? kSignBit : 0, 0); }
  // The x87's "real indefinite", the result of every invalid operation.
  static constexpr SoftExtended Indefinite() noexcept { return FromBits(0xFFFF, kIntegerBit | kQuietBit); }
  static constexpr SoftExtended Quiet(SoftExtended x) noexcept {
    x.sig_ |= kQuietBit;
    return x;
  }

  // The x87's choice between two operands when at least one is a NaN: a
  // quiet NaN before a signalling one, else the larger significand; the
  // result is always quiet.
  static SoftExtended PickNaN(SoftExtended a, SoftExtended b) noexcept {
    if (!b.IsNaN()) return Quiet(a);
    if (!a.IsNaN()) return Quiet(b);
    const bool aQuiet = (a.sig_ & kQuietBit) != 0, bQuiet = (b.sig_ & kQuietBit) != 0;
    if (aQuiet != bQuiet) return aQuiet ? a : b;
    if (a.sig_ != b.sig_) return Quiet(a.sig_ > b.sig_ ? a : b);
    return Quiet(a.Negative() ? b : a);
  }

  // Both finite, non-zero and not subnormal: the common case, which needs
  // none of the special-value tests.
  static bool BothNormal(SoftExtended a, SoftExtended b) noexcept {
    return static_cast<unsigned>(a.Exponent() - 1) < kMaxExponent - 1 &&
           static_cast<unsigned>(b.Exponent() - 1) < kMaxExponent - 1;
  }

  // A finite non-zero value as significand x 2^exponent with the top bit set.
  struct Unpacked {
    std::uint64_t sig;
    int exp;
  };
  Unpacked Unpack() const noexcept {
    const int e = Exponent();
    if (e != 0) return {sig_, e - kBias - 63};  // normal: the integer bit is set
    const int shift = std::countl_zero(sig_);
    return {sig_ << shift, (e == 0 ? 1 : e) - kBias - 63 - shift};
  }

  static int CountLeadingZeros(SoftUint128 m) noexcept {
    const auto high = static_cast<std::uint64_t>(m >> 64);
    return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
  }

  struct Rounded {
    std::uint64_t sig;   // P bits; below 2^(P-1) only for subnormals
    int biasedExponent;  // maxBiased: overflow to infinity
  };

  // Rounds m x 2^q (m > 0; sticky: something non-zero below m's last bit) to
  // P significand bits, ties to even, denormalising below the normal range
  // before rounding, as the x87 does with underflow masked.
  template <int P, int Bias, int MaxBiased>
  static Rounded Round(SoftUint128 m, int q, bool sticky) noexcept {
    const int lead = CountLeadingZeros(m);
    m <<= lead;
    q -= lead;
    int e = q + 127 + Bias;
    if (e <= 0) {
      const int shift = 1 - e;
      if (shift >= 128) {
        sticky = sticky || m != 0;
        m = 0;
      } else {
        sticky = sticky || (m << (128 - shift)) != 0;
        m >>= shift;
      }
      e = 0;
    }
    constexpr int drop = 128 - P;
    auto sig = static_cast<std::uint64_t>(m >> drop);
    const SoftUint128 rest = m & ((SoftUint128{1} << drop) - 1);
    const SoftUint128 half = SoftUint128{1} << (drop - 1);
    if (rest > half || (rest == half && (sticky || (sig & 1) != 0))) {
      ++sig;
      if constexpr (P == 64) {
        if (sig == 0) {
          sig = kIntegerBit;
          ++e;
        }
      } else {
        if ((sig >> P) != 0) {
          sig >>= 1;
          ++e;
        }
      }
      if (e == 0 && (sig >> (P - 1)) != 0) e = 1;
    }
    if (e >= MaxBiased) return {0, MaxBiased};
    return {sig, e};
  }

  static SoftExtended Pack(bool negative, SoftUint128 m, int q, bool sticky) noexcept {
    return Pack(negative, m, q, sticky, CountLeadingZeros(m));
  }
  // lead: the leading zeros of m, where the caller knows them.
  [[gnu::always_inline]] static SoftExtended Pack(bool negative, SoftUint128 m, int q, bool sticky, int lead) noexcept {
    const std::uint16_t sign = negative ? kSignBit : 0;
    const int e = q + 127 + kBias - lead;
    if (e >= 1 && e < kMaxExponent - 1) {  // a normal result: round on the two halves
      m <<= lead;
      auto high = static_cast<std::uint64_t>(m >> 64);
      const auto low = static_cast<std::uint64_t>(m);
      int biased = e;
      if (low > kIntegerBit || (low == kIntegerBit && (sticky || (high & 1) != 0))) {
        if (++high == 0) {
          high = kIntegerBit;
          ++biased;
        }
      }
      return FromBits(static_cast<std::uint16_t>(sign | biased), high);
    }
    const Rounded r = Round<64, kBias, kMaxExponent>(m, q, sticky);
    if (r.biasedExponent == kMaxExponent) return Infinity(negative);
    return FromBits(static_cast<std::uint16_t>((negative ? kSignBit : 0) | r.biasedExponent), r.sig);
  }

  // From an IEEE binary format with F fraction bits and W exponent bits: exact.
  template <int F, int W, typename Bits>
  static SoftExtended FromBinary(Bits bits) noexcept {
    constexpr int maxE = (1 << W) - 1, bias = maxE / 2;
    const bool negative = (bits >> (F + W)) != 0;
    const int e = static_cast<int>((bits >> F) & static_cast<Bits>(maxE));
    const std::uint64_t fraction = static_cast<std::uint64_t>(bits) & ((std::uint64_t{1} << F) - 1);
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (e == maxE) {
      if (fraction == 0) return Infinity(negative);
      // fld quiets a signalling NaN; the payload moves up to the top.
      return FromBits(static_cast<std::uint16_t>(sign | kMaxExponent), kIntegerBit | kQuietBit | fraction << (63 - F));
    }
    if (e == 0) {
      if (fraction == 0) return Zero(negative);
      const int shift = std::countl_zero(fraction);
      return FromBits(static_cast<std::uint16_t>(sign | (kBias + 63 - shift - F + 1 - bias)), fraction << shift);
    }
    return FromBits(static_cast<std::uint16_t>(sign | (e - bias + kBias)), kIntegerBit | fraction << (63 - F));
  }

  template <int F, int W, typename Bits>
  Bits ToBinary() const noexcept {
    constexpr int maxE = (1 << W) - 1, bias = maxE / 2;
    const Bits sign = static_cast<Bits>(Negative() ? 1 : 0) << (F + W);
    const Bits infinity = static_cast<Bits>(maxE) << F;
    if (IsNaN()) return sign | infinity | static_cast<Bits>(((sig_ | kQuietBit) << 1) >> (64 - F));
    if (IsInf()) return sign | infinity;
    if (sig_ == 0) return sign;
    // A result in the normal range rounds within 64 bits.
    const int e = Exponent() - kBias + bias;
    if (e >= 1 && e < maxE - 1) {
      constexpr int drop = 63 - F;
      constexpr std::uint64_t half = std::uint64_t{1} << (drop - 1);
      const std::uint64_t rest = sig_ & ((half << 1) - 1);
      std::uint64_t kept = sig_ >> drop;  // F + 1 bits
      int biased = e;
      if (rest > half || (rest == half && (kept & 1) != 0)) {
        if (++kept >> (F + 1) != 0) {
          kept >>= 1;
          ++biased;
        }
      }
      return sign |
             static_cast<Bits>((static_cast<std::uint64_t>(biased) << F) + (kept & ((std::uint64_t{1} << F) - 1)));
    }
    const Unpacked u = Unpack();
    const Rounded r = Round<F + 1, bias, maxE>(u.sig, u.exp, false);
    if (r.biasedExponent == maxE) return sign | infinity;
    return sign | static_cast<Bits>((static_cast<std::uint64_t>(r.biasedExponent) << F) +
                                    (r.sig & ((std::uint64_t{1} << F) - 1)));
  }

  [[gnu::always_inline]] static SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract) noexcept {
    if (!BothNormal(a, b)) {
      if (a.IsNaN() || b.IsNaN()) return PickNaN(a, b);
      if (subtract) b.se_ ^= kSignBit;
      if (a.IsInf() || b.IsInf()) {
        if (a.IsInf() && b.IsInf() && a.Negative() != b.Negative()) return Indefinite();
        return a.IsInf() ? a : b;
      }
      if (b.IsZero()) return a.IsZero() ? Zero(a.Negative() && b.Negative()) : a;
      if (a.IsZero()) return b;
    } else if (subtract) {
      b.se_ ^= kSignBit;
    }
    Unpacked x = a.Unpack(), y = b.Unpack();
    bool negative = a.Negative();
    const bool same = a.Negative() == b.Negative();
    if (y.exp > x.exp || (y.exp == x.exp && y.sig > x.sig)) {
      std::swap(x, y);
      negative = b.Negative();
    }
    // One bit of headroom for a carry, 63 guard bits below the significand.
    const SoftUint128 big = SoftUint128{x.sig} << 63;
    SoftUint128 small = SoftUint128{y.sig} << 63;
    const int distance = x.exp - y.exp;
    if (distance >= 127) {
      small = 1;
    } else if (distance > 63) {
      const bool lost = (small << (128 - distance)) != 0;
      small = (small >> distance) | (lost ? 1 : 0);
    } else {
      small >>= distance;  // only the 63 zero bits below fall out
    }
    if (same) {
      const SoftUint128 m = big + small;  // 127 or 128 bits
      return Pack(negative, m, x.exp - 63, false, (m >> 127) != 0 ? 0 : 1);
    }
    const SoftUint128 m = big - small;
    if (m == 0) return Zero(false);
    return Pack(negative, m, x.exp - 63, false);
  }

  // -1, 0, 1, or 2 for unordered.
  static int Compare(SoftExtended a, SoftExtended b) noexcept {
    if (a.IsNaN() || b.IsNaN()) return 2;
    if (a.IsZero() && b.IsZero()) return 0;
    if (a.Negative() != b.Negative()) return a.Negative() ? -1 : 1;
    const int order = a.se_ != b.se_     ? (a.Exponent() < b.Exponent() ? -1 : 1)
                      : a.sig_ != b.sig_ ? (a.sig_ < b.sig_ ? -1 : 1)
                                         : 0;
    return a.Negative() ? -order : order;
  }

  std::uint64_t sig_ = 0;
  std::uint16_t se_ = 0;
};

[[gnu::always_inline]] inline SoftExtended operator*(SoftExtended a, SoftExtended b) noexcept {
  const bool negative = a.Negative() != b.Negative();
  if (!SoftExtended::BothNormal(a, b)) {
    if (a.IsNaN() || b.IsNaN()) return SoftExtended::PickNaN(a, b);
    if (a.IsInf() || b.IsInf()) {
      if (a.IsZero() || b.IsZero()) return SoftExtended::Indefinite();
      return SoftExtended::Infinity(negative);
    }
    if (a.IsZero() || b.IsZero()) return SoftExtended::Zero(negative);
  }
  const SoftExtended::Unpacked x = a.Unpack(), y = b.Unpack();
  const SoftUint128 m = SoftUint128{x.sig} * y.sig;  // 127 or 128 bits
  return SoftExtended::Pack(negative, m, x.exp + y.exp, false, (m >> 127) != 0 ? 0 : 1);
}

inline SoftExtended operator/(SoftExtended a, SoftExtended b) noexcept {
  const bool negative = a.Negative() != b.Negative();
  if (!SoftExtended::BothNormal(a, b)) {
    if (a.IsNaN() || b.IsNaN()) return SoftExtended::PickNaN(a, b);
    if (a.IsInf()) return b.IsInf() ? SoftExtended::Indefinite() : SoftExtended::Infinity(negative);
    if (b.IsInf()) return SoftExtended::Zero(negative);
    if (b.IsZero()) return a.IsZero() ? SoftExtended::Indefinite() : SoftExtended::Infinity(negative);
    if (a.IsZero()) return SoftExtended::Zero(negative);
  }
  const SoftExtended::Unpacked x = a.Unpack(), y = b.Unpack();
  // 64 or 65 quotient bits, two more by long division, the rest as sticky.
  // The first bit is x >= y; the next 64 come from one 128 / 64 division
  // whose quotient fits 64 bits (the x86-64's divq where there is one).
  const bool top = x.sig >= y.sig;
  const std::uint64_t high = top ? x.sig - y.sig : x.sig;
  std::uint64_t low = 0, rest = 0;
#if defined(__x86_64__)
  __asm__("divq %4" : "=a"(low), "=d"(rest) : "a"(std::uint64_t{0}), "d"(high), "rm"(y.sig));
#else
  const SoftUint128 numerator = SoftUint128{high} << 64;
  low = static_cast<std::uint64_t>(numerator / y.sig);
  rest = static_cast<std::uint64_t>(numerator - SoftUint128{low} * y.sig);
#endif
  SoftUint128 quotient = (SoftUint128{top ? 1u : 0u} << 64) | low;
  SoftUint128 remainder = rest;
  for (int i = 0; i < 2; ++i) {
    remainder <<= 1;
    const bool bit = remainder >= y.sig;
    if (bit) remainder -= y.sig;
    quotient = (quotient << 1) | (bit ? 1 : 0);
  }
  // 67 bits with the first one set, else 66 (x / y > 1/2).
  return SoftExtended::Pack(negative, quotient, x.exp - y.exp - 66, remainder != 0, top ? 61 : 62);
}

inline SoftExtended Sqrt(SoftExtended x) noexcept {
  if (x.IsNaN()) return SoftExtended::Quiet(x);
  if (x.IsZero()) return x;
  if (x.Negative()) return SoftExtended::Indefinite();
  if (x.IsInf()) return x;
  const SoftExtended::Unpacked u = x.Unpack();
  // n = sig x 2^s in [2^126, 2^128) with exp - s even; its root has 64 bits.
  const int s = ((u.exp - 63) & 1) == 0 ? 63 : 64;
  const SoftUint128 n = SoftUint128{u.sig} << s;
  // A double's root of the top half is within about 2^11 of the root; one
  // Newton step r + (n - r^2) / 2r, its correction taken in doubles, brings
  // it within one; the integer tests below settle it whatever the rounding.
  constexpr double kTwo32 = 4294967296.0, kTwo16 = 65536.0;
  const double estimate = std::sqrt(static_cast<double>(static_cast<std::uint64_t>(n >> 64))) * kTwo32;
  const double halfInverse = 0.5 / estimate;  // off the integer path's critical chain
  std::uint64_t r = estimate >= 18446744073709551615.0 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
  const SoftUint128 square = SoftUint128{r} * r;
  const bool below = square <= n;
  const SoftUint128 gap = below ? n - square : square - n;
  if ((gap >> 80) == 0) {
    const double step = static_cast<double>(static_cast<std::uint64_t>(gap >> 16)) * kTwo16 * halfInverse;
    const auto change = static_cast<std::uint64_t>(step + 0.5);
    r = below ? (r > ~change ? ~std::uint64_t{0} : r + change) : r - change;
  }
  while (SoftUint128{r} * r > n) --r;
  while (r != ~std::uint64_t{0} && SoftUint128{r + 1} * (r + 1) <= n) ++r;
  const SoftUint128 rest = n - SoftUint128{r} * r;
  // No root lies exactly halfway, so the remainder against r decides.
  const SoftUint128 m = (SoftUint128{r} << 2) | (rest > r ? 3 : rest != 0 ? 1 : 0);
  return SoftExtended::Pack(false, m, (u.exp - s) / 2 - 2, false, 62);  // r >= 2^63
}

inline SoftExtended::SoftExtended(long double value) noexcept {
  if (std::isnan(value)) {
    *this = Indefinite();
    se_ = static_cast<std::uint16_t>((std::signbit(value) ? kSignBit : 0) | kMaxExponent);
    return;
  }
  if (std::isinf(value)) {
    *this = Infinity(value < 0);
    return;
  }
  if (value == 0) {
    *this = Zero(std::signbit(value));
    return;
  }
  int e = 0;
  const long double fraction = std::frexp(std::fabs(value), &e);  // [0.5, 1)
  const long double scaled = std::ldexp(fraction, 66);            // 64 bits, 2 guard bits, exact
  const long double whole = std::floor(scaled);
  const auto m = static_cast<std::uint64_t>(std::ldexp(whole, -2));
  const auto guard = static_cast<std::uint64_t>(whole - std::ldexp(static_cast<long double>(m), 2));
  const SoftUint128 wide = (SoftUint128{m} << 2) | guard;
  *this = Pack(value < 0, wide, e - 66, scaled != whole);
}

}  // namespace quadratic

#endif  // __SIZEOF_INT128__
