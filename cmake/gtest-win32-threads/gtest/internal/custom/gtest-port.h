// GoogleTest's hook for its port settings, for mingw-w64's win32 thread
// model: its runtime has no std::mutex or std::condition_variable, which
// GoogleTest's Notification (used only to start threads of its own, which
// no test here makes) is made of on Windows. Here it waits on an atomic
// flag instead, and no Windows header comes into every test.
#pragma once

#include <atomic>
#include <thread>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { notified_.store(true); }
  void WaitForNotification() {
    while (!notified_.load()) std::this_thread::yield();
  }

 private:
  std::atomic<bool> notified_{false};
};

}  // namespace internal
}  // namespace testing
