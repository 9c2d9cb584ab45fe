// Taking a file's name away, as a command does with a file of its own that would tell something
// false if it stayed (the summary of an earlier run that this one could not replace).
#pragma once

#include <string>

namespace kmscale {

enum class Removal {
  kNothing,  // nothing had the name, or something that is no file (a folder, a device)
  kRemoved,
  kFailed,  // the name stays (no right to remove it, a file system that refuses)
};

class OutputFolder;

// Removes the name `name` of a folder that the command holds open (output_folder.h): a file, or a
// symbolic link itself rather than what it leads to.
Removal RemoveFile(const OutputFolder& folder, const std::string& name);

}  // namespace kmscale
