// The core computes with the x87 at 64-bit precision and rounding to nearest
// whatever the caller left in the control word, and gives the caller's word
// back, also when a conversion error passes.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "bit_cast.h"
#include "number_text.h"
#include "quadratic.h"
#include "reports.h"
#include "x87_control.h"

namespace quadratic {
namespace {

using test::SetX87Control;
using test::X87Control;

// GoogleTest finds PrintTo through the argument's type and shows the row's name in messages
// instead of its bytes.
struct WordRow {
  const char* name;
  std::uint16_t word;
  friend void PrintTo(const WordRow& row, std::ostream* out) { *out << row.name; }
};
constexpr WordRow kWords[] = {
    {"precision 24", test::kPrecision24},
    {"precision 53", test::kPrecision53},
    {"toward zero", test::kTowardZero},
    {"upward", test::kUpward},
    {"precision 53, downward", test::kPrecision53Downward},
};

// Runs each test under one control word. The word found at the start is put back in TearDown,
// which also runs after a failed test, so later tests do not inherit the setting.
class CallerWord : public ::testing::TestWithParam<WordRow> {
 protected:
  void SetUp() override {
    before_ = X87Control();
    SetX87Control(GetParam().word);
  }
  void TearDown() override { SetX87Control(before_); }
  // Compares with the word SetUp installed, so it belongs after the calls into the core.
  void ExpectWordKept() { EXPECT_EQ(X87Control(), GetParam().word); }

 private:
  std::uint16_t before_ = 0;
};

// Comparing bits makes the checks exact and tells 0 from -0, which compare equal as doubles.
std::uint64_t Bits(double x) { return BitCast<std::uint64_t>(x); }

TEST_P(CallerWord, ReadingGivesTheSameBits) {
  // 19 digits and a division by 10^18: the last bits need all 64.
  EXPECT_EQ(Bits(TextToNumber("0.1622776601683793319")), Bits(0.16227766016837933));
  EXPECT_EQ(Bits(TextToNumber("2.5e-1")), Bits(0.25));
  EXPECT_EQ(Bits(TextToNumber("1e-5")), Bits(1e-5));
  EXPECT_EQ(Bits(TextToNumber("123456789012345678901234567890")), Bits(1.2345678901234568e29));
  ExpectWordKept();
}

TEST_P(CallerWord, ConversionErrorGivesTheWordBack) {
  EXPECT_THROW(TextToNumber("abc"), EConvertError);
  ExpectWordKept();
  TQuadratic quad{};
  // Only the second text is bad, so the error passes out through the solver as well as through the
  // reading of a number.
  EXPECT_THROW(SolveQuadratic(quad, "1", "x", "1"), EConvertError);
  ExpectWordKept();
}

TEST_P(CallerWord, SolvesGiveTheSameRecord) {
  TQuadratic quad{};
  SolveQuadratic(quad, "1", "6", "-1");
  EXPECT_EQ(Bits(quad.x1), Bits(0.16227766016837933));
  EXPECT_EQ(Bits(quad.x2), Bits(-6.162277660168379));
  // The case itself hangs on the 64-bit intermediates.
  SolveQuadratic(quad, "0.1", "1", "2.5");
  // In decimal, 1 - 4 x 0.1 x 2.5 is 0, but the double nearest 0.1 is slightly larger, and 64 bits
  // keep the excess: about -5.55e-17. Rounded to 53 bits the product would be exactly 1 and the
  // discriminant 0. y0 follows as 5.55e-17 / 0.4, about 1.39e-16.
  EXPECT_EQ(Bits(quad.Discr), Bits(-5.551115123125783e-17));
  EXPECT_EQ(Bits(quad.y0), Bits(1.3877787807814457e-16));
  ExpectWordKept();
}

TEST_P(CallerWord, WritingAndReportsGiveTheSameText) {
  EXPECT_EQ(NumberToText(0.16227766016837933), "0.162277660168379");
  EXPECT_EQ(FormatText("C ( %.2g, %.2g )", {123, -0.04}), "C ( 1.2E002, -0.04 )");
  TQuadratic quad{};
  const auto outcome = SolveQuadratic(quad, "1", "6", "-1");
  // Both reports hold x1 in their eighth line.
  EXPECT_EQ(SolutionReport(quad, outcome, "1", "6", "-1")[7], "        x1 = 0.162277660168379");
  EXPECT_EQ(PropertiesReport(quad, "1", "6", "-1")[7], "        x1 = 0.162277660168379");
  ExpectWordKept();
}

// Only where there is an x87 to set.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CallerWord);
INSTANTIATE_TEST_SUITE_P(X87, CallerWord,
                         ::testing::ValuesIn(std::vector<WordRow>(kWords,
                                                                  kWords + (test::kHasX87 ? std::size(kWords) : 0))),
                         [](const auto& row) {
                           // Test names may hold only letters, digits and underscores, so
                           // "precision 53, downward" becomes "precision_53__downward". The names
                           // in kWords must stay distinct after this.
                           std::string name = row.param.name;
                           for (char& ch : name)
                             if (ch == ' ' || ch == ',') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace quadratic
