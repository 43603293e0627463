#include "number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "bit_cast.h"
#include "scoped_decimal_mark.h"

namespace quadratic {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The same table row under either mark: every "." of a text becomes the mark
// and every "," the other one, so "1,5" (rejected under ".") is tried as
// "1.5" under ",".
std::string UnderMark(std::string_view text, char mark) {
  std::string out(text);
  if (mark == '.') return out;
  for (char& ch : out) {
    if (ch == '.')
      ch = ',';
    else if (ch == ',')
      ch = '.';
  }
  return out;
}

class MarkTest : public ::testing::TestWithParam<char> {
 protected:
  testsupport::ScopedDecimalMark mark_{GetParam()};
};

// --- Reading -----------------------------------------------------------------

struct ReadRow {
  const char* text;
  std::optional<double> value;  // nullopt: rejected
};

// Compares everything a reading shows: the bits of the value (so the sign of
// zero counts), or that it was rejected with the exact message.
void CheckRead(const std::string& text, std::optional<double> expected) {
  SCOPED_TRACE("text \"" + text + "\"");
  if (expected) {
    double got = 0;
    ASSERT_NO_THROW(got = TextToNumber(text));
    EXPECT_EQ(BitCast<std::uint64_t>(got), BitCast<std::uint64_t>(*expected))
        << "got " << got << ", want " << *expected;
    return;
  }
  try {
    const double got = TextToNumber(text);
    ADD_FAILURE() << "accepted as " << got;
  } catch (const EConvertError& error) {
    EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid floating point value");
    EXPECT_TRUE(IsRejectionOf(error.Message(), text));
    EXPECT_FALSE(IsRejectionOf(error.Message(), text + "'"));
  }
}

const ReadRow kReadRows[] = {
    {"-1", -1.0},
    {"6", 6.0},
    {"-5", -5.0},
    {"  2.5  ", 2.5},
    {"+3", 3.0},
    {"1e3", 1000.0},
    {"1E+3", 1000.0},
    {"2.5e-1", 0.25},
    {".", 0.0},
    {".e5", 0.0},
    {"5.", 5.0},
    {".5", 0.5},
    {"-.", -0.0},
    {"-0", -0.0},
    {"2e", 2.0},
    {"2e-", 2.0},
    {"1e0000000005", 100000.0},
    {"1e400", kInf},
    {"-1e400", -kInf},
    {"1e-400", 0.0},
    {"-1e-400", -0.0},
    {"0.162277660168379", 0.162277660168379},
    {"123456.789", 123456.789},
    {"1,5", std::nullopt},
    {"", std::nullopt},
    {"abc", std::nullopt},
    {"   ", std::nullopt},
    {"1 000", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"- 1", std::nullopt},
    {"1.2.3", std::nullopt},
    {"0x10", std::nullopt},
    {"INF", std::nullopt},
    {"NAN", std::nullopt},
    {"1e 3", std::nullopt},
    {"e5", std::nullopt},
    {"\t1", std::nullopt},
    {"1\t", std::nullopt},
    {"1e5000", std::nullopt},  // a digit is left over once the exponent reached 500
    {"1e4999", std::nullopt},  // beyond the 80-bit range
    {"-", std::nullopt},
    {"+", std::nullopt},
};

TEST_P(MarkTest, ReadsTheTable) {
  for (const ReadRow& row : kReadRows) CheckRead(UnderMark(row.text, GetParam()), row.value);
}

TEST_P(MarkTest, RejectionMessageKeepsTheTextUnchanged) {
  CheckRead("", std::nullopt);
  CheckRead("abc", std::nullopt);
  CheckRead("  x  ", std::nullopt);
}

TEST(IsRejectionOf, OnlyTheMessageOfThatText) {
  const struct {
    const char *message, *text;
    bool rejection;
  } rows[] = {
      {"'abc' is not a valid floating point value", "abc", true},
      {"'' is not a valid floating point value", "", true},
      {"''' is not a valid floating point value", "'", true},
      {"'abc' is not a valid floating point value", "ab", false},
      {"'abc' is not a valid floating point value", "bc", false},
      {"'abc' is not a valid floating point value.", "abc", false},
      {"abc is not a valid floating point value", "abc", false},
      {"Не удалось сохранить рисунок", "abc", false},
      {"", "", false},
  };
  for (const auto& r : rows) EXPECT_EQ(IsRejectionOf(r.message, r.text), r.rejection) << r.message << " / " << r.text;
}

TEST(TextToNumber, ExtendedRangeCanBeScaledBackIntoDoubles) {
  // Both the accumulation and the scaling stay within the 80-bit range here,
  // though the intermediate values are far outside the double range.
  CheckRead("1e4000e", std::nullopt);  // "e" again is left over
  CheckRead(std::string(400, '9') + "e-390", 1e10);
  CheckRead("0." + std::string(4000, '0') + "1e4001", 1.0);
  CheckRead("1e4932", kInf);  // within 80 bits, beyond double
  CheckRead("-1e4932", -kInf);
  CheckRead("1e4933", std::nullopt);  // beyond 80 bits
  CheckRead("1e-4950", 0.0);          // an 80-bit subnormal, then zero
}

TEST(TextToNumber, LongTextsAreReadInOnePass) {
  CheckRead(std::string(5000, '1'), std::nullopt);  // accumulation overflows
  CheckRead("0." + std::string(100000, '0'), 0.0);  // 10^-100000 as a factor is 0
  CheckRead("-" + std::string(100000, '0') + "." + std::string(10, '0'), -0.0);
  CheckRead(std::string(100000, ' ') + "7" + std::string(100000, ' '), 7.0);
}

TEST(TextToNumber, ExactUpToNineteenDigits) {
  CheckRead("9223372036854775807", 9223372036854775807.0);
  CheckRead("1234567890123456789", 1234567890123456789.0);
  CheckRead("0.1", 0.1);
  CheckRead("1e-5", 1e-5);
  CheckRead("1.7976931348623157e308", 1.7976931348623157e308);
  CheckRead("4.9406564584124654e-324", 4.9406564584124654e-324);
}

// --- Writing -----------------------------------------------------------------

// A written text under the mark: only decimal points change.
std::string WrittenUnder(std::string_view text, char mark) {
  std::string out(text);
  for (char& ch : out)
    if (ch == '.') ch = mark;
  return out;
}

struct WriteRow {
  const char* name;
  double value;
  const char* number;  // NumberToText
  const char* g;       // "%g"
  const char* g2;      // "%.2g"
};

const WriteRow kWriteRows[] = {
    {"one", 1.0, "1", "1", "1"},
    {"minus half", -0.5, "-0.5", "-0.5", "-0.5"},
    {"0.1 + 0.2", 0.30000000000000004, "0.3", "0.3", "0.3"},
    {"one third", 1.0 / 3.0, "0.333333333333333", "0.333333333333333", "0.33"},
    {"two thirds", 2.0 / 3.0, "0.666666666666667", "0.666666666666667", "0.67"},
    {"zero", 0.0, "0", "0", "0"},
    {"negative zero", -0.0, "0", "0", "0"},
    {"hundred", 100.0, "100", "100", "1E002"},
    {"1234.5", 1234.5, "1234.5", "1234.5", "1.2E003"},
    {"0.0001", 0.0001, "0.0001", "0.0001", "0.0001"},
    {"0.00012345", 0.00012345, "0.00012345", "0.00012345", "0.00012"},
    {"1e-5", 1e-5, "1E-5", "1E-005", "1E-005"},
    {"-1e-7", -1e-7, "-1E-7", "-1E-007", "-1E-007"},
    {"fifteen nines", 999999999999999.0, "999999999999999", "999999999999999", "1E015"},
    {"1e15", 1e15, "1E15", "1E015", "1E015"},
    {"eighteen digits", 123456789012345678.0, "1.23456789012346E17", "1.23456789012346E017", "1.2E017"},
    {"1e20", 1e20, "1E20", "1E020", "1E020"},
    {"2^-22", 2.384185791015625e-7, "2.38418579101563E-7", "2.38418579101563E-007", "2.4E-007"},
    {"sqrt 2", 1.4142135623730951, "1.4142135623731", "1.4142135623731", "1.4"},
    {"plus infinity", kInf, "INF", "INF", "INF"},
    {"minus infinity", -kInf, "-INF", "-INF", "-INF"},
    {"NaN", kNaN, "NAN", "NAN", "NAN"},
    {"negative NaN", -kNaN, "NAN", "NAN", "NAN"},
    // The further "%.2g" results.
    {"3", 3.0, "3", "3", "3"},
    {"4", 4.0, "4", "4", "4"},
    {"0.5", 0.5, "0.5", "0.5", "0.5"},
    {"12.3", 12.3, "12.3", "12.3", "12"},
    {"123", 123.0, "123", "123", "1.2E002"},
    {"-0.04", -0.04, "-0.04", "-0.04", "-0.04"},
    {"0.125", 0.125, "0.125", "0.125", "0.13"},
    {"1.25", 1.25, "1.25", "1.25", "1.3"},
    {"10.5", 10.5, "10.5", "10.5", "11"},
    {"9.96", 9.96, "9.96", "9.96", "10"},
    {"99.5", 99.5, "99.5", "99.5", "1E002"},
    {"-3.75", -3.75, "-3.75", "-3.75", "-3.8"},
    {"0.00001234", 0.00001234, "1.234E-5", "1.234E-005", "1.2E-005"},
    // Around the edges of fixed notation and of the double range.
    {"0.00009999", 0.00009999, "9.999E-5", "9.999E-005", "0.0001"},  // rounds into fixed notation
    {"0.000099999", 0.000099999, "9.9999E-5", "9.9999E-005", "0.0001"},
    {"largest double", 1.7976931348623157e308, "1.79769313486232E308", "1.79769313486232E308", "1.8E308"},
    {"smallest subnormal", 4.9406564584124654e-324, "4.94065645841247E-324", "4.94065645841247E-324", "4.9E-324"},
    {"x1 of 1, 6, -1", 0.16227766016837933, "0.162277660168379", "0.162277660168379", "0.16"},
};

TEST_P(MarkTest, WritesTheTable) {
  const char mark = GetParam();
  for (const WriteRow& row : kWriteRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(NumberToText(row.value), WrittenUnder(row.number, mark));
    EXPECT_EQ(FormatText("%g", {row.value}), WrittenUnder(row.g, mark));
    EXPECT_EQ(FormatText("%.2g", {row.value}), WrittenUnder(row.g2, mark));
    EXPECT_EQ(FormatText("%.2G", {row.value}), WrittenUnder(row.g2, mark));
  }
}

TEST_P(MarkTest, FillsPatterns) {
  const char mark = GetParam();
  EXPECT_EQ(FormatText("y = %g x^2 %g x %g", {1, -2, -3}), "y = 1 x^2 -2 x -3");
  EXPECT_EQ(FormatText("C ( %.2g, %.2g )", {3, 4}), "C ( 3, 4 )");
  EXPECT_EQ(FormatText("C ( %.2g, %.2g )", {123, -0.04}), WrittenUnder("C ( 1.2E002, -0.04 )", mark));
  EXPECT_EQ(FormatText("100%% %g", {2.5}), WrittenUnder("100% 2.5", mark));
}

INSTANTIATE_TEST_SUITE_P(BothMarks, MarkTest, ::testing::Values('.', ','),
                         [](const auto& row) { return row.param == '.' ? "point" : "comma"; });

TEST(FormatText, CommaMarkInACaption) {
  const testsupport::ScopedDecimalMark comma(',');
  EXPECT_EQ(FormatText("C ( %.2g, %.2g )", {0.5, 1.25}), "C ( 0,5, 1,3 )");
}

TEST(FormatText, PrecisionIsClamped) {
  struct Row {
    const char* pattern;
    double value;
    const char* text;
  } rows[] = {
      {"%.0g", 1.25, "1.3"},                   // 0 counts as 2
      {"%.1g", 1.25, "1.3"},                   // 1 counts as 2
      {"%.3g", 1.2345, "1.23"},                //
      {"%.18g", 0.1, "0.100000000000000006"},  // 0.1000000000000000055...
      {"%.18g", 1.0 / 3.0, "0.333333333333333315"},
      {"%.19g", 1.0 / 3.0, "0.333333333333333"},  // above 18 counts as 15
      {"%.5g", 99999.5, "1E005"},
      {"%.5g", 12345.0, "12345"},
      // 2^-27 has exactly 19 digits, 7.450580596923828125e-9: the 18-digit
      // rounding is a tie, kept even.
      {"%.18g", 7.450580596923828125e-9, "7.45058059692382812E-009"},
  };
  for (const Row& row : rows) EXPECT_EQ(FormatText(row.pattern, {row.value}), row.text) << row.pattern;
}

TEST(FormatText, StrayPercentSignsStayLiteral) {
  EXPECT_EQ(FormatText("50% %d %.x", {1}), "50% %d %.x");
  EXPECT_EQ(FormatText("%g and %g", {1}), "1 and %g");
  EXPECT_EQ(FormatText("%", {}), "%");
  EXPECT_EQ(FormatText("", {1}), "");
}

// --- Locale ------------------------------------------------------------------

// The toolkit sets the C locale from the environment; under a Russian one
// printf and strtod would use a comma. Nothing here may change.
TEST(Locale, CommaCLocaleChangesNothing) {
  const char* names[] = {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8"};
  const char* set = nullptr;
  for (const char* name : names)
    if ((set = std::setlocale(LC_ALL, name))) break;
  if (!set) {
#if defined(QUADRATIC_REQUIRE_COMMA_LOCALE)
    // scripts/setup generates ru_RU.UTF-8; where it was asked for, its absence is a fault.
    FAIL() << "no locale with a comma decimal point is installed";
#endif
    GTEST_SKIP() << "no locale with a comma decimal point is installed";
  }
  const char point = *std::localeconv()->decimal_point;
#if !defined(__GLIBC__)
  // musl (the C library of the WebAssembly build) takes any locale name and
  // keeps "." in all of them: no comma for the conversions to withstand.
  if (point != ',') {
    std::setlocale(LC_ALL, "C");
    GTEST_SKIP() << "this C library keeps \".\" under " << set << " (musl has no locale data)";
  }
#endif
  ASSERT_EQ(point, ',');

  testsupport::ScopedDecimalMark scoped('.');
  for (const char mark : {'.', ','}) {
    scoped.Set(mark);
    for (const ReadRow& row : kReadRows) CheckRead(UnderMark(row.text, mark), row.value);
    for (const WriteRow& row : kWriteRows) {
      EXPECT_EQ(NumberToText(row.value), WrittenUnder(row.number, mark)) << row.name;
      EXPECT_EQ(FormatText("%.2g", {row.value}), WrittenUnder(row.g2, mark)) << row.name;
    }
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
}  // namespace quadratic
