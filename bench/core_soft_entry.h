// The core built a second time with the software extended type forced, in a
// namespace of its own, so that one core_bench run times both types.
#pragma once

#include <string>
#include <string_view>

namespace soft_entry {

double Read(std::string_view text);
std::string Write(double value);
std::string Format2g(double value);
double Solve(std::string_view a, std::string_view b, std::string_view c);  // returns x0

}  // namespace soft_entry
