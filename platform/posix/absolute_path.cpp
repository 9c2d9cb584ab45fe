#include "platform/absolute_path.h"

#include <unistd.h>

#include <climits>

namespace kmscale {

std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  char folder[PATH_MAX];
  if (::getcwd(folder, sizeof folder) == nullptr) return path;
  const std::string prefix(folder);
  return prefix + (prefix.ends_with('/') ? "" : "/") + path;
}

}  // namespace kmscale
