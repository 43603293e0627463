// Our number conversions against the C++ and C libraries' on the texts a
// student types and the values the reports print, timed side by side: the
// two sides alternate round by round and the table gives the medians. Then
// the forced software extended type against the x87, the x87 guard's cost,
// the solver with its reports, and reading time against text length.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exact_decimal.h"
#include "extended.h"
#include "number_text.h"
#include "quadratic.h"
#include "reports.h"
#if defined(QUADRATIC_BENCH_SOFT)
#include "core_soft_entry.h"
#endif

namespace {

using quadratic::FormatText;
using quadratic::NumberToText;
using quadratic::TextToNumber;

// Coefficient texts as typed in class.
const std::vector<std::string> kTexts = {"-1", "6",   "-5",  "3.14159", "0.5", "1e-5", "12345.678", "1",
                                         "-2", "0.1", "2.5", "-0.04",   "10",  "-7",   "123.456",   "0.25"};
// Numbers the reports and captions print: roots, vertices, extra points.
const std::vector<double> kValues = {0.16227766016837933,
                                     -6.162277660168379,
                                     1.4142135623730951,
                                     3,
                                     4,
                                     -0.04,
                                     123.456,
                                     1,
                                     5,
                                     -3,
                                     16,
                                     0.5,
                                     2.5,
                                     -10,
                                     1e-5,
                                     0.75,
                                     -1.5,
                                     12.25,
                                     0,
                                     100};

// The text goes in untrimmed, since strtold skips leading blanks itself. The result is rounded to
// long double first and then to double.
double ReadStrtold(const std::string& text) { return static_cast<double>(std::strtold(text.c_str(), nullptr)); }

// from_chars takes no blanks, so it gets the trimmed text.
double ReadFromChars(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  // from_chars leaves value alone when it finds no number, so an empty or blank text reads as 0
  // here.
  double value = 0;
  std::from_chars(first, last, value);
  return value;
}

// The peers write into a std::string too, as a caller of ours would get.
std::string WriteSnprintf(const char* pattern, double v) {
  // With %.15g the longest text is 22 characters, as in -1.23456789012345e-308, so 40 leaves room
  // for the terminator too.
  constexpr std::size_t kBufferSize = 40;
  char buffer[kBufferSize];
  const int n = std::snprintf(buffer, sizeof buffer, pattern, v);
  // snprintf returns the length the full text needs, not the length it stored. Using n as the size
  // holds only while a pattern's output stays under 40 characters.
  return std::string(buffer, static_cast<std::size_t>(n));
}

std::string WriteToChars(double v) {
  constexpr std::size_t kBufferSize = 40;
  char buffer[kBufferSize];
  // General format with precision 15 is the counterpart of %.15g. to_chars writes no terminator,
  // so result.ptr is what marks the end of the text.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
  return std::string(buffer, result.ptr);
}

// --- Side by side ------------------------------------------------------------

using Side = std::function<void()>;  // one pass over the inputs

// Takes a copy, so sorting leaves the caller's round order as it was. The list must not be empty;
// an even count gives the upper of the two middle values.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Both sides are called through the same std::function type, so that cost, paid once a pass, falls
// on each alike.
double SecondsOf(const Side& side, int passes) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < passes; ++i) side();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// kFaster: peer time / our time, at least target. kWithin: our time / peer
// time, at most target. A target of 0 only reports.
enum class Goal { kFaster, kWithin };

// One timed comparison. Both sides must cover the same number of items in a pass, because the
// single items count turns both times into ns per item.
struct PairRow {
  const char* ours;
  const char* peer;
  Side oursSide, peerSide;
  std::size_t items;  // per pass
  Goal goal;
  double target;
};

// Rows that missed their target, added up by RunPair and printed by main at the end.
int missed = 0;

// The pass count is found on our side and then used for both, so a slower peer gets longer rounds
// but the same work. The printed ratio is the median of the per-round ratios and need not equal
// the quotient of the two printed medians: slow drift of the machine touches both halves of a
// round and largely cancels in its ratio.
void RunPair(const PairRow& row) {
  // Passes per round: about 2 ms for our side.
  int passes = 1;
  while (SecondsOf(row.oursSide, passes) < 2e-3 && passes < (1 << 24)) passes *= 2;
  // An odd count, so that Median returns the true middle, the 21st of 41 sorted values.
  constexpr int kRounds = 41;
  std::vector<double> ours, peer, ratios;
  for (int round = 0; round < kRounds; ++round) {
    double o = 0, p = 0;
    // The side that goes first changes every round, so neither one gains regularly from what the
    // other left in the caches.
    if (round % 2 == 0) {
      o = SecondsOf(row.oursSide, passes);
      p = SecondsOf(row.peerSide, passes);
    } else {
      p = SecondsOf(row.peerSide, passes);
      o = SecondsOf(row.oursSide, passes);
    }
    // Seconds to ns per item. With 1024 passes over 16 texts, a round of 2 ms gives 2e-3 * 1e9 /
    // 16384, about 122 ns.
    const double scale = 1e9 / (static_cast<double>(passes) * static_cast<double>(row.items));
    ours.push_back(o * scale);
    peer.push_back(p * scale);
    // The quotient follows the goal. With ours at 50 ns and the peer at 120, kFaster gives 2.4 and
    // must reach the target, while kWithin gives 0.42 and must not exceed it.
    ratios.push_back(row.goal == Goal::kFaster ? p / o : o / p);
  }
  const double ratio = Median(ratios);
  const bool met = row.target <= 0 || (row.goal == Goal::kFaster ? ratio >= row.target : ratio <= row.target);
  if (!met) ++missed;
  char target[16] = "-";
  if (row.target > 0)
    std::snprintf(target, sizeof target, "%s%.1fx", row.goal == Goal::kFaster ? ">=" : "<=", row.target);
  std::printf("%-34s %9.1f  %-34s %9.1f  %6.2fx %7s%s\n", row.ours, Median(ours), row.peer, Median(peer), ratio, target,
              met ? "" : "  MISSED");
  // Shows each row as soon as it is measured, even when the output goes to a pipe or a file.
  std::fflush(stdout);
}

// Turns a reader of one text into a pass over kTexts. The reader is captured by copy, so the Side
// can outlive the caller's lambda, and DoNotOptimize keeps the compiler from dropping a result
// nobody uses.
template <typename F>
Side OverTexts(F read) {
  return [read] {
    for (const std::string& text : kTexts) benchmark::DoNotOptimize(read(text));
  };
}

// The same for writers over kValues. Each string is made and destroyed inside the timed pass, so
// both sides pay for their allocations.
template <typename F>
Side OverValues(F write) {
  return [write] {
    for (const double value : kValues) {
      std::string text = write(value);
      benchmark::DoNotOptimize(text.data());
    }
  };
}

struct Triple {
  const char *a, *b, *c;
};
// Two roots, extended digits, one root, none, and the case the extended
// intermediates decide.
const std::vector<Triple> kTriples = {
    {"-1", "6", "-5"}, {"1", "6", "-1"}, {"1", "-2", "1"}, {"1", "2", "5"}, {"0.1", "1", "2.5"}};

void RunPairs() {
  // The 41 repeats kRounds, which is local to RunPair, so the two have to change together.
  std::printf("\nSide by side: %d rounds alternating, medians in ns per item\n", 41);
  std::printf("%-34s %9s  %-34s %9s  %7s %7s\n", "ours", "ns", "against", "ns", "ratio", "target");
  const auto read = [](const std::string& t) { return TextToNumber(t); };
  const auto write = [](double v) { return NumberToText(v); };
  const auto format2 = [](double v) { return FormatText("%.2g", {v}); };
  // Times the solver without its reports. Every triple gets a fresh zeroed TQuadratic, so nothing
  // carries over from the previous one.
  const auto solve = [] {
    for (const Triple& t : kTriples) {
      quadratic::TQuadratic quad{};
      quadratic::SolveQuadratic(quad, t.a, t.b, t.c);
      benchmark::DoNotOptimize(quad.x0);
    }
  };
  const std::size_t texts = kTexts.size(), values = kValues.size();
  std::vector<PairRow> rows = {
      {"TextToNumber", "strtold", OverTexts(read), OverTexts(ReadStrtold), texts, Goal::kFaster, 2},
      {"TextToNumber", "from_chars (double)", OverTexts(read), OverTexts(ReadFromChars), texts, Goal::kFaster, 1},
      {"NumberToText", "snprintf %.15g", OverValues(write),
       OverValues([](double v) { return WriteSnprintf("%.15g", v); }), values, Goal::kFaster, 2},
      {"NumberToText", "to_chars (general, 15)", OverValues(write), OverValues(WriteToChars), values, Goal::kFaster, 1},
      {"FormatText %.2g", "snprintf %.2g", OverValues(format2),
       OverValues([](double v) { return WriteSnprintf("%.2g", v); }), values, Goal::kFaster, 2},
  };
#if defined(QUADRATIC_BENCH_SOFT)
  const auto softSolve = [] {
    for (const Triple& t : kTriples) benchmark::DoNotOptimize(soft_entry::Solve(t.a, t.b, t.c));
  };
  // In these rows the forced software build takes the "ours" place and this build is the peer. A
  // target of 2 with kWithin lets the software type take up to twice the time: 180 ns against 100
  // gives 1.8 and passes.
  rows.push_back({"soft TextToNumber", "x87 TextToNumber",
                  OverTexts([](const std::string& t) { return soft_entry::Read(t); }), OverTexts(read), texts,
                  Goal::kWithin, 2});
  rows.push_back({"soft NumberToText", "x87 NumberToText", OverValues([](double v) { return soft_entry::Write(v); }),
                  OverValues(write), values, Goal::kWithin, 2});
  rows.push_back({"soft FormatText %.2g", "x87 FormatText %.2g",
                  OverValues([](double v) { return soft_entry::Format2g(v); }), OverValues(format2), values,
                  Goal::kWithin, 2});
  rows.push_back({"soft SolveQuadratic", "x87 SolveQuadratic", softSolve, solve, kTriples.size(), Goal::kWithin, 2});
#endif
  // The core's exact digits, which stand in for std::to_chars where the C++
  // library has none for doubles (WebAssembly), against it: on the values
  // outside the reports' integer path (below 1e-5, from 1e18), and on SVG
  // coordinates (three decimals at most). Reported only: native builds keep
  // std::to_chars.
  static const std::vector<double> kFarValues = {1e-7,    2.384185791015625e-7,   3.3e-12, 1.23e20,
                                                 6.02e23, 1.7976931348623157e308, 1e-300,  4.9e-324};
  static const std::vector<double> kSvgValues = {0,      807, 692, 403.5, 346,     2.5,     1.5,    12.346, 538.002,
                                                 33.625, 0.5, 3,   5,     128.271, 691.654, 20.175, 66.2,   1e5};
  // The Side keeps a reference to the inputs, not a copy. That works because both lists passed in
  // are static; a local or temporary list has to outlive every run of its row.
  const auto over = [](const std::vector<double>& inputs, auto append) -> Side {
    return [&inputs, append] {
      for (const double value : inputs) {
        std::string text;
        append(text, value);
        benchmark::DoNotOptimize(text.data());
      }
    };
  };
  // Appends the digits alone, without point or exponent, so this row compares digit generation
  // more than layout.
  const auto rounded = [](std::string& text, double v) {
    const quadratic::TDecimalDigits d = quadratic::RoundedDigits(v, 18);
    text.append(d.digits.data(), static_cast<std::size_t>(d.count));
  };
  // Precision 17 counts the digits after the point, so this yields 18 significant digits, as many
  // as RoundedDigits is asked for.
  const auto scientific = [](std::string& text, double v) {
    char buffer[40];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 17).ptr);
  };
  const auto shortest = [](std::string& text, double v) {
    char buffer[40];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
  };
  rows.push_back({"RoundedDigits 18, far values", "to_chars (scientific, 17)", over(kFarValues, rounded),
                  over(kFarValues, scientific), kFarValues.size(), Goal::kWithin, 0});
  rows.push_back({"AppendShortest, far values", "to_chars (shortest)", over(kFarValues, quadratic::AppendShortest),
                  over(kFarValues, shortest), kFarValues.size(), Goal::kWithin, 0});
  rows.push_back({"AppendShortest, SVG coordinates", "to_chars (shortest)", over(kSvgValues, quadratic::AppendShortest),
                  over(kSvgValues, shortest), kSvgValues.size(), Goal::kWithin, 0});
  // The guard's cost: the same calls with a foreign x87 word (53 bits), so
  // each entry sets the word and gives it back, against the default word.
  const auto underWord = [](std::uint16_t word, Side side) {
    return [word, side] {
#if (defined(__i386__) || defined(__x86_64__)) && !defined(QUADRATIC_SOFT_EXTENDED)
      // The word is switched once a pass, around all the items, and the caller's own word comes
      // back afterwards so that later rows are not timed under a foreign one.
      std::uint16_t saved;
      __asm__ volatile("fnstcw %0" : "=m"(saved));
      __asm__ volatile("fldcw %0" ::"m"(word));
      side();
      __asm__ volatile("fldcw %0" ::"m"(saved));
#else
      // Without an x87 word to set, both sides of such a row run the same code, and the ratio
      // should come out near 1.
      static_cast<void>(word);
      side();
#endif
    };
  };
  // The two words differ only in the precision control bits: 0x0200 selects 53-bit results and
  // 0x0300 the full 64 bits.
  constexpr std::uint16_t kPrecision53 = 0x027F, kDefault = 0x037F;
  rows.push_back({"TextToNumber, caller at 53 bits", "TextToNumber, default word",
                  underWord(kPrecision53, OverTexts(read)), underWord(kDefault, OverTexts(read)), texts, Goal::kWithin,
                  0});
  rows.push_back({"SolveQuadratic, caller at 53 bits", "SolveQuadratic, default word", underWord(kPrecision53, solve),
                  underWord(kDefault, solve), kTriples.size(), Goal::kWithin, 0});
  // The guard is made and destroyed with nothing in between, so the pass counts as one item and
  // the switch of the word in underWord weighs on both sides in full.
  rows.push_back({"ExtendedGuard, caller at 53 bits", "ExtendedGuard, default word",
                  underWord(kPrecision53, [] { const quadratic::ExtendedGuard guard; }),
                  underWord(kDefault, [] { const quadratic::ExtendedGuard guard; }), 1, Goal::kWithin, 0});
  for (const PairRow& row : rows) RunPair(row);
}

struct Coefficients {
  const char* name;
  const char *a, *b, *c;
};
// One case for each sign of b*b - 4ac: 36 - 20 = 16, 4 - 4 = 0 and 4 - 20 = -16.
constexpr Coefficients kCases[] = {
    {"D>0", "-1", "6", "-5"},
    {"D=0", "1", "2", "1"},
    {"D<0", "1", "2", "5"},
};

void SolveAndReport(benchmark::State& state, Coefficients k) {
  for (auto _ : state) {
    quadratic::TQuadratic quad{};
    const auto outcome = quadratic::SolveQuadratic(quad, k.a, k.b, k.c);
    auto lines = quadratic::SolutionReport(quad, outcome, k.a, k.b, k.c);
    benchmark::DoNotOptimize(lines.data());
  }
}

// Solves once before the loop, so that only the report is timed; SolveAndReport times both steps.
void Properties(benchmark::State& state, Coefficients k) {
  quadratic::TQuadratic quad{};
  quadratic::SolveQuadratic(quad, k.a, k.b, k.c);
  for (auto _ : state) {
    auto lines = quadratic::PropertiesReport(quad, k.a, k.b, k.c);
    benchmark::DoNotOptimize(lines.data());
  }
}

// Long texts: leading blanks, a long run of fraction zeros (both valid), and
// a rejected one, whose message repeats the whole text. Time must grow
// linearly.
enum class LongText { kBlanks, kZeros, kRejected };

// Each kind comes out exactly size characters long: for 8, seven blanks and a 7, "0." with five
// zeros and a 1, or seven ones and an x. The size must be at least 3, or size - 3 wraps around.
std::string MakeLongText(LongText kind, std::size_t size) {
  switch (kind) {
    case LongText::kBlanks:
      return std::string(size - 1, ' ') + "7";
    case LongText::kZeros:
      return "0." + std::string(size - 3, '0') + "1";
    case LongText::kRejected:
      return std::string(size - 1, '1') + "x";
  }
  return {};
}

void ReadingLong(benchmark::State& state, LongText kind) {
  const std::string text = MakeLongText(kind, static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    // The rejected text throws in every iteration, so its time includes building the message, the
    // throw and the catch.
    try {
      benchmark::DoNotOptimize(TextToNumber(text));
    } catch (const quadratic::EConvertError& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
  state.SetBytesProcessed(
      static_cast<std::int64_t>(state.iterations() * static_cast<benchmark::IterationCount>(text.size())));
  // Hands the text length to the linear fit that main asks for with Complexity.
  state.SetComplexityN(state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
  for (const Coefficients& k : kCases) {
    benchmark::RegisterBenchmark((std::string("report/solve+solution/") + k.name).c_str(), SolveAndReport, k);
    benchmark::RegisterBenchmark((std::string("report/properties/") + k.name).c_str(), Properties, k);
  }

  const struct {
    const char* name;
    LongText kind;
  } longTexts[] = {{"blanks", LongText::kBlanks}, {"zeros", LongText::kZeros}, {"rejected", LongText::kRejected}};
  for (const auto& t : longTexts) {
    // Powers of 8 between the two ends, plus the ends themselves: 2048, 4096, 32768, 262144 and
    // 1048576 characters.
    benchmark::RegisterBenchmark((std::string("read/long/") + t.name).c_str(), ReadingLong, t.kind)
        ->RangeMultiplier(8)
        ->Range(1 << 11, 1 << 20)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMicrosecond);
  }

  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the flags it knows; anything left over ends the run before a single
  // timing.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Runs after the library's own benchmarks whatever filter was given, since the pairs are not
  // registered with it.
  RunPairs();
  if (missed > 0) std::printf("%d target(s) MISSED\n", missed);
  // A missed target is only printed; the exit status stays 0.
  return 0;
}
