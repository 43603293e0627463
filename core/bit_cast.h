// std::bit_cast where the C++ library has it, the compiler's builtin where
// it does not (libc++ 13, as in emscripten 3.1.6): the one place that knows.
#pragma once

#include <bit>
#include <type_traits>

namespace quadratic {

template <typename To, typename From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace quadratic
