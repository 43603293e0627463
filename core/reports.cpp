/*
 * Turns a solved record and the typed coefficient texts into Russian-language report lines. Two
 * templates, one for the worked solution and one for the properties, decide which lines appear.
 * They hand the pieces of a line to a sink that either collects separate strings or appends to one
 * growing text, so both output forms share the same wording. The record is only read, and the
 * branches on Discr must match those under which SolveQuadratic stored the fields, because fields
 * of another case may be left from an earlier solve.
 */
#include "reports.h"

#include <cstddef>
#include <type_traits>
#include <utility>

#include "extended.h"
#include "number_text.h"

namespace quadratic {
namespace {

// A number of a line, as NumberToText writes it.
struct TNumber {
  double value;
};
// "( x, y )" with the spaces the point lines use.
struct TPoint {
  double x, y;
};

// The overload chosen for a part fixes its format: text is copied unchanged, while numbers and
// points go through AppendNumberText.
void Append(std::string& line, std::string_view part) { line += part; }
void Append(std::string& line, TNumber number) { AppendNumberText(line, number.value); }
void Append(std::string& line, TPoint p) {
  line += "( ";
  AppendNumberText(line, p.x);
  line += ", ";
  AppendNumberText(line, p.y);
  line += " )";
}

// One line from its parts in one allocation: the longest, the two root
// points with numbers of 22 characters, is 162 bytes (a long coefficient
// text makes a line grow), where a short-string buffer holds 10 to 22.
template <typename... Parts>
std::string Line(const Parts&... parts) {
  constexpr std::size_t kLineCapacity = 168;
  std::string line;
  line.reserve(kLineCapacity);
  (Append(line, parts), ...);
  return line;
}

// A bare double matches no Append overload, so a number has to be wrapped here before it can be a
// part of a line.
TNumber N(double value) { return {value}; }

// The lines as a list, one string each.
class TLineList {
 public:
  explicit TLineList(std::size_t count) { lines_.reserve(count); }
  template <typename... Parts>
  void Add(const Parts&... parts) {
    // A lone piece of text becomes the string directly, sized to fit. Anything else goes through
    // Line, which reserves room for a long line.
    if constexpr (sizeof...(Parts) == 1 && (std::is_convertible_v<const Parts&, std::string_view> && ...))
      lines_.emplace_back(parts...);
    else
      lines_.push_back(Line(parts...));
  }
  // Moves the strings out, so it has to be the last call on the list.
  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// The lines as one text, each followed by "\n", appended to a string the
// caller keeps: no allocation once it has grown to a report's size.
class TLineText {
 public:
  explicit TLineText(std::string& out) : out_(out) {}
  template <typename... Parts>
  void Add(const Parts&... parts) {
    (Append(out_, parts), ...);
    out_ += '\n';
  }

 private:
  std::string& out_;
};

// The sign comes from the stored value but the digits from the caller's text, so the two agree
// only while the text is the one that was solved.
void AppendTerm(std::string& out, double value, std::string_view text, std::string_view unit) {
  if (value == 0) return;
  out += value > 0 ? " + " : " ";
  out += text;
  out += unit;
}

template <class Lines>
void WriteSolution(Lines& lines, const TQuadratic& quad, TSolveOutcome outcome, std::string_view aText,
                   std::string_view bText, std::string_view cText) {
  // After a zero a, the other fields may still belong to an earlier solve, so nothing below may
  // run.
  if (outcome == TSolveOutcome::soZeroA) {
    lines.Add("Ошибка! а = 0");
    return;
  }
  const std::string equation = EquationText(quad, aText, bText, cText);
  // One space wider when b is negative and c positive, as for b -2 and c 1.
  const std::string_view indent = quad.b < 0 && quad.c > 0 ? "         " : "        ";
  lines.Add("Задание:");
  lines.Add("     Построить график функции");
  lines.Add("     y = ", equation);
  lines.Add("");
  lines.Add("Решение:");
  lines.Add("     1. Находим корни квадратного уравнения:");
  lines.Add(indent, equation, " = 0");
  // Separate tests instead of an else chain, because a NaN discriminant passes both the zero and
  // the negative test and then gets the lines of both. Texts "1", "1e400", "1e400" lead there: b *
  // b and 4ac are both infinite, and their difference is NaN.
  if (DiscrPositive(quad.Discr)) {
    lines.Add("        x1 = ", N(quad.x1));
    lines.Add("        x2 = ", N(quad.x2));
    lines.Add("        Точки искомой параболы: А ", TPoint{quad.x1, quad.y1}, " и В ", TPoint{quad.x2, quad.y2});
  }
  if (DiscrZero(quad.Discr)) {
    lines.Add("        x1 = ", N(quad.xs));
    lines.Add("        y1 = ", N(quad.ys));
    lines.Add("        Точка искомой параболы: А ", TPoint{quad.xs, quad.ys});
  }
  if (DiscrNegative(quad.Discr)) lines.Add("        Уравнение не имеет корней.");
  lines.Add("");
  lines.Add("     2. Находим вершину параболы:");
  lines.Add("        x0 = ", N(quad.x0));
  lines.Add("        y0 = ", N(quad.y0));
  lines.Add("        Вершиной параболы служит точка: С ", TPoint{quad.x0, quad.y0});
  lines.Add("");
  // The same condition under which SolveQuadratic fills x3 to y5. For 1, 2, 5 the vertex is at x =
  // -1, and the last line reads x5 = 1, y5 = 8.
  if (!DiscrPositive(quad.Discr)) {
    lines.Add("     3. Для построения графика зададим координаты еще нескольких точек");
    lines.Add("       Точки искомой параболы:");
    const struct {
      std::string_view digit;
      std::string_view name;
      double x, y;
    } extra[] = {{"3", "D", quad.x3, quad.y3}, {"4", "E", quad.x4, quad.y4}, {"5", "F", quad.x5, quad.y5}};
    for (const auto& p : extra)
      lines.Add("        x", p.digit, " = ", N(p.x), ",  y", p.digit, " = ", N(p.y), "        ", p.name, " ",
                TPoint{p.x, p.y});
  }
}

template <class Lines>
void WriteProperties(Lines& lines, const TQuadratic& quad, std::string_view aText, std::string_view bText,
                     std::string_view cText) {
  const double a = quad.a, d = quad.Discr;
  lines.Add("Свойства функции  y = ", EquationText(quad, aText, bText, cText), " :");
  lines.Add("");
  lines.Add("   1. Область определения:  R");
  lines.Add("");
  // y0 is the least value when a > 0 and the greatest when a < 0. The vertex reaches it, so that
  // end of the range is closed: -1, 6, -5 gives ( - ~ ; 4 ].
  if (a > 0)
    lines.Add("   2. Область значений:  [ ", N(quad.y0), "; + ~ )");
  else
    lines.Add("   2. Область значений:  ( - ~ ; ", N(quad.y0), " ]");
  lines.Add("");
  lines.Add("   3. Нули функции:");
  if (DiscrPositive(d)) {
    lines.Add("        x1 = ", N(quad.x1));
    lines.Add("        x2 = ", N(quad.x2));
  }
  if (DiscrZero(d)) lines.Add("        x1 = ", N(quad.xs));
  if (DiscrNegative(d)) lines.Add("        Нулей нет");
  lines.Add("");
  lines.Add("   4. Промежутки знакопостоянства функции:");
  // Intervals named left to right: the smaller root first for either sign of a.
  const auto outside = [&](std::string_view sign, TNumber left, TNumber right) {
    lines.Add("        y ", sign, " 0, при x  ( - ~ ; ", left, " )U( ", right, " ; + ~ )");
  };
  const auto between = [&](std::string_view sign, TNumber left, TNumber right) {
    lines.Add("        y ", sign, " 0, при x  ( ", left, " ; ", right, " )");
  };
  // x1 takes the positive square root before the division by 2a, so it is the larger root for a >
  // 0 and the smaller for a < 0. With 1, -6, 5 it is 5 and x2 is 1, so x2 goes first; with -1, 6,
  // -5 it is 1 and x2 is 5, so x1 does.
  if (a > 0 && DiscrPositive(d)) {
    outside(">", N(quad.x2), N(quad.x1));
    between("<", N(quad.x2), N(quad.x1));
  }
  // A single root passed as both ends excludes just that point: a root of 1 gives ( - ~ ; 1 )U( 1
  // ; + ~ ).
  if (a > 0 && DiscrZero(d)) outside(">", N(quad.xs), N(quad.xs));
  if (a > 0 && DiscrNegative(d)) lines.Add("        y > 0, при x  R");
  if (a < 0 && DiscrPositive(d)) {
    between(">", N(quad.x1), N(quad.x2));
    outside("<", N(quad.x1), N(quad.x2));
  }
  if (a < 0 && DiscrZero(d)) outside("<", N(quad.xs), N(quad.xs));
  if (a < 0 && DiscrNegative(d)) lines.Add("        y < 0, при x  R");
  lines.Add("");
  lines.Add("   5. Промежутки возрастания (убывания) функции:");
  const TNumber x0 = N(quad.x0);
  if (a > 0) {
    lines.Add("        функция возрастает:  [ ", x0, "; + ~ )");
    lines.Add("        функция убывает:  ( - ~ ; ", x0, " ]");
  }
  if (a < 0) {
    lines.Add("        функция возрастает:  ( - ~ ; ", x0, " ]");
    lines.Add("        функция убывает:  [ ", x0, "; + ~ )");
  }
  lines.Add("");
  lines.Add("   6. Четность (нечетность) функции:");
  // Only b matters: a x^2 + c is even for any c, and a nonzero a rules out an odd function.
  // Negative zero also compares equal to 0.
  lines.Add(quad.b == 0 ? "        функция четная" : "        функция не является ни четной, ни нечетной");
}

}  // namespace

std::string EquationText(const TQuadratic& quad, std::string_view aText, std::string_view bText,
                         std::string_view cText) {
  std::string out(aText);
  out += " x^2";
  AppendTerm(out, quad.b, bText, " x");
  AppendTerm(out, quad.c, cText, "");
  return out;
}

std::vector<std::string> SolutionReport(const TQuadratic& quad, TSolveOutcome outcome, std::string_view aText,
                                        std::string_view bText, std::string_view cText) {
  const ExtendedGuard guard;
  // 21 is the line count for D = 0. It is a reservation, not a limit, so a longer report still
  // fits.
  TLineList lines(21);
  WriteSolution(lines, quad, outcome, aText, bText, cText);
  return lines.Take();
}

// Existing content of out is kept, so a caller reusing the string for a fresh report has to clear
// it first.
void AppendSolutionText(std::string& out, const TQuadratic& quad, TSolveOutcome outcome, std::string_view aText,
                        std::string_view bText, std::string_view cText) {
  const ExtendedGuard guard;
  TLineText lines(out);
  WriteSolution(lines, quad, outcome, aText, bText, cText);
}

std::vector<std::string> PropertiesReport(const TQuadratic& quad, std::string_view aText, std::string_view bText,
                                          std::string_view cText) {
  const ExtendedGuard guard;
  // 20 lines are needed with two roots, which take two zero lines and two sign lines; a single
  // root needs 18.
  TLineList lines(20);
  WriteProperties(lines, quad, aText, bText, cText);
  return lines.Take();
}

void AppendPropertiesText(std::string& out, const TQuadratic& quad, std::string_view aText, std::string_view bText,
                          std::string_view cText) {
  const ExtendedGuard guard;
  TLineText lines(out);
  WriteProperties(lines, quad, aText, bText, cText);
}

}  // namespace quadratic
