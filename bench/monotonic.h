// One clock shared by startup_bench and the processes it starts.
#pragma once

#include <ctime>

namespace bench {

inline long long MonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace bench
