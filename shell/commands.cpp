/*
 * Each command runs the solver or a report on the caller's record and texts; the solver's outcome
 * is handed straight to the report, so a report describes the record just written.
 */
#include "commands.h"

#include "random_position.h"
#include "reports.h"

namespace quadratic {

std::vector<std::string> SolveCommand(TQuadratic& quad, const TCoefficientTexts& texts) {
  const TSolveOutcome outcome = SolveQuadratic(quad, texts.a, texts.b, texts.c);
  return SolutionReport(quad, outcome, texts.a, texts.b, texts.c);
}

std::vector<std::string> PropertiesCommand(const TQuadratic& quad, const TCoefficientTexts& texts) {
  return PropertiesReport(quad, texts.a, texts.b, texts.c);
}

void SolveCommand(TQuadratic& quad, const TCoefficientTexts& texts, std::string& text) {
  // Solving comes before the clear because it may throw.
  const TSolveOutcome outcome = SolveQuadratic(quad, texts.a, texts.b, texts.c);
  text.clear();
  AppendSolutionText(text, quad, outcome, texts.a, texts.b, texts.c);
}

void PropertiesCommand(const TQuadratic& quad, const TCoefficientTexts& texts, std::string& text) {
  text.clear();
  AppendPropertiesText(text, quad, texts.a, texts.b, texts.c);
}

TScreenPoint NextGraphPlace(std::uint32_t clientWidth, std::uint32_t clientHeight) {
  // Positions are below 2^31 for any client size a screen has.
  const auto top = static_cast<int>(RandomBelow(HalfRoundedToEven(clientWidth)));
  // Separate statements fix the order of the two draws; drawing inside the returned braces would
  // take left first. A width of 648 asks RandomBelow(324) for top.
  const auto left = static_cast<int>(RandomBelow(HalfRoundedToEven(clientHeight)));
  return {left, top};
}

}  // namespace quadratic
