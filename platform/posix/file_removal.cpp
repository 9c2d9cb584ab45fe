#include "platform/file_removal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kmscale {

Removal RemoveFile(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0)
    return errno == ENOENT ? Removal::kNothing : Removal::kFailed;
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return Removal::kNothing;
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return Removal::kRemoved;
  return Removal::kFailed;
}

}  // namespace kmscale
