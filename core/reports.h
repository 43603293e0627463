// The two text results of the main window, as UTF-8 lines (an empty string
// is an empty line). Coefficient texts are repeated exactly as typed; every
// number goes through NumberToText.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quadratic.h"

namespace quadratic {

// The function's equation from the coefficient texts, term by term: a zero
// b or c (of either sign) leaves its term out, and a negative one brings its
// own minus sign.
//   ("-1", "6", "-5"), b 6, c -5 -> "-1 x^2 + 6 x -5"
//   ("1", "-2", "1"), b -2, c 1  -> "1 x^2 -2 x + 1"
//   ("1", "0", "-4"), b 0, c -4  -> "1 x^2 -4"
std::string EquationText(const TQuadratic& quad, std::string_view aText, std::string_view bText,
                         std::string_view cText);

// The worked solution: the task, the roots, the vertex and, with fewer than
// two roots, three more points; the one line "Ошибка! а = 0" for soZeroA.
// 16 lines for D > 0, 21 for D = 0 (also NaN), 19 for D < 0.
std::vector<std::string> SolutionReport(const TQuadratic& quad, TSolveOutcome outcome, std::string_view aText,
                                        std::string_view bText, std::string_view cText);

// The six properties of the last solved function, under a header with the
// texts as they stand now. Never fails; reads only the record.
std::vector<std::string> PropertiesReport(const TQuadratic& quad, std::string_view aText, std::string_view bText,
                                          std::string_view cText);

// Each report as the output box holds it: every line followed by "\n",
// appended to `out`. A caller that keeps one string makes no garbage: once
// it has grown to a report's size, nothing more is allocated.
//   AppendSolutionText(out, ...) appends what joining each line of
//   SolutionReport(...) + "\n" gives: for the defaults "Задание:\n     Построить
//   ..." to "С ( 3, 4 )\n\n", 16 line breaks.
void AppendSolutionText(std::string& out, const TQuadratic& quad, TSolveOutcome outcome, std::string_view aText,
                        std::string_view bText, std::string_view cText);
void AppendPropertiesText(std::string& out, const TQuadratic& quad, std::string_view aText, std::string_view bText,
                          std::string_view cText);

}  // namespace quadratic
