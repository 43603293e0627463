// The conversions done literally by their rules, without the fast paths:
// the fuzzers and tests hold the fast paths to these, digit for digit.
#pragma once

#include <string>
#include <string_view>

namespace quadratic::detail {

// TextToNumber with every digit accumulated in the extended type.
double TextToNumberByRule(std::string_view text);

// The general form from the 18-digit rounding, always.
std::string GeneralByRule(double value, int precision, int exponentWidth);

// The general form as NumberToText and FormatText write it, fast paths included.
std::string General(double value, int precision, int exponentWidth);

}  // namespace quadratic::detail
