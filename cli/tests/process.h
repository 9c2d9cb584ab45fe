// Runs a program as a child process and collects what it prints.
#pragma once

#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

namespace kmscale::test_process {

struct ProcessOptions {
  std::string workingFolder;             // empty: the test's own
  std::optional<rlim_t> fileSizeLimit;   // RLIMIT_FSIZE, with SIGXFSZ ignored
  std::vector<std::string> environment;  // "NAME=value" pairs added to the test's environment
  std::string appendOutputTo;            // a file standard output appends to (">>"), not the pipe
};

struct ProcessResult {
  int status = -1;  // the exit status; 128 + the signal number when a signal ended it
  std::string out;
  std::string err;
};

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {});

}  // namespace kmscale::test_process
