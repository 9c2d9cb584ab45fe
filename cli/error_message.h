// An error's message as the error box shows it.
#pragma once

#include <string>

namespace kmscale::cli {

// The message with a full stop added when it is not empty and its last character's code is above
// that of "." (0x2E): after a letter, a digit or a quote, not after ")" or ".".
std::string WithFullStop(const std::string& message);

}  // namespace kmscale::cli
