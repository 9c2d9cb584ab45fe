// Runs a program as a child process and collects what it prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kmscale::test_process {

struct ProcessOptions {
  std::string workingFolder;                   // empty: the test's own
  std::optional<std::uint64_t> fileSizeLimit;  // RLIMIT_FSIZE, with SIGXFSZ ignored (POSIX only)
  std::vector<std::string> environment;        // "NAME=value" pairs added to the test's environment
  std::string appendOutputTo;      // a file standard output appends to (">>"), not the pipe
  bool nonBlockingOutput = false;  // the pipe of standard output set O_NONBLOCK (POSIX only)
};

struct ProcessResult {
  int status = -1;  // the exit status; 128 + the signal number when a signal ended it
  std::string out;
  std::string err;
};

// Whether a child's files can be given a size limit here (Windows has no such limit).
extern const bool kFileSizeLimits;
// The name of the device that takes any bytes and keeps none ("/dev/null", "NUL").
extern const char* const kNullDevice;
// Paths that lead to the standard output a program was given (/dev/stdout and the like); Windows
// has none.
extern const std::vector<std::string> kStandardOutputPaths;

// Runs `program` with the arguments, each reaching it as one argument exactly as given (in UTF-8),
// and waits for its end.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {});

}  // namespace kmscale::test_process
