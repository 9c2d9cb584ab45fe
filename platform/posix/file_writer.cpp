#include "platform/file_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "calc/errors.h"
#include "platform/absolute_path.h"
#include "platform/posix/descriptor.h"
#include "platform/posix/file_attributes.h"
#include "platform/posix/new_file.h"
#include "platform/posix/path_walk.h"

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

// Asks for the new name to reach the disk too, so that a crash after a reported success cannot
// bring the old file back. The folder is synced where it can be opened; a folder the user may
// write and search but not read (or one whose file system cannot sync a folder) is reached through
// its file system as a whole.
void SyncFolder(int folder, int file) {
  Descriptor readable(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable.valid() && ::fsync(readable.get()) == 0) return;
  if (readable.valid() && errno != EINVAL) throw EWriteError();
  if (::syncfs(file) != 0) throw EWriteError();
}

// The bytes into the complete new file, which then takes the target's name.
void Complete(NewFile& fresh, const Place& place, std::string_view bytes,
              const std::string& shownPath) {
  WriteAll(fresh.get(), bytes);
  if (::fsync(fresh.get()) != 0) throw EWriteError();
  if (!fresh.Commit()) throw EFCreateError(shownPath);
  SyncFolder(place.folder.get(), fresh.get());
  if (!fresh.Close()) throw EWriteError();
}

// Over the old bytes from the start, then cut to the new length: the file keeps everything but its
// content (its owner, rights, links and attributes), at the price that a failure part-way leaves
// it partial (and is reported). Written over rather than emptied first, a file on a full disk
// takes a report no longer than the old one.
void WriteInPlace(Descriptor file, std::string_view bytes) {
  WriteAll(file.get(), bytes);
  if (::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0) throw EWriteError();
  if (::fsync(file.get()) != 0) throw EWriteError();
  if (!file.Close()) throw EWriteError();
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
// writes it in place where replacing it would change something besides its content: its other
// names (hard links), its owner or its access rights, or where its folder allows no new file.
void Replace(const Place& place, Descriptor old, const struct stat& oldStat, std::string_view bytes,
             const std::string& shownPath) {
  if (oldStat.st_nlink > 1 || !MayRenameOver(place.folder.get(), oldStat)) {
    WriteInPlace(std::move(old), bytes);
    return;
  }
  {
    NewFile fresh(place.folder.get(), place.name, 0600);
    if (!fresh.valid()) {
      if (errno != EACCES && errno != EPERM) throw EFCreateError(shownPath);
    } else if (posix::KeepAttributes(old.get(), oldStat, fresh.get())) {
      Complete(fresh, place, bytes, shownPath);
      return;
    }
  }
  WriteInPlace(std::move(old), bytes);
}

// A path that names one of the program's open descriptors: the bytes go to that descriptor as it
// was opened (appending where it appends), and the file behind it is never replaced.
void WriteToOwnDescriptor(int fd, std::string_view bytes, const std::string& shownPath) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_PATH) != 0 || (flags & O_ACCMODE) == O_RDONLY) {
    throw EFCreateError(shownPath);
  }
  WriteAll(fd, bytes);
}

}  // namespace

void WriteFileSafely(const std::string& path, std::string_view bytes) {
  const std::string shownPath = AbsolutePath(path);
  if (path.empty() || path.back() == '/') throw EFCreateError(shownPath);
  const Place place = posix::FindPlace(path, shownPath);
  if (place.ownDescriptor >= 0) {
    WriteToOwnDescriptor(place.ownDescriptor, bytes, shownPath);
    return;
  }
  if (!place.exists) {
    NewFile fresh(place.folder.get(), place.name, 0666);
    if (!fresh.valid()) throw EFCreateError(shownPath);
    Complete(fresh, place, bytes, shownPath);
    return;
  }
  const mode_t mode = place.file.st_mode;
  if (S_ISDIR(mode)) throw EFCreateError(shownPath);
  // A file without any write permission is read-only, even for the superuser, whom opening it
  // would let through.
  if (S_ISREG(mode) && (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw EFCreateError(shownPath);
  // Without blocking, so that a FIFO nobody reads is refused (ENXIO) rather than waited on for
  // ever. Opening the file at all is the test that the user may write it.
  Descriptor file(::openat(place.folder.get(), place.name.c_str(),
                           O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
  struct stat st;
  if (!file.valid() || ::fstat(file.get(), &st) != 0) throw EFCreateError(shownPath);
  // Writes wait for room again, as a pipe's reader expects of its writer.
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    throw EFCreateError(shownPath);
  }
  if (!S_ISREG(st.st_mode)) {
    // A terminal, /dev/null, a pipe: it cannot be replaced, and there is no content to keep.
    WriteAll(file.get(), bytes);
    if (!file.Close()) throw EWriteError();
    return;
  }
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) throw EFCreateError(shownPath);
  Replace(place, std::move(file), st, bytes, shownPath);
}

}  // namespace kmscale
