#include "platform/folder.h"

#include <sys/stat.h>

namespace kmscale {

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.empty() ? "." : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kmscale
