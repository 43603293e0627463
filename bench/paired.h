// Side-by-side timing for the window benches: both sides run in every
// round, the one that goes first alternating, so that neither always meets
// a warm cache or a quiet machine; the figures are medians over the rounds.
#pragma once

#include <time.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  const double upper = values[middle];
  if (values.size() % 2 != 0) return upper;
  return (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)) + upper) / 2;
}

// Medians of each side, and the median of the per-round ratios ours / peer.
struct TPaired {
  double ours = 0, peer = 0, ratio = 0;
  std::size_t rounds = 0;
};

// Each side returns its measurement for one round (a time, say), or a
// negative value when it failed, which ends the run.
template <typename Ours, typename Peer>
TPaired Alternate(int rounds, Ours ours, Peer peer) {
  std::vector<double> mine, theirs, ratios;
  for (int round = 0; round < rounds; ++round) {
    double a = 0, b = 0;
    if (round % 2 == 0) {
      a = ours();
      b = peer();
    } else {
      b = peer();
      a = ours();
    }
    if (a < 0 || b < 0) break;
    mine.push_back(a);
    theirs.push_back(b);
    if (b > 0) ratios.push_back(a / b);
  }
  return {Median(mine), Median(theirs), Median(ratios), mine.size()};
}

// CPU time of the whole process, the driver's rasteriser threads included.
inline double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
