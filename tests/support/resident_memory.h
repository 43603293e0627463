// The process's resident memory, for the memory checks of the window tests,
// the stress tests and the benchmarks.
#pragma once

#include <fstream>
#include <string>

namespace testsupport {

// VmRSS from /proc/self/status in KiB; -1 when it cannot be read.
inline long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace testsupport
