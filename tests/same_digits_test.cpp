// Many solves and both reports, folded into one checksum of every line: the
// value below is what the x87 gives on x86-64, so a machine whose extended
// arithmetic differs in any last digit (or any case) fails here.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "quadratic.h"
#include "reports.h"

namespace quadratic {
namespace {

std::uint64_t Fold(std::uint64_t hash, const std::string& line) {
  for (const char ch : line) hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001B3u;
  return (hash ^ 0xFFu) * 0x100000001B3u;  // line end
}

// A coefficient text from integers only, so every machine draws the same.
std::string RandomText(std::mt19937_64& random, bool classroom) {
  std::string text;
  if (random() % 2) text += '-';
  if (classroom) {
    text += std::to_string(1 + random() % 20);
    if (random() % 3 == 0) text += "." + std::to_string(random() % 10);
    return text;
  }
  const int digits = 1 + static_cast<int>(random() % 17);
  const int mark = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
  for (int d = 0; d < digits; ++d) {
    if (d == mark) text += '.';
    text += static_cast<char>('0' + random() % 10);
  }
  if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 41) - 20);
  return text;
}

std::uint64_t Checksum(bool classroom) {
  std::mt19937_64 random(classroom ? 2024 : 2025);
  std::uint64_t hash = 0xCBF29CE484222325u;
  TQuadratic quad{};
  for (int i = 0; i < 2000; ++i) {
    const std::string a = RandomText(random, classroom), b = RandomText(random, classroom),
                      c = RandomText(random, classroom);
    const TSolveOutcome outcome = SolveQuadratic(quad, a, b, c);
    for (const std::string& line : SolutionReport(quad, outcome, a, b, c)) hash = Fold(hash, line);
    for (const std::string& line : PropertiesReport(quad, a, b, c)) hash = Fold(hash, line);
  }
  return hash;
}

TEST(SameDigits, ClassroomSolvesAsOnTheX87) { EXPECT_EQ(Checksum(true), 0x64BE122CD6ED395Eu); }

TEST(SameDigits, RandomSolvesAsOnTheX87) { EXPECT_EQ(Checksum(false), 0x481A6756F3080AD6u); }

}  // namespace
}  // namespace quadratic
