// Reading and setting the x87 control word from tests, where there is one.
#pragma once

#include <cstdint>

namespace quadratic::test {

#if (defined(__i386__) || defined(__x86_64__)) && !defined(QUADRATIC_SOFT_EXTENDED)
inline constexpr bool kHasX87 = true;
inline std::uint16_t X87Control() {
  std::uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}
inline void SetX87Control(std::uint16_t word) { __asm__ volatile("fldcw %0" ::"m"(word)); }
#else
inline constexpr bool kHasX87 = false;
inline std::uint16_t X87Control() { return 0; }
inline void SetX87Control(std::uint16_t) {}
#endif

// The start-up word: all exceptions masked, 64-bit precision, to nearest.
inline constexpr std::uint16_t kDefaultX87Control = 0x037F;
// Precision control (bits 8-9) and rounding control (bits 10-11).
inline constexpr std::uint16_t kPrecision24 = 0x007F;
inline constexpr std::uint16_t kPrecision53 = 0x027F;
inline constexpr std::uint16_t kTowardZero = 0x0F7F;
inline constexpr std::uint16_t kUpward = 0x0B7F;
inline constexpr std::uint16_t kPrecision53Downward = 0x067F;

}  // namespace quadratic::test
