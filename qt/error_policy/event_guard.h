// Qt's own frames are not built to be unwound, so no exception may leave a
// handler while Qt is on the stack. RunParkingError parks an escaping exception;
// the application raises it again once the event's dispatch has returned to
// it and shows it there, in one place.
#pragma once

#include <exception>
#include <utility>

namespace quadratic {

inline std::exception_ptr ParkedException;

// The first exception waits; one event never raises two.
template <class Handler>
void RunParkingError(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    if (!ParkedException) ParkedException = std::current_exception();
  }
}

inline std::exception_ptr TakeParkedException() noexcept { return std::exchange(ParkedException, nullptr); }

}  // namespace quadratic
