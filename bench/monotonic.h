// One clock shared by startup_bench and the processes it starts, and the
// CPU time a process has used.
#pragma once

#include <ctime>

namespace bench {

inline long long MonotonicNs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// CPU time of the whole process so far, every thread's.
inline long long ProcessCpuNs() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

}  // namespace bench
