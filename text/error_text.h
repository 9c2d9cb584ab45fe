// An error's message as the error box (and the command-line tool) shows it.
#pragma once

#include <string>

namespace kmscale {

// The message (UTF-8) with a full stop added when its last character comes after the full stop in
// the 8-bit code page: after a letter of either alphabet, a digit, "/", ":" or "?", but not after
// ".", "!", ")", ",", "-", a quote mark or a space. An empty message stays empty.
std::string ErrorDisplayText(std::string message);

}  // namespace kmscale
