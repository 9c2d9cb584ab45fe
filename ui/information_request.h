// The desktop program's answer to --help and --version: printed on standard output before any
// window is made, as the desktop programs of a Linux system answer them. Any other argument starts
// the window, which ignores it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kmscale {

// The text to print for the arguments after the program's name, or nothing when the window is
// to start: the help when one of them is --help or -h, else the version ("kmscale 2.0") when one
// is --version; an argument after "--" is none of them.
std::optional<std::string> InformationRequested(const std::vector<std::string>& arguments);

}  // namespace kmscale
