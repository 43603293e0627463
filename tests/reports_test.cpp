/*
 * Compares two generated text reports with expected lines. A table row solves one or more
 * coefficient triples in turn on one record, then asks for a report from that record and a second
 * triple of texts, so a row can show what a report takes from the stored numbers and what from the
 * texts. Two helpers run a row, one for each report, and a shared comparison walks the lines. The
 * final test sends both tables through the string-appending forms too, so a new row is checked in
 * both forms. Some tests pick table rows by index and depend on their order.
 */
#include "reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "number_text.h"
#include "quadratic.h"
#include "scoped_decimal_mark.h"

namespace quadratic {
namespace {

using Lines = std::vector<std::string>;

// Line-by-line comparison with the line number in every message, then the
// count, so one wrong line does not hide the rest.
void ExpectLines(const Lines& got, const Lines& want) {
  for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  EXPECT_EQ(got.size(), want.size());
}

// Holds bare pointers, so the characters must outlive the row. The rows here use string literals,
// which last for the whole run.
struct Texts {
  const char *a, *b, *c;
};

// Solves each of `solves` in turn on a fresh record, then reports on `texts`.
struct ReportRow {
  // Shown through SCOPED_TRACE when a table row fails; rows built inside a test leave it empty.
  const char* name;
  // Applied in order to the same record, so values an earlier solve stored can still be there for
  // the report. An empty list leaves the record zeroed, as in "before any solve".
  std::vector<Texts> solves;
  // What the report is given as the typed coefficients. In the tables they repeat the last solve,
  // if there is one; a test that wants edited texts makes them differ.
  Texts texts;
  // The whole expected report, blank lines included. Rows built only to obtain a report leave it
  // empty.
  Lines lines;
};

// The record carries over from solve to solve, but only the last outcome is handed to the report.
Lines Solution(const ReportRow& row) {
  TQuadratic q{};
  // This start value would reach the report only for a row without solves, and no solution row is
  // like that.
  TSolveOutcome outcome = TSolveOutcome::soSolved;
  for (const Texts& t : row.solves) outcome = SolveQuadratic(q, t.a, t.b, t.c);
  return SolutionReport(q, outcome, row.texts.a, row.texts.b, row.texts.c);
}

// Drops the outcome of each solve, because this report takes none. After a refused a = 0 it
// therefore still describes the earlier solve: the row "after a zero a" keeps the range up to 4
// and the roots 1 and 5 of -1, 6, -5.
Lines Properties(const ReportRow& row) {
  TQuadratic q{};
  for (const Texts& t : row.solves) SolveQuadratic(q, t.a, t.b, t.c);
  return PropertiesReport(q, row.texts.a, row.texts.b, row.texts.c);
}

// Rows 0, 1 and 3 are also used by index below, so new rows belong at the end. For the defaults D
// = 36 - 20 = 16, x1 = (-6 + 4) / -2 = 1 and x2 = (-6 - 4) / -2 = 5. Two-root reports stop at an
// empty line, while one root or none adds section 3. There x3 is 0, x4 is x0 + 1 and x5 is x0 + 2,
// so with x0 = -1 the points D and E are both ( 0, 5 ).
const ReportRow kSolutionRows[] = {
    {"defaults",
     {{"-1", "6", "-5"}},
     {"-1", "6", "-5"},
     {"Задание:", "     Построить график функции", "     y = -1 x^2 + 6 x -5", "",
      "Решение:", "     1. Находим корни квадратного уравнения:", "        -1 x^2 + 6 x -5 = 0", "        x1 = 1",
      "        x2 = 5", "        Точки искомой параболы: А ( 1, 0 ) и В ( 5, 0 )", "",
      "     2. Находим вершину параболы:", "        x0 = 3", "        y0 = 4",
      "        Вершиной параболы служит точка: С ( 3, 4 )", ""}},
    {"one root, nine-space equation",
     {{"1", "-2", "1"}},
     {"1", "-2", "1"},
     {"Задание:",
      "     Построить график функции",
      "     y = 1 x^2 -2 x + 1",
      "",
      "Решение:",
      "     1. Находим корни квадратного уравнения:",
      "         1 x^2 -2 x + 1 = 0",
      "        x1 = 1",
      "        y1 = 0",
      "        Точка искомой параболы: А ( 1, 0 )",
      "",
      "     2. Находим вершину параболы:",
      "        x0 = 1",
      "        y0 = 0",
      "        Вершиной параболы служит точка: С ( 1, 0 )",
      "",
      "     3. Для построения графика зададим координаты еще нескольких точек",
      "       Точки искомой параболы:",
      "        x3 = 0,  y3 = 1        D ( 0, 1 )",
      "        x4 = 2,  y4 = 1        E ( 2, 1 )",
      "        x5 = 3,  y5 = 4        F ( 3, 4 )"}},
    {"no roots",
     {{"1", "2", "5"}},
     {"1", "2", "5"},
     {"Задание:", "     Построить график функции", "     y = 1 x^2 + 2 x + 5", "",
      "Решение:", "     1. Находим корни квадратного уравнения:", "        1 x^2 + 2 x + 5 = 0",
      "        Уравнение не имеет корней.", "", "     2. Находим вершину параболы:", "        x0 = -1",
      "        y0 = 4", "        Вершиной параболы служит точка: С ( -1, 4 )", "",
      "     3. Для построения графика зададим координаты еще нескольких точек",
      "       Точки искомой параболы:", "        x3 = 0,  y3 = 5        D ( 0, 5 )",
      "        x4 = 0,  y4 = 5        E ( 0, 5 )", "        x5 = 1,  y5 = 8        F ( 1, 8 )"}},
    {"zero a", {{"0", "x", "y"}}, {"0", "x", "y"}, {"Ошибка! а = 0"}},
    // Texts go in as typed; only the numbers choose the signs.
    {"texts verbatim",
     {{"-1", "+6", " -5 "}},
     {"-1", "+6", " -5 "},
     {"Задание:", "     Построить график функции", "     y = -1 x^2 + +6 x  -5 ", "",
      "Решение:", "     1. Находим корни квадратного уравнения:", "        -1 x^2 + +6 x  -5  = 0", "        x1 = 1",
      "        x2 = 5", "        Точки искомой параболы: А ( 1, 0 ) и В ( 5, 0 )", "",
      "     2. Находим вершину параболы:", "        x0 = 3", "        y0 = 4",
      "        Вершиной параболы служит точка: С ( 3, 4 )", ""}},
    {"extended roots",
     {{"1", "6", "-1"}},
     {"1", "6", "-1"},
     {"Задание:", "     Построить график функции", "     y = 1 x^2 + 6 x -1", "",
      "Решение:", "     1. Находим корни квадратного уравнения:", "        1 x^2 + 6 x -1 = 0",
      "        x1 = 0.162277660168379", "        x2 = -6.16227766016838",
      "        Точки искомой параболы: А ( 0.162277660168379, 0 ) и В ( -6.16227766016838, 0 )", "",
      "     2. Находим вершину параболы:", "        x0 = -3", "        y0 = -10",
      "        Вершиной параболы служит точка: С ( -3, -10 )", ""}},
    // D is NaN: both the one-root lines and the no-root line; b and c are 0,
    // so the equation has the a term alone.
    {"NaN discriminant",
     {{"1e400", "0", "0"}},
     {"1e400", "0", "0"},
     {"Задание:",
      "     Построить график функции",
      "     y = 1e400 x^2",
      "",
      "Решение:",
      "     1. Находим корни квадратного уравнения:",
      "        1e400 x^2 = 0",
      "        x1 = NAN",
      "        y1 = 0",
      "        Точка искомой параболы: А ( NAN, 0 )",
      "        Уравнение не имеет корней.",
      "",
      "     2. Находим вершину параболы:",
      "        x0 = 0",
      "        y0 = NAN",
      "        Вершиной параболы служит точка: С ( 0, NAN )",
      "",
      "     3. Для построения графика зададим координаты еще нескольких точек",
      "       Точки искомой параболы:",
      "        x3 = 0,  y3 = NAN        D ( 0, NAN )",
      "        x4 = 1,  y4 = INF        E ( 1, INF )",
      "        x5 = 2,  y5 = INF        F ( 2, INF )"}},
    // A zero b or c leaves its term out of both equation lines.
    {"zero b",
     {{"1", "0", "-4"}},
     {"1", "0", "-4"},
     {"Задание:", "     Построить график функции", "     y = 1 x^2 -4", "",
      "Решение:", "     1. Находим корни квадратного уравнения:", "        1 x^2 -4 = 0", "        x1 = 2",
      "        x2 = -2", "        Точки искомой параболы: А ( 2, 0 ) и В ( -2, 0 )", "",
      "     2. Находим вершину параболы:", "        x0 = 0", "        y0 = -4",
      "        Вершиной параболы служит точка: С ( 0, -4 )", ""}},
    {"zero c, negative b",
     {{"2", "-6", "-0"}},
     {"2", "-6", "-0"},
     {"Задание:", "     Построить график функции", "     y = 2 x^2 -6 x", "",
      "Решение:", "     1. Находим корни квадратного уравнения:", "        2 x^2 -6 x = 0", "        x1 = 3",
      "        x2 = 0", "        Точки искомой параболы: А ( 3, 0 ) и В ( 0, 0 )", "",
      "     2. Находим вершину параболы:", "        x0 = 1.5", "        y0 = -4.5",
      "        Вершиной параболы служит точка: С ( 1.5, -4.5 )", ""}},
};

TEST(SolutionReport, WorkedExamples) {
  for (const ReportRow& row : kSolutionRows) {
    // ExpectLines names only a line number, so the trace is what tells which row failed.
    SCOPED_TRACE(row.name);
    ExpectLines(Solution(row), row.lines);
  }
}

// D = 16 - 16 = 0 gives the one-root form, whose vertex ordinate is zero. It has to be printed as
// a plain "0" whatever the sign of that zero, since "-0" would fail the comparison.
TEST(SolutionReport, NegativeZeroVertexOrdinate) {
  const Lines lines = Solution({"", {{"-2", "4", "-2"}}, {"-2", "4", "-2"}, {}});
  // Stops the test here if the form is not the 21-line one, because the indices below would then
  // name other lines or none.
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[6], "        -2 x^2 + 4 x -2 = 0");
  EXPECT_EQ(lines[13], "        y0 = 0");
}

TEST(SolutionReport, CyrillicLettersAreCyrillic) {
  // А, В, С, и and the а of the zero-a line are Cyrillic; D, E, F are Latin.
  const Lines two = Solution(kSolutionRows[0]);
  // The bytes are spelled out because a Latin A, B or C looks the same as the Cyrillic letter in
  // an editor. A wrong letter typed in both the table and the report would pass the plain
  // comparison but fails here.
  EXPECT_NE(two[9].find("\xD0\x90 ( 1, 0 ) \xD0\xB8 \xD0\x92 ( 5, 0 )"), std::string::npos);
  EXPECT_NE(two[14].find("\xD0\xA1 ( 3, 4 )"), std::string::npos);
  EXPECT_EQ(Solution(kSolutionRows[3])[0], "\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0! \xD0\xB0 = 0");
  EXPECT_NE(Solution(kSolutionRows[1])[18].find("        D ( 0, 1 )"), std::string::npos);
}

// A zeroed record has D = 0, hence the single root 0, and b = 0, hence an even function. As a is
// neither above nor below zero, sections 4 and 5 keep their headings but get no lines, and the
// range takes the form that ends at the vertex.
const Lines kAllZeroProperties = {
    "Свойства функции  y = 0 x^2 :",
    "",
    "   1. Область определения:  R",
    "",
    "   2. Область значений:  ( - ~ ; 0 ]",
    "",
    "   3. Нули функции:",
    "        x1 = 0",
    "",
    "   4. Промежутки знакопостоянства функции:",
    "",
    "   5. Промежутки возрастания (убывания) функции:",
    "",
    "   6. Четность (нечетность) функции:",
    "        функция четная",
};

// Row 0 is reused below as the defaults. The zeros are listed as x1, then x2, in the order of the
// formula, while the intervals run from left to right: for 1, -4, 3 x1 = (4 + 2) / 2 = 3 and x2 =
// 1, yet the middle interval reads ( 1 ; 3 ).
const ReportRow kPropertiesRows[] = {
    {"defaults",
     {{"-1", "6", "-5"}},
     {"-1", "6", "-5"},
     {"Свойства функции  y = -1 x^2 + 6 x -5 :",
      "",
      "   1. Область определения:  R",
      "",
      "   2. Область значений:  ( - ~ ; 4 ]",
      "",
      "   3. Нули функции:",
      "        x1 = 1",
      "        x2 = 5",
      "",
      "   4. Промежутки знакопостоянства функции:",
      "        y > 0, при x  ( 1 ; 5 )",
      "        y < 0, при x  ( - ~ ; 1 )U( 5 ; + ~ )",
      "",
      "   5. Промежутки возрастания (убывания) функции:",
      "        функция возрастает:  ( - ~ ; 3 ]",
      "        функция убывает:  [ 3; + ~ )",
      "",
      "   6. Четность (нечетность) функции:",
      "        функция не является ни четной, ни нечетной"}},
    {"before any solve", {}, {"0", "0", "0"}, kAllZeroProperties},
    // a = 0 now, the rest from the defaults; the header keeps their signs.
    {"after a zero a",
     {{"-1", "6", "-5"}, {"0", "6", "-5"}},
     {"0", "6", "-5"},
     {"Свойства функции  y = 0 x^2 + 6 x -5 :", "", "   1. Область определения:  R", "",
      "   2. Область значений:  ( - ~ ; 4 ]", "", "   3. Нули функции:", "        x1 = 1", "        x2 = 5", "",
      "   4. Промежутки знакопостоянства функции:", "", "   5. Промежутки возрастания (убывания) функции:", "",
      "   6. Четность (нечетность) функции:", "        функция не является ни четной, ни нечетной"}},
    // The single root on both sides, though x1 still holds an earlier root.
    {"one root upward",
     {{"1", "-4", "3"}, {"1", "-2", "1"}},
     {"1", "-2", "1"},
     {"Свойства функции  y = 1 x^2 -2 x + 1 :", "", "   1. Область определения:  R", "",
      "   2. Область значений:  [ 0; + ~ )", "", "   3. Нули функции:", "        x1 = 1", "",
      "   4. Промежутки знакопостоянства функции:", "        y > 0, при x  ( - ~ ; 1 )U( 1 ; + ~ )", "",
      "   5. Промежутки возрастания (убывания) функции:", "        функция возрастает:  [ 1; + ~ )",
      "        функция убывает:  ( - ~ ; 1 ]", "",
      "   6. Четность (нечетность) функции:", "        функция не является ни четной, ни нечетной"}},
    // Two roots, a > 0: each interval named from left to right.
    {"two roots upward",
     {{"1", "-4", "3"}},
     {"1", "-4", "3"},
     {"Свойства функции  y = 1 x^2 -4 x + 3 :",
      "",
      "   1. Область определения:  R",
      "",
      "   2. Область значений:  [ -1; + ~ )",
      "",
      "   3. Нули функции:",
      "        x1 = 3",
      "        x2 = 1",
      "",
      "   4. Промежутки знакопостоянства функции:",
      "        y > 0, при x  ( - ~ ; 1 )U( 3 ; + ~ )",
      "        y < 0, при x  ( 1 ; 3 )",
      "",
      "   5. Промежутки возрастания (убывания) функции:",
      "        функция возрастает:  [ 2; + ~ )",
      "        функция убывает:  ( - ~ ; 2 ]",
      "",
      "   6. Четность (нечетность) функции:",
      "        функция не является ни четной, ни нечетной"}},
    {"one root downward",
     {{"-2", "4", "-2"}},
     {"-2", "4", "-2"},
     {"Свойства функции  y = -2 x^2 + 4 x -2 :", "", "   1. Область определения:  R", "",
      "   2. Область значений:  ( - ~ ; 0 ]", "", "   3. Нули функции:", "        x1 = 1", "",
      "   4. Промежутки знакопостоянства функции:", "        y < 0, при x  ( - ~ ; 1 )U( 1 ; + ~ )", "",
      "   5. Промежутки возрастания (убывания) функции:", "        функция возрастает:  ( - ~ ; 1 ]",
      "        функция убывает:  [ 1; + ~ )", "",
      "   6. Четность (нечетность) функции:", "        функция не является ни четной, ни нечетной"}},
    {"no roots downward, zero b",
     {{"-1", "0", "-1"}},
     {"-1", "0", "-1"},
     {"Свойства функции  y = -1 x^2 -1 :", "", "   1. Область определения:  R", "",
      "   2. Область значений:  ( - ~ ; -1 ]", "", "   3. Нули функции:", "        Нулей нет", "",
      "   4. Промежутки знакопостоянства функции:", "        y < 0, при x  R", "",
      "   5. Промежутки возрастания (убывания) функции:", "        функция возрастает:  ( - ~ ; 0 ]",
      "        функция убывает:  [ 0; + ~ )", "", "   6. Четность (нечетность) функции:", "        функция четная"}},
    // x0 = -0 / 2 is a negative zero, written "0".
    {"zero b upward",
     {{"2", "0", "1"}},
     {"2", "0", "1"},
     {"Свойства функции  y = 2 x^2 + 1 :", "", "   1. Область определения:  R", "",
      "   2. Область значений:  [ 1; + ~ )", "", "   3. Нули функции:", "        Нулей нет", "",
      "   4. Промежутки знакопостоянства функции:", "        y > 0, при x  R", "",
      "   5. Промежутки возрастания (убывания) функции:", "        функция возрастает:  [ 0; + ~ )",
      "        функция убывает:  ( - ~ ; 0 ]", "", "   6. Четность (нечетность) функции:", "        функция четная"}},
    // NaN passes both D = 0 and D < 0.
    {"NaN discriminant",
     {{"1e400", "0", "0"}},
     {"1e400", "0", "0"},
     {"Свойства функции  y = 1e400 x^2 :",
      "",
      "   1. Область определения:  R",
      "",
      "   2. Область значений:  [ NAN; + ~ )",
      "",
      "   3. Нули функции:",
      "        x1 = NAN",
      "        Нулей нет",
      "",
      "   4. Промежутки знакопостоянства функции:",
      "        y > 0, при x  ( - ~ ; NAN )U( NAN ; + ~ )",
      "        y > 0, при x  R",
      "",
      "   5. Промежутки возрастания (убывания) функции:",
      "        функция возрастает:  [ 0; + ~ )",
      "        функция убывает:  ( - ~ ; 0 ]",
      "",
      "   6. Четность (нечетность) функции:",
      "        функция четная"}},
};

TEST(PropertiesReport, WorkedExamples) {
  for (const ReportRow& row : kPropertiesRows) {
    SCOPED_TRACE(row.name);
    ExpectLines(Properties(row), row.lines);
  }
}

// Texts edited after the solve: the header shows them with the old signs;
// every number is still the old one.
TEST(PropertiesReport, TextsEditedAfterTheSolve) {
  // Relies on row 0 being the solve of -1, 6, -5; the signs in the header below follow from it.
  const ReportRow& defaults = kPropertiesRows[0];
  Lines want = defaults.lines;
  // The stored b = 6 is positive, so a plus is written and the text "-8" follows it; the stored c
  // = -5 is negative, so "9" comes with no plus before it. The other lines stay as they were.
  want[0] = "Свойства функции  y = 7 x^2 + -8 x 9 :";
  ExpectLines(Properties({"", defaults.solves, {"7", "-8", "9"}, {}}), want);
}

TEST(PropertiesReport, NumbersFollowTheDecimalMark) {
  // The lambda limits the comma to the making of the report, so the guard is already gone when the
  // checks run.
  const Lines lines = [] {
    const testsupport::ScopedDecimalMark comma(',');
    return Properties({"", {{"1", "1", "1"}}, {"1", "1", "1"}, {}});
  }();
  ASSERT_EQ(lines.size(), 18u);
  // For 1, 1, 1 the vertex is x0 = -1 / 2 = -0.5 and y0 = 1 - 1 / 4 = 0.75, so both numbers have a
  // fraction that shows the mark. D = -3 gives no zeros.
  EXPECT_EQ(lines[4], "   2. Область значений:  [ 0,75; + ~ )");
  EXPECT_EQ(lines[7], "        Нулей нет");
  EXPECT_EQ(lines[10], "        y > 0, при x  R");
  EXPECT_EQ(lines[13], "        функция возрастает:  [ -0,5; + ~ )");
  EXPECT_EQ(lines[14], "        функция убывает:  ( - ~ ; -0,5 ]");
}

// The vertex is at x0 = 4 / 4 = 1, so y0 = 2 - 4 + 1 = -1 and the range starts there. The roots
// are irrational, but they do not enter the line compared.
TEST(PropertiesReport, RangeBoundIsTheVertexOrdinate) {
  const Lines lines = Properties({"", {{"2", "-4", "1"}}, {"2", "-4", "1"}, {}});
  EXPECT_EQ(lines.at(4), "   2. Область значений:  [ -1; + ~ )");
}

// The box's text form is the lines, each followed by "\n", appended after
// whatever the string held; every worked example of both reports.
TEST(ReportTexts, EachLineFollowedByALineBreakAppended) {
  // The prefix must survive, which tells appending from overwriting. An empty line turns into a
  // bare "\n", and the last line ends in one as well.
  const auto joined = [](const Lines& lines) {
    std::string text = "kept|";
    for (const std::string& line : lines) text += line + "\n";
    return text;
  };
  for (const ReportRow& row : kSolutionRows) {
    SCOPED_TRACE(row.name);
    // The solves are repeated here instead of calling Solution, because the text form needs the
    // record and the outcome themselves.
    TQuadratic q{};
    TSolveOutcome outcome = TSolveOutcome::soSolved;
    for (const Texts& t : row.solves) outcome = SolveQuadratic(q, t.a, t.b, t.c);
    std::string text = "kept|";
    AppendSolutionText(text, q, outcome, row.texts.a, row.texts.b, row.texts.c);
    EXPECT_EQ(text, joined(row.lines));
  }
  for (const ReportRow& row : kPropertiesRows) {
    SCOPED_TRACE(row.name);
    TQuadratic q{};
    // The row without solves skips this loop and so tests the text form on a zeroed record.
    for (const Texts& t : row.solves) SolveQuadratic(q, t.a, t.b, t.c);
    std::string text = "kept|";
    AppendPropertiesText(text, q, row.texts.a, row.texts.b, row.texts.c);
    EXPECT_EQ(text, joined(row.lines));
  }
}

}  // namespace
}  // namespace quadratic
