#include "platform/open_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <charconv>
#include <cstring>

namespace kmscale {

namespace {

// The descriptors open below `limit` (those at or above it take none of its room), as
// /proc/self/fd lists them, or else found one by one.
std::size_t OpenBelow(rlim_t limit) {
  std::size_t open = 0;
  if (DIR* folder = ::opendir("/proc/self/fd")) {
    const int own = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
      int fd = -1;
      const char* end = entry->d_name + std::strlen(entry->d_name);
      if (std::from_chars(entry->d_name, end, fd).ptr != end || fd == own) continue;
      if (static_cast<rlim_t>(fd) < limit) ++open;
    }
    ::closedir(folder);
    return open;
  }
  constexpr rlim_t kMostLooked = 65536;
  for (rlim_t fd = 0; fd < limit && fd < kMostLooked; ++fd) {
    if (::fcntl(static_cast<int>(fd), F_GETFD) != -1) ++open;
  }
  return open;
}

}  // namespace

std::size_t FilesLeftToOpen() {
  rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  if (limit.rlim_cur == RLIM_INFINITY) return static_cast<std::size_t>(-1);
  const std::size_t open = OpenBelow(limit.rlim_cur);
  return limit.rlim_cur > open ? static_cast<std::size_t>(limit.rlim_cur - open) : 0;
}

}  // namespace kmscale
