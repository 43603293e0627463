// The reports' picture-signs as a screen reader is to say them.
#include "spoken_signs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quadratic.h"
#include "reports.h"

namespace quadratic {
namespace {

// A sign is replaced only in its full drawn form: "- ~" with its space becomes −∞, while "-~", a
// lone "~", a lone "U" and "x^" without the 2 pass through unchanged. "x^2x^2" checks that
// adjacent repeats are both replaced.
TEST(SpokenSigns, EachSignInWordsTheRestAsItIs) {
  const struct {
    const char *text, *said;
  } rows[] = {
      {"   2. Область значений:  ( - ~ ; 4 ]", "   2. Область значений:  ( −∞ ; 4 ]"},
      {"        функция убывает:  [ 3; + ~ )", "        функция убывает:  [ 3; +∞ )"},
      {"        y < 0, при x  ( - ~ ; 1 )U( 5 ; + ~ )", "        y < 0, при x  ( −∞ ; 1 )∪( 5 ; +∞ )"},
      {"     y = -1 x^2 + 6 x -5", "     y = -1 x в квадрате + 6 x -5"},
      {"x^2x^2", "x в квадратеx в квадрате"},
      {"Задание:", "Задание:"},
      {"-5", "-5"},
      {"~", "~"},
      {"-~", "-~"},
      {"U", "U"},
      {"x^", "x^"},
      {"", ""},
  };
  for (const auto& r : rows) EXPECT_EQ(SpokenSigns(r.text), r.said) << r.text;
}

// No line of either report, for records of every case, keeps a sign.
TEST(SpokenSigns, NoReportLineKeepsASign) {
  // By b^2 - 4ac these give 16, 0, -16, 0 and 41, with a of either sign for two roots and for one;
  // 1e400 overflows to infinity, which makes the discriminant NaN.
  const struct {
    const char *a, *b, *c;
  } cases[] = {
      {"-1", "6", "-5"}, {"1", "-2", "1"}, {"1", "2", "5"}, {"-1", "2", "-1"}, {"2", "3", "-4"}, {"1e400", "0", "0"},
  };
  for (const auto& texts : cases) {
    // A solve leaves the fields of other cases alone, so each case needs a fresh zeroed record to
    // keep earlier values out of its reports.
    TQuadratic quad{};
    const TSolveOutcome outcome = SolveQuadratic(quad, texts.a, texts.b, texts.c);
    std::vector<std::string> lines = SolutionReport(quad, outcome, texts.a, texts.b, texts.c);
    const std::vector<std::string> properties = PropertiesReport(quad, texts.a, texts.b, texts.c);
    lines.insert(lines.end(), properties.begin(), properties.end());
    for (const std::string& line : lines) {
      const std::string said = SpokenSigns(line);
      for (const TSpokenSign& sign : kSpokenSigns) EXPECT_EQ(said.find(sign.drawn), std::string::npos) << line;
      // The table search alone would miss a tilde in a spacing SpokenSigns does not replace, such
      // as "-~".
      EXPECT_EQ(said.find('~'), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace quadratic
