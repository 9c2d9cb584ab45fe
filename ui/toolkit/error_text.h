// The text of the error box for an error's message.
#pragma once

#include <string>

namespace kmscale::toolkit {

// The message (UTF-8) with a full stop added when its last character comes after the full stop in
// the 8-bit code page: after a letter of either alphabet, a digit, "/", ":" or "?", but not after
// ".", "!", ")", ",", "-", a quote mark or a space. An empty message stays empty.
std::string ErrorBoxText(std::string message);

}  // namespace kmscale::toolkit
