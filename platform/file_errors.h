// The errors of reading and writing files.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "arithmetic/errors.h"

namespace kmscale {

// What the system's error of the call that just failed adds to a message, where the user can act
// on it: "too many open files" where the program's limit of open files (RLIMIT_NOFILE) or the
// system's was reached; empty otherwise. Read at once, before another call can change it.
std::string FailureCause();

// The cause said after a message, ": CAUSE", or nothing.
inline std::string WithCause(const std::string& cause) {
  return cause.empty() ? std::string() : ": " + cause;
}

// The report file could not be created at the chosen path.
class EFCreateError : public Exception {
 public:
  explicit EFCreateError(const std::string& path, const std::string& cause = {})
      : Exception("Cannot create file " + path + WithCause(cause)) {}
};

// A file to read (a table of sheets) could not be opened or read at the path given.
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& path, const std::string& cause = {})
      : Exception("Cannot open file " + path + WithCause(cause)) {}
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
  // The same, naming the file, where one command writes many.
  explicit EWriteError(const std::string& path) : Exception("Stream write error in file " + path) {}

 protected:
  struct Said {};
  EWriteError(Said, const std::string& message) : Exception(message) {}
};

// A spool's temporary file (platform/spool.h) could not be made, take its bytes or give them back;
// `cause` as FailureCause gave it.
class ESpoolError : public EWriteError {
 public:
  explicit ESpoolError(const std::string& cause = {})
      : EWriteError(Said{}, "Stream write error" + WithCause(cause)),
        cause_(std::make_shared<const std::string>(cause)) {}
  // The same, naming the temporary folder and the file whose bytes the spool held.
  ESpoolError(const std::string& folder, const std::string& path, const std::string& cause)
      : EWriteError(Said{}, "Stream write error in the temporary folder " + folder +
                                ", putting by the text of " + path + WithCause(cause)),
        cause_(std::make_shared<const std::string>(cause)) {}

  const std::string& cause() const { return *cause_; }

 private:
  std::shared_ptr<const std::string> cause_;
};

// The file was saved, but the folder's record of its new name could not be made sure to reach the
// disk: it holds the new content, which a crash may still undo.
class EUnsyncedError : public Exception {
 public:
  explicit EUnsyncedError(const std::string& path, const std::string& cause = {})
      : Exception("The file " + path + " holds the new text, but its folder could not be synced" +
                  (cause.empty() ? "" : " (" + cause + ")") + ": a crash may undo the save") {}
};

}  // namespace kmscale
