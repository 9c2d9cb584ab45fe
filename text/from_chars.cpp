#include "text/from_chars.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace kmscale {

#if defined(__cpp_lib_to_chars)

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}

#else

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  const std::string text(first, last);
  const char* digits = text.c_str() + (text.starts_with('-') ? 1 : 0);
  // strtod takes what from_chars refuses: leading blanks, a "+", a hexadecimal number (of which
  // from_chars reads only the "0").
  if (*digits == '\0' || *digits == '+' || *digits == ' ' || (*digits >= '\t' && *digits <= '\r')) {
    return {first, std::errc::invalid_argument};
  }
  if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    value = text.starts_with('-') ? -0.0 : 0.0;
    return {first + (digits - text.c_str()) + 1, std::errc()};
  }
  errno = 0;
  char* stop = nullptr;
  const double read = std::strtod(text.c_str(), &stop);
  if (stop == text.c_str()) return {first, std::errc::invalid_argument};
  const char* end = first + (stop - text.c_str());
  // strtod says ERANGE for a denormal result too, which from_chars takes as a value.
  if (errno == ERANGE && (read == 0 || read > kLargest || read < -kLargest)) {
    return {end, std::errc::result_out_of_range};
  }
  value = read;
  return {end, std::errc()};
}

#endif

}  // namespace kmscale
