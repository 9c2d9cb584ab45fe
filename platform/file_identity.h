// Whether two outputs of one command would go to the same file, however each path spells it, so
// that the command can refuse them before it writes anything (writing both would leave only the
// last).
#pragma once

#include <string>

namespace kmscale {

// True when `first` and `second` name one file: a file that exists under both (the same device
// and file number, symbolic links followed), or, where none exists yet, the same name in the same
// folder. "-" names the standard output, as does any path that leads to the file it writes to
// (/dev/stdout). Paths whose folder cannot be found are compared as texts, "." and ".." taken out.
bool SameOutputFile(const std::string& first, const std::string& second);

}  // namespace kmscale
