#include "platform/file_removal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/output_folder.h"

namespace kmscale {

Removal RemoveFile(const OutputFolder& folder, const std::string& name) {
  const int at = folder.held().folder.get();
  struct stat st;
  if (::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? Removal::kNothing : Removal::kFailed;
  }
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return Removal::kNothing;
  if (::unlinkat(at, name.c_str(), 0) == 0 || errno == ENOENT) return Removal::kRemoved;
  return Removal::kFailed;
}

}  // namespace kmscale
