// Loaded into kmscale-cli with LD_PRELOAD by its tests and by scripts/fault-sweep.sh: it makes the
// program's calls into the C library fail as a hostile system would, as the environment asks.
//
//   KMSCALE_FAULT_ALLOCATIONS_ABOVE=N  every allocation of more than N bytes fails
//   KMSCALE_FAULT_FOLDER_SYNC=1        fsync of a folder and syncfs fail with EIO
//   KMSCALE_FAULT_NO_TMPFILE=1         openat with O_TMPFILE fails with EOPNOTSUPP, as on a file
//                                      system that cannot make a file without a name
//   KMSCALE_FAULT_CALL=N               the Nth call of the file calls below fails ...
//   KMSCALE_FAULT_ERROR=E              ... with errno E (EIO where not given)
//   KMSCALE_FAULT_COUNT_TO=FILE        the number of those calls made is written to FILE at exit
//
// The file calls: openat, open, write, fsync, syncfs, close, linkat, renameat, unlinkat, fchown,
// fchmod, fsetxattr, fgetxattr, flistxattr, fremovexattr, ftruncate, fstat, fstatat, statx, lseek.
// A failing write has written nothing; a failing close has closed the descriptor, as Linux does.
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" void* __libc_malloc(size_t size);

namespace {

long EnvNumber(const char* name, long otherwise) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : otherwise;
}

struct Settings {
  long allocationsAbove = EnvNumber("KMSCALE_FAULT_ALLOCATIONS_ABOVE", -1);
  bool folderSync = EnvNumber("KMSCALE_FAULT_FOLDER_SYNC", 0) != 0;
  bool noTmpfile = EnvNumber("KMSCALE_FAULT_NO_TMPFILE", 0) != 0;
  long failingCall = EnvNumber("KMSCALE_FAULT_CALL", 0);
  int error = static_cast<int>(EnvNumber("KMSCALE_FAULT_ERROR", EIO));
  const char* countTo = std::getenv("KMSCALE_FAULT_COUNT_TO");
};

// Read once the program has started: the environment is there before any constructor runs.
Settings* settings = nullptr;
long calls = 0;

__attribute__((constructor)) void ReadSettings() {
  static Settings read;
  settings = &read;
}

__attribute__((destructor)) void WriteCount() {
  if (settings == nullptr || settings->countTo == nullptr) return;
  if (FILE* out = std::fopen(settings->countTo, "w")) {
    std::fprintf(out, "%ld\n", calls);
    std::fclose(out);
  }
}

// True when this call is the one to fail; errno is then set.
bool Fails() {
  if (settings == nullptr) return false;
  if (++calls != settings->failingCall) return false;
  errno = settings->error;
  return true;
}

bool IsFolder(int fd) {
  struct stat st;
  return ::syscall(SYS_fstat, fd, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

extern "C" {

void* malloc(size_t size) {
  if (settings != nullptr && settings->allocationsAbove >= 0 &&
      size > static_cast<size_t>(settings->allocationsAbove)) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}

int openat(int folder, const char* name, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list rest;
    va_start(rest, flags);
    mode = va_arg(rest, mode_t);
    va_end(rest);
  }
  if (settings != nullptr && settings->noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_openat, folder, name, flags, mode));
}

// open is openat from the working folder, failing and refusing alike.
int open(const char* name, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list rest;
    va_start(rest, flags);
    mode = va_arg(rest, mode_t);
    va_end(rest);
  }
  return openat(AT_FDCWD, name, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t size) {
  if (Fails()) return -1;
  return ::syscall(SYS_write, fd, bytes, size);
}

int fsync(int fd) {
  if (settings != nullptr && settings->folderSync && IsFolder(fd)) {
    errno = EIO;
    return -1;
  }
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

int syncfs(int fd) {
  if (settings != nullptr && settings->folderSync) {
    errno = EIO;
    return -1;
  }
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_syncfs, fd));
}

int close(int fd) {
  const int result = static_cast<int>(::syscall(SYS_close, fd));
  if (Fails()) return -1;
  return result;
}

int linkat(int from, const char* fromName, int to, const char* toName, int flags) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_linkat, from, fromName, to, toName, flags));
}

int renameat(int from, const char* fromName, int to, const char* toName) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_renameat2, from, fromName, to, toName, 0));
}

int unlinkat(int folder, const char* name, int flags) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_unlinkat, folder, name, flags));
}

int fchown(int fd, uid_t owner, gid_t group) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_fchown, fd, owner, group));
}

int fchmod(int fd, mode_t mode) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_fsetxattr, fd, name, value, size, flags));
}

ssize_t fgetxattr(int fd, const char* name, void* value, size_t size) {
  if (Fails()) return -1;
  return ::syscall(SYS_fgetxattr, fd, name, value, size);
}

ssize_t flistxattr(int fd, char* list, size_t size) {
  if (Fails()) return -1;
  return ::syscall(SYS_flistxattr, fd, list, size);
}

int fremovexattr(int fd, const char* name) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_fremovexattr, fd, name));
}

int ftruncate(int fd, off_t length) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

int fstat(int fd, struct stat* st) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_fstat, fd, st));
}

int fstatat(int folder, const char* name, struct stat* st, int flags) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_newfstatat, folder, name, st, flags));
}

int statx(int folder, const char* name, int flags, unsigned int mask, struct statx* st) {
  if (Fails()) return -1;
  return static_cast<int>(::syscall(SYS_statx, folder, name, flags, mask, st));
}

off_t lseek(int fd, off_t offset, int whence) {
  if (Fails()) return -1;
  return ::syscall(SYS_lseek, fd, offset, whence);
}

}  // extern "C"
