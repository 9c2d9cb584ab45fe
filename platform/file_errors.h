// The errors of reading and writing files.
#pragma once

#include <cstddef>
#include <string>

#include "arithmetic/errors.h"

namespace kmscale {

// The report file could not be created at the chosen path.
class EFCreateError : public Exception {
 public:
  explicit EFCreateError(const std::string& path) : Exception("Cannot create file " + path) {}
};

// A file to read (a table of sheets) could not be opened or read at the path given.
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& path) : Exception("Cannot open file " + path) {}
};

// A file to read (a table of sheets) is larger than the program reads: it may be no table at all
// (a device that never ends), and reading it would fill the memory.
class EFTooLargeError : public Exception {
 public:
  EFTooLargeError(const std::string& path, std::size_t most)
      : Exception("File " + path + " is larger than " + std::to_string(most) + " bytes") {}
};

// Writing the report file failed.
class EWriteError : public Exception {
 public:
  EWriteError() : Exception("Stream write error") {}
};

// The file was saved, but the folder's record of its new name could not be made sure to reach the
// disk: it holds the new content, which a crash may still undo.
class EUnsyncedError : public Exception {
 public:
  explicit EUnsyncedError(const std::string& path)
      : Exception("The file " + path +
                  " holds the new text, but its folder could not be synced: a crash may undo "
                  "the save") {}
};

}  // namespace kmscale
