#include "platform/file_writer.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>

#include "calc/errors.h"

namespace kmscale {

namespace {

// An open descriptor, closed when the owner goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes now, so that a failing close (a delayed write error) is seen; true on success.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The new file beside the target: removed on the way out unless it has replaced the target.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
  ~TemporaryFile() {
    if (!kept_) ::unlink(name_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& name() const { return name_; }
  void Keep() { kept_ = true; }

 private:
  std::string name_;
  bool kept_ = false;
};

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // ENOSPC, EFBIG beyond a file-size limit (with SIGXFSZ ignored), EIO; 0 would never progress.
    if (written <= 0) throw EWriteError();
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// The process's file-creation mask; reading it means setting it, so it is put straight back.
mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

struct Location {
  std::string folder;
  std::string name;
};

Location Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Asks for the rename to reach the disk too. The new file was synced before the rename, so a crash
// leaves the old report or the whole new one either way, and a failure here loses nothing.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes straight into something that is not a regular file (a terminal, /dev/null, a pipe): it
// cannot be replaced, and there is no earlier content to keep.
void WriteDirectly(const std::string& path, std::string_view bytes) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) throw EFCreateError(path);
  WriteAll(file.get(), bytes);
  if (!file.Close()) throw EWriteError();
}

// Empties an existing regular file and writes it, where its folder allows no new file beside it.
void WriteInPlace(const std::string& path, const std::string& target, std::string_view bytes) {
  Descriptor file(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) throw EFCreateError(path);
  WriteAll(file.get(), bytes);
  if (::fsync(file.get()) != 0) throw EWriteError();
  if (!file.Close()) throw EWriteError();
}

// Writes a complete new file beside `target` and renames it over `target`. `mode` is given to the
// new file; `owner` holds the old file's owner and group when one is replaced.
void Replace(const std::string& path, const std::string& target, std::string_view bytes,
             mode_t mode, const struct stat* owner) {
  const Location where = Split(target);
  if (where.name.empty()) throw EFCreateError(path);
  // A hidden sibling named after the file, short enough to fit in a folder entry.
  const std::size_t kept = NAME_MAX - 8;
  std::string pattern = where.folder + "/." + where.name.substr(0, kept) + ".XXXXXX";
  Descriptor file(::mkostemp(pattern.data(), O_CLOEXEC));
  if (file.get() < 0) {
    // A folder the user may not write to still lets an existing, writable file be saved over.
    if (owner != nullptr && (errno == EACCES || errno == EPERM)) {
      WriteInPlace(path, target, bytes);
      return;
    }
    throw EFCreateError(path);
  }
  TemporaryFile temporary(pattern);

  if (owner != nullptr) {
    // Only the superuser may give a file away; for anyone else the new file stays theirs, which is
    // who could write the old one.
    if (owner->st_uid != ::geteuid() || owner->st_gid != ::getegid()) {
      if (::fchown(file.get(), owner->st_uid, owner->st_gid) != 0) {
        [[maybe_unused]] const int groupOnly =
            ::fchown(file.get(), static_cast<uid_t>(-1), owner->st_gid);
      }
    }
  }
  if (::fchmod(file.get(), mode) != 0) throw EFCreateError(path);

  WriteAll(file.get(), bytes);
  if (::fsync(file.get()) != 0) throw EWriteError();
  if (!file.Close()) throw EWriteError();
  if (::rename(temporary.name().c_str(), target.c_str()) != 0) throw EFCreateError(path);
  temporary.Keep();
  SyncFolder(where.folder);
}

}  // namespace

void WriteFileSafely(const std::string& path, std::string_view bytes) {
  if (path.empty() || path.back() == '/') throw EFCreateError(path);

  struct stat existing;
  if (::stat(path.c_str(), &existing) != 0) {
    struct stat link;
    // Nothing there (a dangling symbolic link is refused rather than followed to a place of its
    // choosing); any other failure (no search permission, a file used as a folder) is final.
    if (errno != ENOENT || ::lstat(path.c_str(), &link) == 0) throw EFCreateError(path);
    Replace(path, path, bytes, 0666 & ~CurrentUmask(), nullptr);
    return;
  }
  if (S_ISDIR(existing.st_mode)) throw EFCreateError(path);
  if (!S_ISREG(existing.st_mode)) {
    WriteDirectly(path, bytes);
    return;
  }
  // A file without any write permission is read-only, even for the superuser, whom access() would
  // let through; a file the user may not write is left alone even when its folder would allow
  // replacing it.
  if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
      ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    throw EFCreateError(path);
  }
  // The file itself is replaced, wherever symbolic links on the way lead: a link stays a link.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) throw EFCreateError(path);
  const std::string target(resolved);
  ::free(resolved);
  Replace(path, target, bytes, existing.st_mode & 0777, &existing);
}

}  // namespace kmscale
