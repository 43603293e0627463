/*
 * Steps a linear congruential generator kept in RandomSeed, and halves sizes with ties going to
 * even.
 */
#include "random_position.h"

namespace quadratic {

std::uint32_t RandomBelow(std::uint32_t n) {
  RandomSeed = RandomSeed * 134775813u + 1u;  // wraps mod 2^32
  // The product's high 32 bits are always below n; the first call, with seed 1, gives 0.
  return static_cast<std::uint32_t>((std::uint64_t{RandomSeed} * n) >> 32);
}

std::uint32_t HalfRoundedToEven(std::uint32_t size) {
  const std::uint32_t half = size / 2;
  if (size % 2 == 0 || half % 2 == 0) return half;
  return half + 1;
}

}  // namespace quadratic
