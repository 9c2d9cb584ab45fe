// Reading a double as std::from_chars reads it (the general format, no leading blank or "+", no
// "0x"), for standard libraries without std::from_chars for floating point (libc++ 13,
// emscripten's): there it is made of strtod, in the C locale that no program of kmscale leaves,
// with from_chars's results.
#pragma once

#include <charconv>

namespace kmscale {

// As std::from_chars(first, last, value): `ptr` past the number read, or `first` and
// std::errc::invalid_argument when there is none; std::errc::result_out_of_range when the number
// is beyond a double's range either way (1e309, 1e-400: a result of infinity or of zero from a
// number that is not zero), `value` then unchanged. A denormal result (1e-320) is a value.
std::from_chars_result FromChars(const char* first, const char* last, double& value);

}  // namespace kmscale
