// Whether two outputs of one command would go to the same file, however each path spells it, so
// that the command can refuse them before it writes anything (writing both would leave only the
// last).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kmscale {

// True when `first` and `second` name one file: a file that exists under both (the same device
// and file number, symbolic links followed), or, where none exists yet, the same name in the same
// folder. "-" names the standard output, as does any path that leads to the file it writes to
// (/dev/stdout). Paths whose folder cannot be found are compared as texts, "." and ".." taken out.
// The null device (/dev/null, NUL), which keeps nothing, is no output file: however often it is
// named, nothing written to it is lost to another output.
bool SameOutputFile(const std::string& first, const std::string& second);

inline constexpr std::size_t kNoEarlierPath = static_cast<std::size_t>(-1);

// The paths that the file system itself takes for one file, where names are compared by rules of
// its own (a folder that ignores case or normalization, whose upcase table no program knows): for
// each path, the index of the first earlier path in the same folder that opens the same file, or
// kNoEarlierPath. Asked of the folder, not reasoned from names or file numbers (a file system may
// give each spelling of a name a number of its own):
// - a name that nothing has yet is made, empty, one after another, so that a later name that the
//   folder finds made already is the same as the one it was made for; every name made is removed
//   again before the call returns (the interruptions wait meanwhile);
// - two names of files that are there are one file when they have one device and number, or when
//   the folder finds one of them under no entry of that spelling and it shows the other's size,
//   times and permissions.
// "-", the null device and paths whose folder cannot be opened are compared with nothing
// (kNoEarlierPath), as are names where the folder allows no new file.
std::vector<std::size_t> PathsOfOneFile(const std::vector<std::string>& paths);

class OutputFolder;

// A path, or a path taken from a folder that the command holds open (output_folder.h).
struct PathIn {
  const OutputFolder* folder = nullptr;  // nullptr: the path is taken from the working folder
  std::string path;
};

// The same for paths of which some are taken from held folders ("-" is the standard output only
// where it is taken from the working folder).
std::vector<std::size_t> PathsOfOneFile(const std::vector<PathIn>& paths);

// Whether the file at `path` and the file `name` of the held folder are one, as SameOutputFile
// above tells.
bool SameOutputFile(const std::string& path, const OutputFolder& folder, const std::string& name);

}  // namespace kmscale
