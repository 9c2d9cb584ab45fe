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
//   KMSCALE_FAULT_FOLD_NAMES=FOLDER    the folder takes names as FAT and exFAT do, without regard
//                                      to the case of ASCII letters: a name that no entry has is
//                                      that of an entry spelled otherwise, and each spelling of a
//                                      name shows a file number of its own (as FUSE gives them)
//
// The file calls: openat, open, write, fsync, syncfs, close, linkat, renameat, unlinkat, fchown,
// fchmod, fsetxattr, fgetxattr, flistxattr, fremovexattr, ftruncate, fstat, fstatat, statx, lseek.
// A failing write has written nothing; a failing close has closed the descriptor, as Linux does.
#include <dirent.h>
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
#include <string>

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
  const char* foldNames = std::getenv("KMSCALE_FAULT_FOLD_NAMES");
  struct stat folded = {};
  bool folding = false;
};

// Read once the program has started: the environment is there before any constructor runs.
Settings* settings = nullptr;
long calls = 0;

__attribute__((constructor)) void ReadSettings() {
  static Settings read;
  read.folding = read.foldNames != nullptr &&
                 ::syscall(SYS_newfstatat, AT_FDCWD, read.foldNames, &read.folded, 0) == 0;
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

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool SameWithoutCase(const char* a, const char* b) {
  for (; *a != '\0' && Folded(*a) == Folded(*b); ++a, ++b) {
  }
  return *a == '\0' && *b == '\0';
}

// The name an entry of the folding folder has where `name` (in folder `at`) is another spelling
// of it, as the folder would find it; empty where the name is not in that folder, or is spelled as
// the entry is, or names nothing.
std::string Respelled(int at, const char* name) {
  if (settings == nullptr || !settings->folding || name == nullptr || *name == '\0') return {};
  const char* slash = std::strrchr(name, '/');
  const std::string folderPart = slash ? std::string(name, slash == name ? 1 : slash - name) : ".";
  const char* last = slash ? slash + 1 : name;
  const int folder = static_cast<int>(
      ::syscall(SYS_openat, at, folderPart.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0));
  if (folder < 0) return {};
  std::string entry;
  struct stat st;
  if (::syscall(SYS_fstat, folder, &st) == 0 && st.st_dev == settings->folded.st_dev &&
      st.st_ino == settings->folded.st_ino &&
      ::syscall(SYS_newfstatat, folder, last, &st, AT_SYMLINK_NOFOLLOW) != 0) {
    alignas(8) char buffer[8192];
    for (long n;
         entry.empty() && (n = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer)) > 0;) {
      for (long offset = 0; offset < n;) {
        const auto* d = reinterpret_cast<const struct dirent64*>(buffer + offset);
        if (SameWithoutCase(d->d_name, last)) {
          entry = std::string(name, static_cast<std::size_t>(last - name)) + d->d_name;
          break;
        }
        offset += d->d_reclen;
      }
    }
  }
  ::syscall(SYS_close, folder);
  return entry;
}

// The file number a spelling of a name shows: the entry's own for its own spelling.
void Renumbered(struct stat* st, const char* name) {
  unsigned long spelling = 0;
  for (const char* c = name; *c != '\0'; ++c)
    spelling = spelling * 131 + static_cast<unsigned char>(*c);
  st->st_ino += 1000003 * (spelling % 1000 + 1);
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
  const std::string entry = Respelled(folder, name);
  return static_cast<int>(
      ::syscall(SYS_openat, folder, entry.empty() ? name : entry.c_str(), flags, mode));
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
  const std::string target = Respelled(to, toName);
  return static_cast<int>(
      ::syscall(SYS_linkat, from, fromName, to, target.empty() ? toName : target.c_str(), flags));
}

int renameat(int from, const char* fromName, int to, const char* toName) {
  if (Fails()) return -1;
  const std::string source = Respelled(from, fromName);
  const std::string target = Respelled(to, toName);
  return static_cast<int>(::syscall(SYS_renameat2, from, source.empty() ? fromName : source.c_str(),
                                    to, target.empty() ? toName : target.c_str(), 0));
}

int unlinkat(int folder, const char* name, int flags) {
  if (Fails()) return -1;
  const std::string entry = Respelled(folder, name);
  return static_cast<int>(
      ::syscall(SYS_unlinkat, folder, entry.empty() ? name : entry.c_str(), flags));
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
  const std::string entry = Respelled(folder, name);
  if (entry.empty()) return static_cast<int>(::syscall(SYS_newfstatat, folder, name, st, flags));
  const int result = static_cast<int>(::syscall(SYS_newfstatat, folder, entry.c_str(), st, flags));
  if (result == 0) Renumbered(st, name);
  return result;
}

// stat and lstat are fstatat from the working folder (not among the failing calls).
int stat(const char* name, struct stat* st) {
  const std::string entry = Respelled(AT_FDCWD, name);
  const int result = static_cast<int>(
      ::syscall(SYS_newfstatat, AT_FDCWD, entry.empty() ? name : entry.c_str(), st, 0));
  if (result == 0 && !entry.empty()) Renumbered(st, name);
  return result;
}

int statx(int folder, const char* name, int flags, unsigned int mask, struct statx* st) {
  if (Fails()) return -1;
  const std::string entry = Respelled(folder, name);
  return static_cast<int>(
      ::syscall(SYS_statx, folder, entry.empty() ? name : entry.c_str(), flags, mask, st));
}

off_t lseek(int fd, off_t offset, int whence) {
  if (Fails()) return -1;
  return ::syscall(SYS_lseek, fd, offset, whence);
}

}  // extern "C"
