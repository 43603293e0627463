// Our number conversions against the C library's on the same inputs, the
// solver with its reports, and reading time against text length.
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "number_text.h"
#include "quadratic.h"
#include "ratio_summary.h"
#include "reports.h"

namespace {

using quadratic::FormatText;
using quadratic::NumberToText;
using quadratic::TextToNumber;

const std::vector<std::string>& TypicalTexts() {
  static const std::vector<std::string> texts = {"-1", "6", "-5", "0.162277660168379", "1e-5", "123456.789", "  2.5  "};
  return texts;
}

// Up to 19 digits, a sign now and then, the mark anywhere, a small exponent
// on a quarter of them: texts that every reader here accepts.
const std::vector<std::string>& RandomTexts() {
  static const std::vector<std::string> texts = [] {
    std::mt19937_64 random(20240601);
    std::vector<std::string> out;
    out.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
      std::string text;
      if (random() % 4 == 0) text += '-';
      const int digits = 1 + static_cast<int>(random() % 19);
      const int mark = static_cast<int>(random() % static_cast<unsigned>(digits + 2));  // digits + 1: no mark
      for (int d = 0; d < digits; ++d) {
        if (d == mark) text += '.';
        text += static_cast<char>('0' + random() % 10);
      }
      if (mark == digits) text += '.';
      if (random() % 4 == 0) {
        text += 'e';
        if (random() % 2) text += '-';
        text += std::to_string(random() % 30);
      }
      out.push_back(std::move(text));
    }
    return out;
  }();
  return texts;
}

// Random bit patterns, the finite ones: every binade equally likely.
const std::vector<double>& RandomDoubles() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(20240602);
    std::vector<double> out;
    out.reserve(10000);
    while (out.size() < 10000) {
      const double value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
      if (std::isfinite(value)) out.push_back(value);
    }
    return out;
  }();
  return values;
}

double ReadOurs(const std::string& text) { return TextToNumber(text); }

double ReadStrtold(const std::string& text) { return static_cast<double>(std::strtold(text.c_str(), nullptr)); }

// from_chars takes no blanks, so it gets the trimmed text.
double ReadFromChars(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && *first == ' ') ++first;
  while (last > first && last[-1] == ' ') --last;
  double value = 0;
  std::from_chars(first, last, value);
  return value;
}

template <double (*Read)(const std::string&)>
void Reading(benchmark::State& state, const std::vector<std::string>* texts) {
  for (auto _ : state) {
    for (const std::string& text : *texts) benchmark::DoNotOptimize(Read(text));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts->size()));
}

template <typename Write>
void Writing(benchmark::State& state, Write write) {
  const std::vector<double>& values = RandomDoubles();
  for (auto _ : state) {
    for (double value : values) write(value);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void WriteOurs(benchmark::State& state) {
  Writing(state, [](double v) {
    std::string text = NumberToText(v);
    benchmark::DoNotOptimize(text.data());
  });
}

void FormatOurs(benchmark::State& state) {
  Writing(state, [](double v) {
    std::string text = FormatText("%.2g", {v});
    benchmark::DoNotOptimize(text.data());
  });
}

// The peers write into a std::string too, as a caller of ours would get.
template <const char* kPattern>
void WriteSnprintf(benchmark::State& state) {
  Writing(state, [](double v) {
    // "%.15g" of any double: sign, 15 digits, point, "e-308", the null.
    constexpr std::size_t kTextBuffer = 32;
    char buffer[kTextBuffer];
    const int n = std::snprintf(buffer, sizeof buffer, kPattern, v);
    std::string text(buffer, static_cast<std::size_t>(n));
    benchmark::DoNotOptimize(text.data());
  });
}
constexpr char kGeneral15[] = "%.15g";
constexpr char kGeneral2[] = "%.2g";

struct Coefficients {
  const char* name;
  const char *a, *b, *c;
};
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
    try {
      benchmark::DoNotOptimize(TextToNumber(text));
    } catch (const quadratic::EConvertError& e) {
      benchmark::DoNotOptimize(e.what());
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetComplexityN(state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
  const auto* typical = &TypicalTexts();
  const auto* random = &RandomTexts();
  benchmark::RegisterBenchmark("read/typical/TextToNumber", Reading<ReadOurs>, typical);
  benchmark::RegisterBenchmark("read/typical/strtold", Reading<ReadStrtold>, typical);
  benchmark::RegisterBenchmark("read/typical/from_chars", Reading<ReadFromChars>, typical);
  benchmark::RegisterBenchmark("read/random/TextToNumber", Reading<ReadOurs>, random);
  benchmark::RegisterBenchmark("read/random/strtold", Reading<ReadStrtold>, random);
  benchmark::RegisterBenchmark("read/random/from_chars", Reading<ReadFromChars>, random);

  benchmark::RegisterBenchmark("write/random/NumberToText", WriteOurs);
  benchmark::RegisterBenchmark("write/random/snprintf%.15g", WriteSnprintf<kGeneral15>);
  benchmark::RegisterBenchmark("write/random/FormatText%.2g", FormatOurs);
  benchmark::RegisterBenchmark("write/random/snprintf%.2g", WriteSnprintf<kGeneral2>);

  for (const Coefficients& k : kCases) {
    benchmark::RegisterBenchmark((std::string("report/solve+solution/") + k.name).c_str(), SolveAndReport, k);
    benchmark::RegisterBenchmark((std::string("report/properties/") + k.name).c_str(), Properties, k);
  }

  const struct {
    const char* name;
    LongText kind;
  } longTexts[] = {{"blanks", LongText::kBlanks}, {"zeros", LongText::kZeros}, {"rejected", LongText::kRejected}};
  for (const auto& t : longTexts) {
    benchmark::RegisterBenchmark((std::string("read/long/") + t.name).c_str(), ReadingLong, t.kind)
        ->RangeMultiplier(8)
        ->Range(1 << 11, 1 << 20)
        ->Complexity(benchmark::oN)
        ->Unit(benchmark::kMicrosecond);
  }

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  using bench::Goal;
  bench::RatioSummary summary({
      {"read/typical/TextToNumber", "read/typical/strtold", Goal::kFaster, 2},
      {"read/typical/TextToNumber", "read/typical/from_chars", Goal::kFaster, 0},
      {"read/random/TextToNumber", "read/random/strtold", Goal::kFaster, 2},
      {"read/random/TextToNumber", "read/random/from_chars", Goal::kFaster, 0},
      {"write/random/NumberToText", "write/random/snprintf%.15g", Goal::kFaster, 2},
      {"write/random/FormatText%.2g", "write/random/snprintf%.2g", Goal::kFaster, 2},
  });
  benchmark::RunSpecifiedBenchmarks(&summary);
  benchmark::Shutdown();
  return 0;
}
