#include "calc/report_file.h"

#include <fcntl.h>
#include <iconv.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>

#include "calc/errors.h"

namespace kmscale {

namespace {

// Bytes taken by the UTF-8 character at the start of `text`: the length of a well-formed sequence,
// or 1 for a byte that starts none, so that a malformed byte costs one "?" and no more.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  }
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

class Converter {
 public:
  Converter() : cd_(iconv_open("WINDOWS-1251", "UTF-8")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw Exception("The C library offers no conversion from UTF-8 to Windows-1251");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts as much as it can; returns false at a character it cannot convert (or a malformed or
  // truncated sequence), with `in` left at that character.
  bool Convert(std::string_view& in, std::string& out) {
    while (!ConvertOnce(in, out)) {
      // Out of room cannot happen (see below), but would only mean another round.
      if (errno != E2BIG) return false;
    }
    return true;
  }

 private:
  bool ConvertOnce(std::string_view& in, std::string& out) {
    // Windows-1251 takes one byte per character and a character takes at least one byte of UTF-8,
    // so the output never outgrows the input.
    const std::size_t start = out.size();
    out.resize(start + in.size());
    char* source = const_cast<char*>(in.data());  // iconv's signature; it does not write there
    std::size_t sourceLeft = in.size();
    char* target = out.data() + start;
    std::size_t targetLeft = in.size();
    const std::size_t result = iconv(cd_, &source, &sourceLeft, &target, &targetLeft);
    out.resize(out.size() - targetLeft);
    in.remove_prefix(in.size() - sourceLeft);
    return result != static_cast<std::size_t>(-1);
  }

  iconv_t cd_;
};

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
  if (file.get() < 0) throw EFCreateError(path);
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

std::string ToWindows1251(std::string_view utf8Text) {
  Converter converter;
  std::string bytes;
  bytes.reserve(utf8Text.size());
  while (!converter.Convert(utf8Text, bytes) && !utf8Text.empty()) {
    // EILSEQ (a character the code page lacks, or malformed UTF-8) or EINVAL (a sequence cut off
    // at the end): one "?" for the character, and on with the rest.
    bytes.push_back('?');
    utf8Text.remove_prefix(CharacterLength(utf8Text));
  }
  return bytes;
}

void SaveReportFile(const std::string& path, std::string_view utf8Text) {
  WriteFileSafely(path, ToWindows1251(utf8Text));
}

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
