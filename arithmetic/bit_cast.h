// The bits of a value read as another type of the same size: std::bit_cast where the standard
// library has it, the compiler's built-in that std::bit_cast is made of where it does not (libc++
// 13, emscripten's, has neither the function nor its feature macro).
#pragma once

#include <bit>
#include <type_traits>

namespace kmscale {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace kmscale
