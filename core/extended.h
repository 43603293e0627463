// The one extended type of every intermediate result, and the one place that
// chooses it: the x87 80-bit format (64-bit significand, 15-bit exponent,
// round to nearest even). Results are computed in it and rounded to double
// once, when stored.
//
// Where long double is that format (x86 Linux, mingw-w64), Ext is long
// double and ExtendedGuard pins the x87 control word for the duration of a
// call. Elsewhere (aarch64's quad long double, a 64-bit long double), or when
// built with QUADRATIC_SOFT_EXTENDED, Ext is SoftExtended, the same format in
// software, and the guard has nothing to do.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "soft_extended.h"

#if !defined(QUADRATIC_SOFT_EXTENDED) && (LDBL_MANT_DIG != 64 || LDBL_MAX_EXP != 16384)
#define QUADRATIC_SOFT_EXTENDED 1
#endif

namespace quadratic {

// The raw fields of an extended value, for tests and fuzzers.
struct ExtBits {
  std::uint16_t signExponent;
  std::uint64_t significand;
  friend bool operator==(const ExtBits&, const ExtBits&) = default;
};

#if defined(__SIZEOF_INT128__)
inline ExtBits BitsOf(SoftExtended x) { return {x.SignExponent(), x.Significand()}; }
#endif

#if defined(QUADRATIC_SOFT_EXTENDED)

#if !defined(__SIZEOF_INT128__)
#error "the software extended type needs a 128-bit integer type"
#endif
using Ext = SoftExtended;

inline constexpr Ext ExtFromParts(std::uint64_t significand, int exponent) {
  return SoftExtended::FromParts(significand, exponent);
}
inline bool IsInf(Ext x) { return x.IsInf(); }

#else

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384, "long double must be the x87 80-bit extended format");
using Ext = long double;

// significand x 2^exponent, exactly.
inline constexpr Ext ExtFromParts(std::uint64_t significand, int exponent) {
  Ext value = static_cast<Ext>(significand);
  Ext factor = exponent < 0 ? 0.5L : 2.0L;
  for (int n = exponent < 0 ? -exponent : exponent; n != 0; n >>= 1) {
    if (n & 1) value *= factor;
    if (n > 1) factor *= factor;
  }
  return value;
}
inline Ext Sqrt(Ext x) { return std::sqrt(x); }
inline bool IsInf(Ext x) { return std::isinf(x); }

inline ExtBits BitsOf(long double x) {
  ExtBits bits{};
  std::memcpy(&bits.significand, &x, sizeof bits.significand);
  std::memcpy(&bits.signExponent, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof bits.signExponent);
  return bits;
}
inline long double LongDoubleFromBits(ExtBits bits) {
  long double x = 0;
  std::memcpy(&x, &bits.significand, sizeof bits.significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &bits.signExponent, sizeof bits.signExponent);
  return x;
}

#endif

// Passes x through memory at this point, so that the compiler computes it
// before and uses it after, and cannot move extended arithmetic on values
// held only in registers across a guard's change of the control word.
template <typename T>
inline void Pin(T& x) {
#if defined(__GNUC__)
  __asm__ volatile("" : "+m"(x));
#else
  static_cast<void>(x);
#endif
}

// Sets the x87 precision control to 64 bits and the rounding to nearest, all
// exceptions masked, for as long as it lives, and gives the caller's control
// word back when it goes, also when an exception passes: a library, a driver
// or a platform's start-up may leave the precision at 53 bits, which changes
// digits and even the case of a solve. Costs one fnstcw when the word is
// already right. Arithmetic on values that live only in registers must go
// through Pin after the guard is made and before it goes.
class ExtendedGuard {
 public:
#if !defined(QUADRATIC_SOFT_EXTENDED) && (defined(__i386__) || defined(__x86_64__))
  ExtendedGuard() noexcept {
    __asm__ volatile("fnstcw %0" : "=m"(saved_)::"memory");
    const std::uint16_t wanted = static_cast<std::uint16_t>((saved_ & ~0x0F3Fu) | 0x033Fu);
    changed_ = wanted != saved_;
    if (changed_) __asm__ volatile("fldcw %0" ::"m"(wanted) : "memory");
  }
  ~ExtendedGuard() {
    if (!changed_) return;
    // Flags raised here must not trap once the caller's unmasked word is back.
    if ((saved_ & 0x3Fu) != 0x3Fu) __asm__ volatile("fnclex" ::: "memory");
    __asm__ volatile("fldcw %0" ::"m"(saved_) : "memory");
  }

 private:
  std::uint16_t saved_;
  bool changed_;
#else
  ExtendedGuard() noexcept {}
#endif
 public:
  ExtendedGuard(const ExtendedGuard&) = delete;
  ExtendedGuard& operator=(const ExtendedGuard&) = delete;
};

}  // namespace quadratic
