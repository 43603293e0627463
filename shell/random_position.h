// Where a new graph window goes: a fixed pseudo-random sequence, the same in
// every run, drawn from the main window's client size.
#pragma once

#include <cstdint>

namespace quadratic {

// 0 at every start, never reseeded; only RandomBelow changes it.
inline std::uint32_t RandomSeed = 0;

// Advances RandomSeed once and returns a number in 0 .. n - 1 (0 for n = 0).
std::uint32_t RandomBelow(std::uint32_t n);

// size / 2 rounded to the nearest integer, a half to the even neighbour:
// 421 gives 210, 423 gives 212.
std::uint32_t HalfRoundedToEven(std::uint32_t size);

}  // namespace quadratic
