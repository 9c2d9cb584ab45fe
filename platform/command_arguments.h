// The program's command-line arguments, as the user typed them, in UTF-8.
#pragma once

#include <string>
#include <vector>

namespace kmscale {

// The arguments after the program's name. On Linux main's own, which are already the user's bytes;
// on Windows split again from the wide-character command line by the C runtime's rules, since
// main's are in the ANSI code page, where a character it lacks (Cyrillic in most of them) turns
// into "?".
std::vector<std::string> CommandArguments(int argc, const char* const* argv);

}  // namespace kmscale
