#include "platform/spool_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace kmscale {

struct Spool::File {
  int fd = -1;
};

std::string SpoolFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder == nullptr || *folder == '\0' ? "/tmp" : folder;
}

Spool::File* MakeSpoolFile() {
  const std::string folder = SpoolFolder();
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    // A file system that cannot make a file without a name: one that loses its name at once.
    std::string name = folder + "/.kmscale-spool.XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    ::unlink(name.c_str());
  }
  auto* file = new Spool::File;
  file->fd = fd;
  return file;
}

void CloseSpoolFile(Spool::File* file) {
  ::close(file->fd);
  delete file;
}

bool WriteSpoolFile(Spool::File& file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file.fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

long long ReadSpoolFile(Spool::File& file, std::uint64_t offset, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t read = ::pread(file.fd, buffer, size, static_cast<off_t>(offset));
    if (read < 0 && errno == EINTR) continue;
    return read;
  }
}

}  // namespace kmscale
