// Solve and both reports for each case of a file, built natively and as
// WebAssembly, so the page's timing has both sides of the same C++ on the
// same cases. Prints "a b c<TAB>ns" a case, the least of 25 rounds of 200
// calls each: on a machine that others share, the round least disturbed.
//   solve_timing cases.txt         the desktop's way: the reports' lines,
//                                  joined into one text
//   solve_timing cases.txt --box   the page's way: each command's text for
//                                  the output box, then that text in UTF-16
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "commands.h"
#include "error_box_text.h"
#include "number_text.h"
#include "quadratic.h"
#include "reports.h"

namespace {

struct TCase {
  std::string a, b, c;
};

std::vector<TCase> ReadCases(const char* path) {
  std::vector<TCase> cases;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
    cases.push_back({line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)});
  }
  return cases;
}

std::size_t Join(const std::vector<std::string>& lines, std::string& out) {
  out.clear();
  for (const std::string& line : lines) (out += line) += '\n';
  return out.size();
}

// Solve, then the properties; the bytes of both texts, so nothing is left out.
std::size_t Once(const TCase& c, std::string& text) {
  using namespace quadratic;
  std::size_t bytes = 0;
  try {
    const TSolveOutcome outcome = SolveQuadratic(Quad, c.a, c.b, c.c);
    bytes += Join(SolutionReport(Quad, outcome, c.a, c.b, c.c), text);
  } catch (const EConvertError& error) {
    bytes += error.Message().size();
  }
  return bytes + Join(PropertiesReport(Quad, c.a, c.b, c.c), text);
}

// The page's module: one kept text a command, as UTF-8 and UTF-16.
std::size_t OnceForTheBox(const TCase& c, std::string& text, std::u16string& units) {
  using namespace quadratic;
  std::size_t bytes = 0;
  try {
    SolveCommand(Quad, {c.a, c.b, c.c}, text);
    Utf16FromUtf8(text, units);
    bytes += units.size();
  } catch (const EConvertError& error) {
    bytes += error.Message().size();
  }
  PropertiesCommand(Quad, {c.a, c.b, c.c}, text);
  Utf16FromUtf8(text, units);
  return bytes + units.size();
}

}  // namespace

int main(int argc, char** argv) {
  const bool box = argc == 3 && std::string(argv[2]) == "--box";
  if (argc != 2 && !box) {
    std::fprintf(stderr, "usage: solve_timing cases.txt [--box]\n");
    return 2;
  }
  constexpr int kRounds = 25, kCalls = 200;
  std::string text;
  std::u16string units;
  std::size_t bytes = 0;
  const auto once = [&](const TCase& c) { return box ? OnceForTheBox(c, text, units) : Once(c, text); };
  const std::vector<TCase> cases = ReadCases(argv[1]);
  // Every case a while first: a WebAssembly engine compiles hot code again,
  // optimised, after a while.
  constexpr int kWarmUp = 2000;
  for (const TCase& c : cases)
    for (int i = 0; i < kWarmUp; ++i) bytes += once(c);
  for (const TCase& c : cases) {
    std::vector<double> perCall;
    for (int round = 0; round < kRounds; ++round) {
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kCalls; ++i) bytes += once(c);
      const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
      perCall.push_back(spent.count() / kCalls);
    }
    std::printf("%s %s %s\t%.0f\n", c.a.c_str(), c.b.c_str(), c.c.c_str(),
                *std::min_element(perCall.begin(), perCall.end()));
  }
  return bytes == 0;  // keeps the work from being optimised away
}
