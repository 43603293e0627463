// What the main window gives a screen reader beyond its controls' texts:
// the output box said with its signs in words, the notice of a command's
// result, the error box's description. No window system.
#include "spoken_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands.h"
#include "error_box_text.h"
#include "quadratic.h"
#include "scoped_decimal_mark.h"

namespace quadratic {
namespace {

// Ends every line with a newline, the last one too, so offsets into the joined text count one
// extra character per line.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(SaidText, SignsInWordsWithTheirStretches) {
  const struct {
    const char16_t *shown, *said;
    // Each stretch is {shown, shownLength, said, saidLength}, counted in UTF-16 units of its own
    // text. In the third row "- ~" shrinks from 3 units to 2, so everything after it sits one
    // lower in the said text: ")U(" moves from 10 to 9 and keeps its length, and "+ ~" moves from
    // 18 to 17. "x^2" grows instead, from 3 units to 12.
    std::vector<TSaidStretch> stretches;
  } rows[] = {
      {u"( - ~ ; 4 ]", u"( −∞ ; 4 ]", {{2, 3, 2, 2}}},
      {u"1 x^2\n", u"1 x в квадрате\n", {{2, 3, 2, 12}}},
      {u"( - ~ ; 1 )U( 5 ; + ~ )", u"( −∞ ; 1 )∪( 5 ; +∞ )", {{2, 3, 2, 2}, {10, 3, 9, 3}, {18, 3, 17, 2}}},
      {u"Задание:", u"Задание:", {}},
      {u"", u"", {}},
  };
  for (const auto& r : rows) {
    const TSaidText said = SaidText(r.shown);
    EXPECT_EQ(Utf8FromUtf16(said.text), Utf8FromUtf16(r.said));
    // Must stop the test on a mismatch, because the loop below indexes said.stretches by the
    // expected count and would read past a shorter result.
    ASSERT_EQ(said.stretches.size(), r.stretches.size()) << Utf8FromUtf16(r.shown);
    for (std::size_t i = 0; i < r.stretches.size(); ++i) {
      EXPECT_EQ(said.stretches[i].shown, r.stretches[i].shown);
      EXPECT_EQ(said.stretches[i].shownLength, r.stretches[i].shownLength);
      EXPECT_EQ(said.stretches[i].said, r.stretches[i].said);
      EXPECT_EQ(said.stretches[i].saidLength, r.stretches[i].saidLength);
    }
  }
}

TEST(SaidText, OffsetsGoBothWays) {
  // "( - ~ ; 4 ]": the stretch "- ~" (shown 2..5) is "−∞" (said 2..4).
  const TSaidText said = SaidText(u"( - ~ ; 4 ]");
  const struct {
    std::size_t from;
    // Matters only strictly inside a stretch, where an offset has no exact counterpart: shown 3
    // falls back to said 2, or goes on to said 4 when this is set.
    bool towardEnd;
    // The two columns are independent lookups of the same number, not a round trip. The last row
    // takes 11 as the end of the shown text, giving 10, and as one past the end of the said text,
    // giving 12: offsets beyond the end are shifted, not clamped.
    std::size_t said, shown;  // SaidOffset(from), ShownOffset(from)
  } rows[] = {
      {0, false, 0, 0}, {2, false, 2, 2}, {3, false, 2, 2}, {3, true, 4, 5},     {4, false, 2, 5},
      {4, true, 4, 5},  {5, false, 4, 6}, {6, false, 5, 7}, {11, false, 10, 12},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(SaidOffset(said, r.from, r.towardEnd), r.said) << r.from << (r.towardEnd ? " toward end" : "");
    EXPECT_EQ(ShownOffset(said, r.from, r.towardEnd), r.shown) << r.from << (r.towardEnd ? " toward end" : "");
  }
}

// Over a whole properties report: outside the stretches the two texts are
// the same character for character, and an offset there goes there and back.
TEST(SaidText, AReportOutsideItsStretchesIsTheSame) {
  TQuadratic quad{};
  SolveCommand(quad, {"1", "-2", "1"});
  const std::u16string shown = Utf16FromUtf8(Joined(PropertiesCommand(quad, {"1", "-2", "1"})));
  const TSaidText said = SaidText(shown);
  // Pins the count so that the loop below cannot pass on a report in which no signs were found.
  EXPECT_EQ(said.stretches.size(), 7u);  // x^2, two "- ~", three "+ ~", one ")U("
  std::size_t next = 0;
  // Runs to shown.size() inclusive, since the position after the last character must map there and
  // back too.
  for (std::size_t v = 0; v <= shown.size(); ++v) {
    while (next < said.stretches.size() && said.stretches[next].shown + said.stretches[next].shownLength <= v) ++next;
    // The comparison is strict: a stretch's first offset still has an exact counterpart and is
    // checked.
    if (next < said.stretches.size() && said.stretches[next].shown < v) continue;  // inside a stretch
    const std::size_t s = SaidOffset(said, v);
    EXPECT_EQ(ShownOffset(said, s), v);
    // Characters are compared only before the next stretch. At its start the offsets agree but the
    // signs may differ, "-" against "−", and at the end of the text there is no character to read.
    if (v < shown.size() && (next == said.stretches.size() || v < said.stretches[next].shown)) {
      EXPECT_EQ(said.text[s], shown[v]) << v;
    }
  }
}

TEST(ResultAnnouncement, ThatTheResultIsReadyAndWhatMatters) {
  // Lets the "decimal mark" row expect 0,5 for the root of 2, -1, 0; the old mark returns when the
  // test ends.
  const testsupport::ScopedDecimalMark mark(',');
  const struct {
    const char* name;
    TCommand command;
    // The "zero a" row has "x" and an empty text for b and c, yet expects the a = 0 answer: a
    // conversion error would escape and fail the test.
    TCoefficientTexts texts;
    const char* said;
  } rows[] = {
      {"two roots", cmSolve, {"-1", "6", "-5"}, "Решение готово. x1 = 1 и x2 = 5"},
      {"one root", cmSolve, {"1", "-2", "1"}, "Решение готово. x1 = 1"},
      {"no roots", cmSolve, {"1", "2", "5"}, "Решение готово. Уравнение не имеет корней."},
      {"decimal mark", cmSolve, {"2", "-1", "0"}, "Решение готово. x1 = 0,5 и x2 = 0"},
      {"zero a", cmSolve, {"0", "x", ""}, "Решение готово. Ошибка! а = 0"},
      {"NaN discriminant", cmSolve, {"1e400", "0", "0"}, "Решение готово. x1 = NAN и Уравнение не имеет корней."},
      {"properties",
       cmProperties,
       {"-1", "6", "-5"},
       "Свойства готовы. Свойства функции  y = -1 x в квадрате + 6 x -5 :"},
  };
  for (const auto& r : rows) {
    TQuadratic quad{};
    std::vector<std::string> lines = SolveCommand(quad, r.texts);
    // A properties row has also been solved into the same quad first; only the lines of the later
    // command are announced.
    if (r.command == cmProperties) lines = PropertiesCommand(quad, r.texts);
    EXPECT_EQ(ResultAnnouncement(r.command, lines), r.said) << r.name;
  }
  // A leading empty line is passed over and the indentation of the next is dropped.
  EXPECT_EQ(ResultAnnouncement(cmProperties, {"", "   1. Область определения:  R"}),
            "Свойства готовы. 1. Область определения:  R");
  // With no lines the notice stands alone, without a trailing blank.
  EXPECT_EQ(ResultAnnouncement(cmSolve, {}), "Решение готово.");
}

TEST(RefusalDescription, TheFirstBoxTheMessageNames) {
  const std::string abc = "'abc' is not a valid floating point value";
  const struct {
    std::string message;
    TCoefficientTexts texts;
    // The box is the first, in the order a, b, c, whose text equals the quoted one; an empty
    // quotation matches an empty box. No match gives an empty description, and so does a message
    // of another kind, even with "abc" in a box.
    const char* description;
  } rows[] = {
      {abc, {"abc", "6", "-5"}, "Коэффициент a: не число"},
      {abc, {"2", "abc", "abc"}, "Коэффициент b: не число"},
      {abc, {"abc", "abc", "abc"}, "Коэффициент a: не число"},
      {abc, {"1", "2", "abc"}, "Коэффициент c: не число"},
      {"'' is not a valid floating point value", {"1", "", "3"}, "Коэффициент b: не число"},
      {abc, {"1", "2", "3"}, ""},
      {"Не удалось сохранить рисунок в файл x.png: нет места", {"abc", "6", "-5"}, ""},
  };
  for (const auto& r : rows) EXPECT_EQ(RefusalDescription(r.message, r.texts), r.description) << r.message;
}

// The refusals the solver really throws name the box it stopped at.
TEST(RefusalDescription, OfTheSolversOwnError) {
  const struct {
    TCoefficientTexts texts;
    const char* description;
  } rows[] = {
      {{"abc", "6", "-5"}, "Коэффициент a: не число"},
      {{"2", "abc", "1"}, "Коэффициент b: не число"},
      {{"2", "1", "1,5"}, "Коэффициент c: не число"},
  };
  for (const auto& r : rows) {
    TQuadratic quad{};
    try {
      SolveCommand(quad, r.texts);
      // Reached only when nothing was thrown; without it a text wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << "no error for " << r.description;
    } catch (const EConvertError& error) {
      EXPECT_EQ(RefusalDescription(error.Message(), r.texts), r.description);
    }
  }
}

}  // namespace
}  // namespace quadratic
