#include "reports.h"

#include "extended.h"
#include "number_text.h"

namespace quadratic {
namespace {

std::string N(double value) { return NumberToText(value); }

// "( x, y )" with the spaces the point lines use.
std::string Point(double x, double y) { return "( " + N(x) + ", " + N(y) + " )"; }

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
  const char* indent = quad.b < 0 && quad.c > 0 ? "         " : "        ";
  std::vector<std::string> lines;
  lines.reserve(21);
  lines.push_back("Задание:");
  lines.push_back("     Построить график функции");
  lines.push_back("     y = " + equation);
  lines.push_back("");
  lines.push_back("Решение:");
  lines.push_back("     1. Находим корни квадратного уравнения:");
  lines.push_back(indent + equation + " = 0");
  if (DiscrPositive(quad.Discr)) {
    lines.push_back("        x1 = " + N(quad.x1));
    lines.push_back("        x2 = " + N(quad.x2));
    lines.push_back("        Точки искомой параболы: А " + Point(quad.x1, quad.y1) + " и В " + Point(quad.x2, quad.y2));
  }
  if (DiscrZero(quad.Discr)) {
    lines.push_back("        x1 = " + N(quad.xs));
    lines.push_back("        y1 = " + N(quad.ys));
    lines.push_back("        Точка искомой параболы: А " + Point(quad.xs, quad.ys));
  }
  if (DiscrNegative(quad.Discr)) lines.push_back("        Уравнение не имеет корней.");
  lines.push_back("");
  lines.push_back("     2. Находим вершину параболы:");
  lines.push_back("        x0 = " + N(quad.x0));
  lines.push_back("        y0 = " + N(quad.y0));
  lines.push_back("        Вершиной параболы служит точка: С " + Point(quad.x0, quad.y0));
  lines.push_back("");
  if (!DiscrPositive(quad.Discr)) {
    lines.push_back("     3. Для построения графика зададим координаты еще нескольких точек");
    lines.push_back("       Точки искомой параболы:");
    const struct {
      const char* digit;
      const char* name;
      double x, y;
    } extra[] = {{"3", "D", quad.x3, quad.y3}, {"4", "E", quad.x4, quad.y4}, {"5", "F", quad.x5, quad.y5}};
    for (const auto& p : extra) {
      lines.push_back(std::string("        x") + p.digit + " = " + N(p.x) + ",  y" + p.digit + " = " + N(p.y) +
                      "        " + p.name + " " + Point(p.x, p.y));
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
  lines.push_back("Свойства функции  y = " + EquationText(quad, aText, bText, cText) + " :");
  lines.push_back("");
  lines.push_back("   1. Область определения:  R");
  lines.push_back("");
  lines.push_back(a > 0 ? "   2. Область значений:  [ " + N(quad.y0) + "; + ~ )"
                        : "   2. Область значений:  ( - ~ ; " + N(quad.y0) + " ]");
  lines.push_back("");
  lines.push_back("   3. Нули функции:");
  if (DiscrPositive(d)) {
    lines.push_back("        x1 = " + N(quad.x1));
    lines.push_back("        x2 = " + N(quad.x2));
  }
  if (DiscrZero(d)) lines.push_back("        x1 = " + N(quad.xs));
  if (DiscrNegative(d)) lines.push_back("        Нулей нет");
  lines.push_back("");
  lines.push_back("   4. Промежутки знакопостоянства функции:");
  // Intervals named left to right: the smaller root first for either sign of a.
  const auto outside = [](const std::string& left, const std::string& right) {
    return "при x  ( - ~ ; " + left + " )U( " + right + " ; + ~ )";
  };
  const auto between = [](const std::string& left, const std::string& right) {
    return "при x  ( " + left + " ; " + right + " )";
  };
  if (a > 0 && DiscrPositive(d)) {
    const std::string r1 = N(quad.x2), r2 = N(quad.x1);
    lines.push_back("        y > 0, " + outside(r1, r2));
    lines.push_back("        y < 0, " + between(r1, r2));
  }
  if (a > 0 && DiscrZero(d)) lines.push_back("        y > 0, " + outside(N(quad.xs), N(quad.xs)));
  if (a > 0 && DiscrNegative(d)) lines.push_back("        y > 0, при x  R");
  if (a < 0 && DiscrPositive(d)) {
    const std::string r1 = N(quad.x1), r2 = N(quad.x2);
    lines.push_back("        y > 0, " + between(r1, r2));
    lines.push_back("        y < 0, " + outside(r1, r2));
  }
  if (a < 0 && DiscrZero(d)) lines.push_back("        y < 0, " + outside(N(quad.xs), N(quad.xs)));
  if (a < 0 && DiscrNegative(d)) lines.push_back("        y < 0, при x  R");
  lines.push_back("");
  lines.push_back("   5. Промежутки возрастания (убывания) функции:");
  const std::string x0 = N(quad.x0);
  if (a > 0) {
    lines.push_back("        функция возрастает:  [ " + x0 + "; + ~ )");
    lines.push_back("        функция убывает:  ( - ~ ; " + x0 + " ]");
  }
  if (a < 0) {
    lines.push_back("        функция возрастает:  ( - ~ ; " + x0 + " ]");
    lines.push_back("        функция убывает:  [ " + x0 + "; + ~ )");
  }
  lines.push_back("");
  lines.push_back("   6. Четность (нечетность) функции:");
  lines.push_back(quad.b == 0 ? "        функция четная" : "        функция не является ни четной, ни нечетной");
  return lines;
}

}  // namespace quadratic
