#include "platform/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace kmscale {

namespace {

// A file by its device and number, or a name yet to be made in a folder known the same way, or,
// where not even the folder can be found, the path's text.
struct Identity {
  bool found = false;
  dev_t device = 0;
  ino_t number = 0;
  std::string name;  // in the folder `device`/`number`; empty for an existing file
  std::string text;  // when not found
};

Identity IdentityOf(const std::string& path) {
  Identity identity;
  struct stat st;
  if (path == "-" ? ::fstat(STDOUT_FILENO, &st) == 0 : ::stat(path.c_str(), &st) == 0) {
    identity.found = true;
    identity.device = st.st_dev;
    identity.number = st.st_ino;
    return identity;
  }
  if (errno == ENOENT && path != "-" && !path.ends_with('/')) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      identity.found = true;
      identity.device = st.st_dev;
      identity.number = st.st_ino;
      identity.name = path.substr(slash == std::string::npos ? 0 : slash + 1);
      return identity;
    }
  }
  identity.text = std::filesystem::path(path).lexically_normal().string();
  return identity;
}

}  // namespace

bool SameOutputFile(const std::string& first, const std::string& second) {
  if (first == second) return true;
  const Identity a = IdentityOf(first);
  const Identity b = IdentityOf(second);
  if (a.found != b.found) return false;
  if (!a.found) return a.text == b.text;
  return a.device == b.device && a.number == b.number && a.name == b.name;
}

}  // namespace kmscale
