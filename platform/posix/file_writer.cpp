#include "platform/file_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "platform/absolute_path.h"
#include "platform/file_errors.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/file_attributes.h"
#include "platform/posix/new_file.h"
#include "platform/posix/output_folder.h"
#include "platform/posix/path_walk.h"
#include "platform/spool.h"

namespace kmscale {

namespace {

using posix::Descriptor;
using posix::NewFile;
using posix::Place;

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      // A descriptor someone else made non-blocking (a shared pipe): wait for room.
      pollfd room = {fd, POLLOUT, 0};
      ::poll(&room, 1, -1);
      continue;
    }
    // ENOSPC, EFBIG beyond a file-size limit (with SIGXFSZ ignored), EIO; 0 would never progress.
    if (written <= 0) throw EWriteError();
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// What a file is to hold: bytes in memory, or a spool's.
struct Content {
  std::string_view text;
  const Spool* spool = nullptr;
  std::uint64_t size() const { return spool != nullptr ? spool->size() : text.size(); }
};

void WriteAll(int file, const Content& content) {
  if (content.spool == nullptr) {
    WriteAll(file, content.text);
    return;
  }
  content.spool->ReadBack([file](std::string_view piece) { WriteAll(file, piece); });
}

// Asks for the new name to reach the disk too, so that a crash after a reported success cannot
// bring the old file back. The folder is synced where it can be opened; a folder the user may
// write and search but not read (or one whose file system cannot sync a folder) is reached through
// its file system as a whole, by way of the new file. By now the file has its name, so a failure
// says that it holds the new content but may not survive a crash.
void SyncFolder(const Place& place, const std::string& shownPath) {
  const int folder = place.folder.get();
  Descriptor readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.valid() && ::fsync(readable.get()) == 0) return;
  if (readable.valid() && errno != EINVAL) throw EUnsyncedError(shownPath);
  constexpr int kLook = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  Descriptor file(::openat(folder, place.name.c_str(), O_RDONLY | kLook));
  if (!file.valid()) file = Descriptor(::openat(folder, place.name.c_str(), O_WRONLY | kLook));
  if (!file.valid()) throw EUnsyncedError(shownPath, FailureCause());
  if (::syncfs(file.get()) != 0) throw EUnsyncedError(shownPath);
}

// The bytes into the complete new file, which then takes the target's name. False, with nothing
// changed, where the folder refuses the rename of a file that is there although it may be
// written (a file mounted onto its path, EBUSY; a path that crosses into another file system,
// EXDEV): that file can only be written in place.
bool Complete(NewFile& fresh, const Place& place, const Content& bytes,
              const std::string& shownPath) {
  WriteAll(fresh.get(), bytes);
  if (::fsync(fresh.get()) != 0) throw EWriteError();
  switch (fresh.Commit()) {
    case NewFile::Outcome::kNamed:
      break;
    case NewFile::Outcome::kCloseFailed:
      throw EWriteError();
    case NewFile::Outcome::kNotNamed:
      if (place.exists && (errno == EBUSY || errno == EXDEV)) return false;
      throw EFCreateError(shownPath);
  }
  SyncFolder(place, shownPath);
  return true;
}

// The whole file locked for writing through this open file description, so that two programs
// writing it in place at once write one after the other. Waits for another writer's lock up to a
// minute: a lock held longer is no save in progress, and the file is not touched. A file system
// without locks is written unlocked.
void LockForWriting(int file, const std::string& shownPath) {
  constexpr long kFirstPauseNs = 1000000;     // 1 ms, doubled up to
  constexpr long kLongestPauseNs = 50000000;  // 50 ms
  constexpr long long kPatienceNs = 60000000000LL;
  long pause = kFirstPauseNs;
  for (long long waited = 0;; waited += pause) {
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(file, F_OFD_SETLK, &lock) == 0) return;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EACCES) return;  // EINVAL, ENOLCK: no locks here
    if (waited >= kPatienceNs) throw EFCreateError(shownPath);
    const timespec interval = {0, pause};
    ::nanosleep(&interval, nullptr);
    if (pause < kLongestPauseNs) pause *= 2;
  }
}

// Over the old bytes from the start, then cut to the new length: the file keeps everything but its
// content (its owner, rights, links and attributes), at the price that a failure part-way leaves
// it partial (and is reported). Written over rather than emptied first, a file on a full disk
// takes a report no longer than the old one. Under the lock the file is never cut while another
// writer writes it, and the cut only ever shortens: a file never grows a stretch of zeros.
void WriteInPlace(Descriptor file, const Content& bytes, const std::string& shownPath) {
  LockForWriting(file.get(), shownPath);
  if (::lseek(file.get(), 0, SEEK_SET) != 0) throw EWriteError();
  WriteAll(file.get(), bytes);
  struct stat st;
  if (::fstat(file.get(), &st) != 0) throw EWriteError();
  if (st.st_size > static_cast<off_t>(bytes.size()) &&
      ::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0) {
    throw EWriteError();
  }
  if (::fsync(file.get()) != 0) throw EWriteError();
  // The lock goes with the last close of the description.
  if (!file.Close()) throw EWriteError();
}

// Whether the folder keeps every name it is given (chattr +a): a name in it can be neither
// removed nor replaced, so a new file could never take the old one's place, and a hidden name
// made for it would stay for good.
bool KeepsEveryName(int folder) {
  struct statx st;
  if (::statx(folder, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW, 0, &st) != 0) return false;
  return (st.stx_attributes_mask & STATX_ATTR_APPEND) != 0 &&
         (st.stx_attributes & STATX_ATTR_APPEND) != 0;
}

// In a sticky folder (/tmp) only the file's owner, the folder's owner and the superuser may
// rename over a file; for anyone else the file can only be written in place.
bool MayRenameOver(int folder, const struct stat& file) {
  struct stat st;
  if (::fstat(folder, &st) != 0 || (st.st_mode & S_ISVTX) == 0) return true;
  const uid_t user = ::geteuid();
  return user == 0 || user == file.st_uid || user == st.st_uid;
}

// Replaces the regular file `old` (open for writing) with a complete new file holding `bytes`, or
// writes it in place where replacing it would change something besides its content (its other
// names, hard links; its owner or its access rights), and where the folder allows no new file or
// no rename over this one.
void Replace(const Place& place, Descriptor old, const struct stat& oldStat, const Content& bytes,
             const std::string& shownPath) {
  if (oldStat.st_nlink > 1 || !MayRenameOver(place.folder.get(), oldStat) ||
      KeepsEveryName(place.folder.get())) {
    WriteInPlace(std::move(old), bytes, shownPath);
    return;
  }
  {
    NewFile fresh(place.folder.get(), place.name, 0600);
    if (!fresh.valid()) {
      if (errno != EACCES && errno != EPERM) throw EFCreateError(shownPath, FailureCause());
    } else if (posix::KeepAttributes(old.get(), oldStat, fresh.get()) &&
               Complete(fresh, place, bytes, shownPath)) {
      return;
    }
  }
  WriteInPlace(std::move(old), bytes, shownPath);
}

// A file that nothing had the name of, in a folder that keeps every name: it can have no hidden
// name there, so where the file system cannot make it without a name, it is made under its own
// name and written in place.
void CreateInFolderKeepingNames(const Place& place, const Content& bytes,
                                const std::string& shownPath) {
  {
    NewFile fresh(place.folder.get(), place.name, 0666, NewFile::Naming::kUnnamedOnly);
    if (fresh.valid()) {
      Complete(fresh, place, bytes, shownPath);
      return;
    }
  }
  Descriptor file(::openat(place.folder.get(), place.name.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!file.valid()) throw EFCreateError(shownPath, FailureCause());
  WriteInPlace(std::move(file), bytes, shownPath);
  SyncFolder(place, shownPath);
}

// A path that names one of the program's open descriptors: the bytes go to that descriptor as it
// was opened (appending where it appends), and the file behind it is never replaced.
void WriteToOwnDescriptor(int fd, const Content& bytes, const std::string& shownPath) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_PATH) != 0 || (flags & O_ACCMODE) == O_RDONLY) {
    throw EFCreateError(shownPath);
  }
  WriteAll(fd, bytes);
}

// Opens what is at the path, without waiting for a FIFO's reader, and sets the descriptor to wait
// again. `follow`: the name is a link in /proc that the kernel follows to its object.
Descriptor OpenToWrite(const Place& place, bool follow, struct stat& st,
                       const std::string& shownPath) {
  // Without blocking, so that a FIFO nobody reads is refused (ENXIO) rather than waited on for
  // ever. Opening the file at all is the test that the user may write it.
  Descriptor file(
      ::openat(place.folder.get(), place.name.c_str(),
               O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW)));
  if (!file.valid()) throw EFCreateError(shownPath, FailureCause());
  if (::fstat(file.get(), &st) != 0) throw EFCreateError(shownPath);
  // Writes wait for room again, as a pipe's reader expects of its writer.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    throw EFCreateError(shownPath);
  }
  return file;
}

// A file reached through a link in /proc (another process's descriptor or working folder): it
// has no folder the writer knows, so a regular file is written in place.
void WriteThroughKernelLink(const Place& place, const Content& bytes,
                            const std::string& shownPath) {
  struct stat st;
  Descriptor file = OpenToWrite(place, true, st, shownPath);
  if (S_ISDIR(st.st_mode)) throw EFCreateError(shownPath);
  if (!S_ISREG(st.st_mode)) {
    WriteAll(file.get(), bytes);
    if (!file.Close()) throw EWriteError();
    return;
  }
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw EFCreateError(shownPath);
  WriteInPlace(std::move(file), bytes, shownPath);
}

// The bytes into the file at `path`, a relative path taken from the folder `start`.
void WriteContent(int start, const std::string& path, const std::string& shownPath,
                  const Content& bytes) {
  if (path.empty() || path.back() == '/') throw EFCreateError(shownPath);
  const Place place = posix::FindPlace(path, shownPath, start);
  if (place.ownDescriptor >= 0) {
    WriteToOwnDescriptor(place.ownDescriptor, bytes, shownPath);
    return;
  }
  if (place.kernelLink) {
    WriteThroughKernelLink(place, bytes, shownPath);
    return;
  }
  if (!place.exists && KeepsEveryName(place.folder.get())) {
    CreateInFolderKeepingNames(place, bytes, shownPath);
    return;
  }
  if (!place.exists) {
    NewFile fresh(place.folder.get(), place.name, 0666);
    if (!fresh.valid()) throw EFCreateError(shownPath, FailureCause());
    Complete(fresh, place, bytes, shownPath);
    return;
  }
  const mode_t mode = place.file.st_mode;
  if (S_ISDIR(mode)) throw EFCreateError(shownPath);
  // A file without any write permission is read-only, even for the superuser, whom opening it
  // would let through.
  if (S_ISREG(mode) && (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw EFCreateError(shownPath);
  struct stat st;
  Descriptor file = OpenToWrite(place, false, st, shownPath);
  if (!S_ISREG(st.st_mode)) {
    // A terminal, /dev/null, a pipe: it cannot be replaced, and there is no content to keep.
    WriteAll(file.get(), bytes);
    if (!file.Close()) throw EWriteError();
    return;
  }
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw EFCreateError(shownPath);
  Replace(place, std::move(file), st, bytes, shownPath);
}

}  // namespace

void WriteFileSafely(const std::string& path, std::string_view bytes) {
  WriteContent(AT_FDCWD, path, AbsolutePath(path), Content{bytes});
}

void WriteFileSafely(const std::string& path, const Spool& bytes) {
  WriteContent(AT_FDCWD, path, AbsolutePath(path), Content{{}, &bytes});
}

void WriteFileSafely(const OutputFolder& folder, const std::string& name, std::string_view bytes) {
  WriteContent(folder.held().folder.get(), name, folder.Shown(name), Content{bytes});
}

void WriteFileSafely(const OutputFolder& folder, const std::string& name, const Spool& bytes) {
  WriteContent(folder.held().folder.get(), name, folder.Shown(name), Content{{}, &bytes});
}

}  // namespace kmscale
