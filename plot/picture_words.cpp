#include "picture_words.h"

#include "number_text.h"
#include "spoken_signs.h"

namespace quadratic {

namespace {

std::string N(double value) { return NumberToText(value); }

// As the solution report writes a point.
std::string Coordinates(double x, double y) { return "( " + N(x) + ", " + N(y) + " )"; }
std::string Point(const char* letter, double x, double y) { return std::string(letter) + " " + Coordinates(x, y); }

void AppendTerm(std::string& out, double value, const char* unit) {
  if (value == 0) return;
  out += value > 0 ? " + " : " ";
  out += N(value);
  out += unit;
}

std::string FormulaWords(const TQuadratic& q) {
  // The caption's terms with the report's digits, then its signs in words.
  std::string formula = "y = " + N(q.a) + " x^2";
  AppendTerm(formula, q.b, " x");
  AppendTerm(formula, q.c, "");
  std::string words = SpokenSigns(formula) + ": ";
  if (!(q.a > 0) && !(q.a < 0)) return words + "a = 0, это не парабола";
  words += q.a > 0 ? "ветви параболы направлены вверх" : "ветви параболы направлены вниз";
  if (DiscrPositive(q.Discr))
    words += ", ось X она пересекает в точках А и В";
  else if (DiscrZero(q.Discr))
    words += ", оси X она касается в точке А";
  else
    words += ", ось X она не пересекает";
  return words + ", ось Y в точке " + Coordinates(0, q.c);
}

}  // namespace

std::vector<std::string> CaptionWords(const TQuadratic& q) {
  std::vector<std::string> words{FormulaWords(q), "Вершина " + Point("С", q.x0, q.y0)};
  if (DiscrPositive(q.Discr)) {
    words.push_back("Корень " + Point("А", q.x1, q.y1));
    words.push_back("Корень " + Point("В", q.x2, q.y2));
  }
  if (DiscrZero(q.Discr)) words.push_back("Корень " + Point("А", q.xs, q.ys));
  if (!DiscrPositive(q.Discr)) {
    words.push_back("Дополнительная точка " + Point("D", q.x3, q.y3));
    words.push_back("Дополнительная точка " + Point("E", q.x4, q.y4));
    words.push_back("Дополнительная точка " + Point("F", q.x5, q.y5));
  }
  return words;
}

}  // namespace quadratic
