// The software extended type against the x87, operation by operation: add,
// subtract, multiply, divide, square root, negation, comparisons, conversions
// from and to double and float and from integers, on operands made from raw
// 80-bit patterns, doubles, integers, special values and near-ties. Every
// result must have the same bits.
#include <fuzzer/FuzzedDataProvider.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "extended.h"

namespace {

using quadratic::SoftExtended;

// The raw fields, read and written by the core's own helpers.
using Bits = quadratic::ExtBits;
using quadratic::BitsOf;
using quadratic::LongDoubleFromBits;

SoftExtended Soft(Bits b) { return SoftExtended::FromBits(b.signExponent, b.significand); }

// Only the encodings the x87 produces: the integer bit set exactly when the
// exponent is not zero.
Bits Canonical(Bits b) {
  constexpr std::uint64_t kInteger = std::uint64_t{1} << 63;
  if ((b.signExponent & 0x7FFF) == 0)
    b.significand &= ~kInteger;
  else
    b.significand |= kInteger;
  return b;
}

[[noreturn]] void Fail(const char* op, Bits a, Bits b, Bits hard, Bits soft) {
  std::fprintf(stderr, "%s: a %04x:%016llx b %04x:%016llx -> x87 %04x:%016llx soft %04x:%016llx\n", op, a.signExponent,
               static_cast<unsigned long long>(a.significand), b.signExponent,
               static_cast<unsigned long long>(b.significand), hard.signExponent,
               static_cast<unsigned long long>(hard.significand), soft.signExponent,
               static_cast<unsigned long long>(soft.significand));
  std::abort();
}

void Same(const char* op, Bits a, Bits b, long double hard, SoftExtended soft) {
  const Bits h = BitsOf(hard), s = BitsOf(soft);
  if (h.signExponent != s.signExponent || h.significand != s.significand) Fail(op, a, b, h, s);
}

template <typename T>
void SameValue(const char* op, Bits a, Bits b, T hard, T soft) {
  if (std::memcmp(&hard, &soft, sizeof hard) != 0) {
    std::uint64_t h = 0, s = 0;
    std::memcpy(&h, &hard, sizeof hard);
    std::memcpy(&s, &soft, sizeof soft);
    Fail(op, a, b, {0, h}, {0, s});
  }
}

Bits Operand(FuzzedDataProvider& in, const Bits* other) {
  switch (in.ConsumeIntegralInRange(0, 6)) {
    case 0: {
      const auto se = in.ConsumeIntegral<std::uint16_t>();
      return Canonical({se, in.ConsumeIntegral<std::uint64_t>()});
    }
    case 1: {
      const auto bits = in.ConsumeIntegral<std::uint64_t>();
      double d;
      std::memcpy(&d, &bits, sizeof d);
      return BitsOf(static_cast<long double>(d));
    }
    case 2:
      return BitsOf(static_cast<long double>(in.ConsumeIntegral<std::int64_t>()));
    case 3: {
      // Near the ends of the range and the special values.
      const std::uint16_t exponents[] = {0, 1, 2, 63, 64, 65, 0x3FFF, 0x7FFD, 0x7FFE, 0x7FFF};
      const auto e = exponents[in.ConsumeIntegralInRange<std::size_t>(0, std::size(exponents) - 1)];
      const std::uint16_t sign = in.ConsumeBool() ? 0x8000 : 0;
      const std::uint64_t sigs[] = {
          0, 1, std::uint64_t{1} << 62, (std::uint64_t{1} << 62) | 1, ~std::uint64_t{0}, std::uint64_t{1} << 63};
      const auto sig = sigs[in.ConsumeIntegralInRange<std::size_t>(0, std::size(sigs) - 1)];
      return Canonical({static_cast<std::uint16_t>(sign | e), sig});
    }
    case 4: {
      // The other operand moved by a few binades with its low bits changed:
      // sums and differences that land on ties or cancel.
      if (other == nullptr) return Operand(in, nullptr);
      const int shift = in.ConsumeIntegralInRange(-70, 70);
      const int e = (other->signExponent & 0x7FFF) + shift;
      const std::uint16_t sign = in.ConsumeBool() ? 0x8000 : 0;
      const std::uint64_t low = in.ConsumeIntegral<std::uint64_t>() >> in.ConsumeIntegralInRange(0, 64 - 1);
      const std::uint64_t sig = in.ConsumeBool() ? other->significand ^ low : (std::uint64_t{1} << 63) | low;
      return Canonical({static_cast<std::uint16_t>(sign | (e < 0 ? 0 : e > 0x7FFF ? 0x7FFF : e)), sig});
    }
    case 5: {
      const auto bits = in.ConsumeIntegral<std::uint32_t>();
      float f;
      std::memcpy(&f, &bits, sizeof f);
      return BitsOf(static_cast<long double>(f));
    }
    default:
      return BitsOf(static_cast<long double>(in.ConsumeIntegral<std::uint64_t>()));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const Bits a = Operand(in, nullptr);
  const Bits b = Operand(in, &a);
  const long double ha = LongDoubleFromBits(a), hb = LongDoubleFromBits(b);
  const SoftExtended sa = Soft(a), sb = Soft(b);

  Same("add", a, b, ha + hb, sa + sb);
  Same("subtract", a, b, ha - hb, sa - sb);
  Same("multiply", a, b, ha * hb, sa * sb);
  Same("divide", a, b, ha / hb, sa / sb);
  Same("sqrt", a, b, std::sqrt(ha), Sqrt(sa));
  Same("negate", a, b, -ha, -sa);
  SameValue("to double", a, b, static_cast<double>(ha), static_cast<double>(sa));
  SameValue("to float", a, b, static_cast<float>(ha), static_cast<float>(sa));
  SameValue("==", a, b, ha == hb, sa == sb);
  SameValue("<", a, b, ha < hb, sa < sb);
  SameValue("<=", a, b, ha <= hb, sa <= sb);
  SameValue(">", a, b, ha > hb, sa > sb);
  SameValue(">=", a, b, ha >= hb, sa >= sb);

  // From double, float and integers, exactly (and a signalling NaN quieted).
  std::uint64_t bits = (std::uint64_t{b.significand} << 16) ^ a.significand;
  double d;
  std::memcpy(&d, &bits, sizeof d);
  Same("from double", a, b, static_cast<long double>(d), SoftExtended(d));
  std::uint32_t fbits = static_cast<std::uint32_t>(bits >> 17);
  float f;
  std::memcpy(&f, &fbits, sizeof f);
  Same("from float", a, b, static_cast<long double>(f), SoftExtended(f));
  const auto i64 = static_cast<std::int64_t>(bits);
  Same("from int64", a, b, static_cast<long double>(i64), SoftExtended(i64));
  Same("from uint64", a, b, static_cast<long double>(bits), SoftExtended(bits));
  const auto i32 = static_cast<std::int32_t>(bits >> 7);
  Same("from int", a, b, static_cast<long double>(i32), SoftExtended(i32));
  if (!std::isnan(ha)) Same("from long double", a, b, ha, SoftExtended(ha));
  return 0;
}
