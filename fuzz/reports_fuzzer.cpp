// Both reports over any record (22 doubles: NaN, infinities, zeros of both
// signs, subnormals) and any coefficient texts; then a solve of those texts
// and the reports of what it stored. Nothing may crash or trip a sanitizer.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "number_text.h"
#include "quadratic.h"
#include "reports.h"

namespace {

using quadratic::TQuadratic;
using quadratic::TSolveOutcome;

void Reports(const TQuadratic& quad, TSolveOutcome outcome, const std::string& a, const std::string& b,
             const std::string& c) {
  const auto solution = quadratic::SolutionReport(quad, outcome, a, b, c);
  if (solution.empty()) std::abort();
  if (outcome == TSolveOutcome::soZeroA && solution.size() != 1) std::abort();
  const auto properties = quadratic::PropertiesReport(quad, a, b, c);
  if (properties.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  TQuadratic quad;
  double* fields[] = {&quad.a,  &quad.b,  &quad.c,    &quad.Discr, &quad.x0,   &quad.y0,  &quad.x1, &quad.y1,
                      &quad.x2, &quad.y2, &quad.xs,   &quad.ys,    &quad.x3,   &quad.y3,  &quad.x4, &quad.y4,
                      &quad.x5, &quad.y5, &quad.xMax, &quad.xMin,  &quad.yMax, &quad.yMin};
  for (double* field : fields) {
    const std::uint64_t bits = input.ConsumeIntegral<std::uint64_t>();
    static_assert(sizeof bits == sizeof *field);
    std::memcpy(field, &bits, sizeof bits);
  }
  quadratic::DecimalMark = input.ConsumeBool() ? ',' : '.';
  const auto outcome = input.ConsumeBool() ? TSolveOutcome::soZeroA : TSolveOutcome::soSolved;
  const std::string a = input.ConsumeRandomLengthString(64);
  const std::string b = input.ConsumeRandomLengthString(64);
  const std::string c = input.ConsumeRandomLengthString(64);

  Reports(quad, outcome, a, b, c);

  // The solve keeps what it stored before a conversion error; report that too.
  TSolveOutcome solved = TSolveOutcome::soSolved;
  try {
    solved = quadratic::SolveQuadratic(quad, a, b, c);
  } catch (const quadratic::EConvertError&) {
  }
  Reports(quad, solved, a, b, c);
  quadratic::DecimalMark = '.';
  return 0;
}
