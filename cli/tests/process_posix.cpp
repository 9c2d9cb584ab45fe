#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "process.h"

namespace kmscale::test_process {

const bool kFileSizeLimits = true;
const char* const kNullDevice = "/dev/null";
const std::vector<std::string> kStandardOutputPaths = {"/dev/stdout", "/dev/fd/1",
                                                       "/proc/self/fd/1"};

namespace {

[[noreturn]] void RunChild(const std::string& program, const std::vector<std::string>& arguments,
                           const ProcessOptions& options, int out, int err) {
  if (!options.appendOutputTo.empty()) {
    out = ::open(options.appendOutputTo.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (out < 0) ::_exit(126);
  }
  ::dup2(out, STDOUT_FILENO);
  ::dup2(err, STDERR_FILENO);
  if (options.nonBlockingOutput) {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0 || ::fcntl(STDOUT_FILENO, F_SETFL, flags | O_NONBLOCK) != 0) ::_exit(126);
  }
  if (!options.workingFolder.empty() && ::chdir(options.workingFolder.c_str()) != 0) ::_exit(126);
  if (options.fileSizeLimit) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlim_t size = *options.fileSizeLimit;
    const rlimit limit{size, size};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  for (const std::string& variable : options.environment) {
    const std::size_t equals = variable.find('=');
    ::setenv(variable.substr(0, equals).c_str(), variable.substr(equals + 1).c_str(), 1);
  }
  std::vector<char*> argv;
#ifdef KMSCALE_PROCESS_EMULATOR
  // The cross build's programs run under the emulator, which takes the program as its argument.
  const std::string emulator = KMSCALE_PROCESS_EMULATOR;
  argv.push_back(const_cast<char*>(emulator.c_str()));
#endif
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options) {
  int out[2];
  int err[2];
  if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::strerror(errno));
  }
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error(std::strerror(errno));
  if (child == 0) RunChild(program, arguments, options, out[1], err[1]);
  ::close(out[1]);
  ::close(err[1]);

  // Both pipes read together, so that a child filling one of them never waits on the other.
  ProcessResult result;
  pollfd pipes[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (::poll(pipes, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(std::strerror(errno));
    }
    for (int i = 0; i < 2; ++i) {
      if (pipes[i].fd < 0 || pipes[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t got = ::read(pipes[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        ::close(pipes[i].fd);
        pipes[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace kmscale::test_process
