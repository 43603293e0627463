// Proves each scaling constant to be the 80-bit value nearest to its power of
// ten, with exact big-integer arithmetic.
#include "powers_of_ten.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quadratic {
namespace {

// Little-endian base 2^32 natural number.
using Big = std::vector<std::uint32_t>;

Big PowerOfTen(int n) {
  Big v{1};
  for (int i = 0; i < n; ++i) {
    std::uint64_t carry = 0;
    for (auto& limb : v) {
      const std::uint64_t x = std::uint64_t{limb} * 10 + carry;
      limb = static_cast<std::uint32_t>(x);
      carry = x >> 32;
    }
    if (carry) v.push_back(static_cast<std::uint32_t>(carry));
  }
  return v;
}

int BitLength(const Big& v) { return static_cast<int>(v.size() - 1) * 32 + static_cast<int>(std::bit_width(v.back())); }

bool Bit(const Big& v, int i) { return i >= 0 && (v[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1; }

// The 64-bit significand and the binary exponent e of the nearest 80-bit
// value, significand x 2^e, rounded to nearest with ties to even.
struct Extended {
  std::uint64_t significand;
  int exponent;
};

Extended Nearest(const Big& v) {
  const int length = BitLength(v);
  const int drop = length - 64;
  std::uint64_t m = 0;
  for (int i = length - 1; i >= std::max(drop, 0); --i) m = (m << 1) | (Bit(v, i) ? 1 : 0);
  if (drop <= 0) return {m << -drop, drop};
  const bool half = Bit(v, drop - 1);
  bool sticky = false;
  for (int i = 0; i < drop - 1 && !sticky; ++i) sticky = Bit(v, i);
  int exponent = drop;
  if (half && (sticky || (m & 1))) {
    if (++m == 0) {
      m = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return {m, exponent};
}

Extended Decompose(Ext x) {
  const ExtBits bits = BitsOf(x);
  return {bits.significand, (bits.signExponent & 0x7FFF) - 16383 - 63};
}

void CheckTable(const Ext* table, std::size_t size, int step) {
  for (std::size_t i = 0; i < size; ++i) {
    const int n = static_cast<int>(i) * step;
    SCOPED_TRACE("10^" + std::to_string(n));
    const Extended want = Nearest(PowerOfTen(n));
    const Extended got = Decompose(table[i]);
    EXPECT_EQ(got.significand, want.significand);
    EXPECT_EQ(got.exponent, want.exponent);
  }
}

TEST(PowersOfTen, EachIsTheNearestExtendedValue) {
  CheckTable(kPowerOfTen.data(), kPowerOfTen.size(), 1);
  CheckTable(kPowerOfThirtyTwo.data(), kPowerOfThirtyTwo.size(), 32);
  CheckTable(kPowerOfFiveTwelve.data(), kPowerOfFiveTwelve.size(), 512);
}

// 2^16384 is the first power of two beyond the 80-bit range.
constexpr int kExtendedMaxExponent = 16384;

TEST(PowersOfTen, NextStepIsBeyondTheExtendedRange) { EXPECT_GT(BitLength(PowerOfTen(5120)), kExtendedMaxExponent); }

}  // namespace
}  // namespace quadratic
