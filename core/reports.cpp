#include "reports.h"

#include <cstddef>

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

TNumber N(double value) { return {value}; }

void AppendTerm(std::string& out, double value, std::string_view text, std::string_view unit) {
  if (value == 0) return;
  out += value > 0 ? " + " : " ";
  out += text;
  out += unit;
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
  if (outcome == TSolveOutcome::soZeroA) return {"Ошибка! а = 0"};

  const std::string equation = EquationText(quad, aText, bText, cText);
  const std::string_view indent = quad.b < 0 && quad.c > 0 ? "         " : "        ";
  std::vector<std::string> lines;
  lines.reserve(21);
  lines.push_back("Задание:");
  lines.push_back("     Построить график функции");
  lines.push_back(Line("     y = ", equation));
  lines.push_back("");
  lines.push_back("Решение:");
  lines.push_back("     1. Находим корни квадратного уравнения:");
  lines.push_back(Line(indent, equation, " = 0"));
  if (DiscrPositive(quad.Discr)) {
    lines.push_back(Line("        x1 = ", N(quad.x1)));
    lines.push_back(Line("        x2 = ", N(quad.x2)));
    lines.push_back(
        Line("        Точки искомой параболы: А ", TPoint{quad.x1, quad.y1}, " и В ", TPoint{quad.x2, quad.y2}));
  }
  if (DiscrZero(quad.Discr)) {
    lines.push_back(Line("        x1 = ", N(quad.xs)));
    lines.push_back(Line("        y1 = ", N(quad.ys)));
    lines.push_back(Line("        Точка искомой параболы: А ", TPoint{quad.xs, quad.ys}));
  }
  if (DiscrNegative(quad.Discr)) lines.push_back("        Уравнение не имеет корней.");
  lines.push_back("");
  lines.push_back("     2. Находим вершину параболы:");
  lines.push_back(Line("        x0 = ", N(quad.x0)));
  lines.push_back(Line("        y0 = ", N(quad.y0)));
  lines.push_back(Line("        Вершиной параболы служит точка: С ", TPoint{quad.x0, quad.y0}));
  lines.push_back("");
  if (!DiscrPositive(quad.Discr)) {
    lines.push_back("     3. Для построения графика зададим координаты еще нескольких точек");
    lines.push_back("       Точки искомой параболы:");
    const struct {
      std::string_view digit;
      std::string_view name;
      double x, y;
    } extra[] = {{"3", "D", quad.x3, quad.y3}, {"4", "E", quad.x4, quad.y4}, {"5", "F", quad.x5, quad.y5}};
    for (const auto& p : extra) {
      lines.push_back(Line("        x", p.digit, " = ", N(p.x), ",  y", p.digit, " = ", N(p.y), "        ", p.name, " ",
                           TPoint{p.x, p.y}));
    }
  }
  return lines;
}

std::vector<std::string> PropertiesReport(const TQuadratic& quad, std::string_view aText, std::string_view bText,
                                          std::string_view cText) {
  const ExtendedGuard guard;
  const double a = quad.a, d = quad.Discr;
  std::vector<std::string> lines;
  lines.reserve(20);
  lines.push_back(Line("Свойства функции  y = ", EquationText(quad, aText, bText, cText), " :"));
  lines.push_back("");
  lines.push_back("   1. Область определения:  R");
  lines.push_back("");
  lines.push_back(a > 0 ? Line("   2. Область значений:  [ ", N(quad.y0), "; + ~ )")
                        : Line("   2. Область значений:  ( - ~ ; ", N(quad.y0), " ]"));
  lines.push_back("");
  lines.push_back("   3. Нули функции:");
  if (DiscrPositive(d)) {
    lines.push_back(Line("        x1 = ", N(quad.x1)));
    lines.push_back(Line("        x2 = ", N(quad.x2)));
  }
  if (DiscrZero(d)) lines.push_back(Line("        x1 = ", N(quad.xs)));
  if (DiscrNegative(d)) lines.push_back("        Нулей нет");
  lines.push_back("");
  lines.push_back("   4. Промежутки знакопостоянства функции:");
  // Intervals named left to right: the smaller root first for either sign of a.
  const auto outside = [](std::string_view sign, TNumber left, TNumber right) {
    return Line("        y ", sign, " 0, при x  ( - ~ ; ", left, " )U( ", right, " ; + ~ )");
  };
  const auto between = [](std::string_view sign, TNumber left, TNumber right) {
    return Line("        y ", sign, " 0, при x  ( ", left, " ; ", right, " )");
  };
  if (a > 0 && DiscrPositive(d)) {
    lines.push_back(outside(">", N(quad.x2), N(quad.x1)));
    lines.push_back(between("<", N(quad.x2), N(quad.x1)));
  }
  if (a > 0 && DiscrZero(d)) lines.push_back(outside(">", N(quad.xs), N(quad.xs)));
  if (a > 0 && DiscrNegative(d)) lines.push_back("        y > 0, при x  R");
  if (a < 0 && DiscrPositive(d)) {
    lines.push_back(between(">", N(quad.x1), N(quad.x2)));
    lines.push_back(outside("<", N(quad.x1), N(quad.x2)));
  }
  if (a < 0 && DiscrZero(d)) lines.push_back(outside("<", N(quad.xs), N(quad.xs)));
  if (a < 0 && DiscrNegative(d)) lines.push_back("        y < 0, при x  R");
  lines.push_back("");
  lines.push_back("   5. Промежутки возрастания (убывания) функции:");
  const TNumber x0 = N(quad.x0);
  if (a > 0) {
    lines.push_back(Line("        функция возрастает:  [ ", x0, "; + ~ )"));
    lines.push_back(Line("        функция убывает:  ( - ~ ; ", x0, " ]"));
  }
  if (a < 0) {
    lines.push_back(Line("        функция возрастает:  ( - ~ ; ", x0, " ]"));
    lines.push_back(Line("        функция убывает:  [ ", x0, "; + ~ )"));
  }
  lines.push_back("");
  lines.push_back("   6. Четность (нечетность) функции:");
  lines.push_back(quad.b == 0 ? "        функция четная" : "        функция не является ни четной, ни нечетной");
  return lines;
}

}  // namespace quadratic
