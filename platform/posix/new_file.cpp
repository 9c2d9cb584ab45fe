#include "platform/posix/new_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/posix/ending_signals.h"

namespace kmscale::posix {

namespace {

// The one hidden name a signal handler removes. A file takes a hidden name from the start only
// while it holds namedFiles, so one is enough however many threads save at once.
struct PendingRemoval {
  volatile sig_atomic_t armed = 0;
  int folder = -1;
  char name[NAME_MAX + 1] = {};
  struct sigaction previous[NSIG] = {};
  volatile sig_atomic_t installed[NSIG] = {};
};
PendingRemoval pending;
std::mutex namedFiles;

extern "C" void RemoveHiddenFileAndEnd(int signal) {
  const int savedErrno = errno;
  if (pending.armed) {
    ::unlinkat(pending.folder, pending.name, 0);
    pending.armed = 0;
  }
  // The program's own action for the signal comes back and sees the signal again once this handler
  // returns: the default one ends the program as the signal would have.
  if (signal > 0 && signal < NSIG && pending.installed[signal]) {
    ::sigaction(signal, &pending.previous[signal], nullptr);
    pending.installed[signal] = 0;
  }
  ::raise(signal);
  errno = savedErrno;
}

void InstallHandlers() {
  const EndingSignals& signals = TheEndingSignals();
  struct sigaction ours = {};
  ours.sa_handler = RemoveHiddenFileAndEnd;
  ours.sa_flags = SA_RESTART;
  sigemptyset(&ours.sa_mask);
  for (int i = 0; i < signals.count; ++i) sigaddset(&ours.sa_mask, signals.numbers[i]);
  for (int i = 0; i < signals.count; ++i) {
    const int signal = signals.numbers[i];
    struct sigaction current;
    if (::sigaction(signal, nullptr, &current) != 0) continue;
    // A signal the program ignores (nohup's SIGHUP) does not end it, so it leaves nothing behind.
    if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
    if (::sigaction(signal, &ours, &pending.previous[signal]) == 0) pending.installed[signal] = 1;
  }
}

void RemoveHandlers() {
  const EndingSignals& signals = TheEndingSignals();
  for (int i = 0; i < signals.count; ++i) {
    const int signal = signals.numbers[i];
    if (!pending.installed[signal]) continue;
    ::sigaction(signal, &pending.previous[signal], nullptr);
    pending.installed[signal] = 0;
  }
}

// The signals that can wait held back in this thread while it lives: one that arrives meanwhile is
// delivered when it ends, so the steps in between are never cut short by them.
class InterruptionsHeld {
 public:
  InterruptionsHeld() { ::pthread_sigmask(SIG_BLOCK, &TheEndingSignals().held, &before_); }
  ~InterruptionsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  InterruptionsHeld(const InterruptionsHeld&) = delete;
  InterruptionsHeld& operator=(const InterruptionsHeld&) = delete;

 private:
  sigset_t before_;
};

// A hidden name beside the target, short enough for a folder entry: "." + the target's name (cut
// to fit) + "." + six random letters or digits.
std::string HiddenName(const std::string& target) {
  static constexpr char kSymbols[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned> counter{0};
  unsigned char random[6];
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long seed = static_cast<unsigned long long>(now.tv_nsec) ^
                              (static_cast<unsigned long long>(::getpid()) << 32) ^ ++counter;
    for (unsigned char& byte : random) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      byte = static_cast<unsigned char>(seed >> 56);
    }
  }
  std::string name(1, '.');
  name.append(target, 0, NAME_MAX - 8);
  name += '.';
  for (const unsigned char byte : random) name += kSymbols[byte % (sizeof kSymbols - 1)];
  return name;
}

std::string ProcPath(int file) {
  return "/proc/self/fd/" + std::to_string(file);
}

// Whether an unnamed file can be named later: through /proc, which any user may, or with
// AT_EMPTY_PATH, which needs the superuser's CAP_DAC_READ_SEARCH.
bool CanBeNamed(int file) {
  struct stat viaProc;
  struct stat direct;
  if (::stat(ProcPath(file).c_str(), &viaProc) == 0 && ::fstat(file, &direct) == 0 &&
      viaProc.st_dev == direct.st_dev && viaProc.st_ino == direct.st_ino) {
    return true;
  }
  return ::geteuid() == 0;
}

// Names the unnamed file `name` in `folder`; false with errno EEXIST where that name is taken.
bool Link(int file, int folder, const std::string& name) {
  if (::linkat(AT_FDCWD, ProcPath(file).c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno == EEXIST) return false;
  return ::linkat(file, "", folder, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Tries for a free hidden name this many times before giving up.
constexpr int kNameAttempts = 100;

}  // namespace

NewFile::NewFile(int folder, std::string target, mode_t mode, Naming naming)
    : folder_(folder), target_(std::move(target)) {
  if (naming != Naming::kNamedFromTheStart) {
    file_ = Descriptor(::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (file_.valid() && CanBeNamed(file_.get())) return;
    // A file system without O_TMPFILE says so in several ways (EOPNOTSUPP, EISDIR, EINVAL); a
    // folder that may not be written says the same again below.
    file_ = Descriptor();
    if (naming == Naming::kUnnamedOnly) {
      errno = EOPNOTSUPP;
      return;
    }
  }
  MakeNamed(mode);
}

bool NewFile::MakeNamed(mode_t mode) {
  // Taken before the interruptions are held, so that a save waiting here can still be interrupted.
  std::unique_lock<std::mutex> lock(namedFiles);
  InterruptionsHeld held;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = HiddenName(target_);
    file_ = Descriptor(::openat(folder_, name.c_str(),
                                O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode));
    if (file_.valid()) {
      hiddenName_ = std::move(name);
      pending.folder = folder_;
      std::memcpy(pending.name, hiddenName_.c_str(), hiddenName_.size() + 1);
      pending.armed = 1;
      InstallHandlers();
      namedLock_ = std::move(lock);
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

NewFile::~NewFile() {
  if (hiddenName_.empty()) return;
  const int savedErrno = errno;
  InterruptionsHeld held;
  ::unlinkat(folder_, hiddenName_.c_str(), 0);
  pending.armed = 0;
  RemoveHandlers();
  errno = savedErrno;
}

NewFile::Outcome NewFile::Commit() {
  if (committed_ || !file_.valid()) return Outcome::kNotNamed;
  if (hiddenName_.empty()) return CommitUnnamed();
  InterruptionsHeld held;
  const Outcome outcome = CloseAndRename(hiddenName_);
  if (outcome != Outcome::kNamed) return outcome;  // the destructor removes the hidden name
  pending.armed = 0;
  RemoveHandlers();
  namedLock_.unlock();
  hiddenName_.clear();
  return outcome;
}

NewFile::Outcome NewFile::CloseAndRename(const std::string& from) {
  if (!file_.Close()) return Outcome::kCloseFailed;
  if (::renameat(folder_, from.c_str(), folder_, target_.c_str()) != 0) return Outcome::kNotNamed;
  committed_ = true;
  return Outcome::kNamed;
}

NewFile::Outcome NewFile::CommitUnnamed() {
  // Where nothing has the target's name, the file takes it at once: no hidden name at all. Should
  // the close then fail, the name is taken away again, so that nothing is left that was not there.
  struct stat own;
  if (::fstat(file_.get(), &own) != 0) return Outcome::kNotNamed;
  if (Link(file_.get(), folder_, target_)) {
    committed_ = true;
    if (file_.Close()) return Outcome::kNamed;
    struct stat named;
    if (::fstatat(folder_, target_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == own.st_dev && named.st_ino == own.st_ino) {
      ::unlinkat(folder_, target_.c_str(), 0);
    }
    return Outcome::kCloseFailed;
  }
  if (errno != EEXIST) return Outcome::kNotNamed;
  InterruptionsHeld held;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = HiddenName(target_);
    if (!Link(file_.get(), folder_, name)) {
      if (errno == EEXIST) continue;
      return Outcome::kNotNamed;
    }
    const Outcome outcome = CloseAndRename(name);
    if (outcome != Outcome::kNamed) {
      const int error = errno;
      ::unlinkat(folder_, name.c_str(), 0);
      errno = error;
    }
    return outcome;
  }
  return Outcome::kNotNamed;
}

}  // namespace kmscale::posix
