#include "platform/posix/path_walk.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/file_errors.h"

namespace kmscale::posix {

namespace {

// The kernel's own limit on the links one path may go through (MAXSYMLINKS).
constexpr int kMaxLinks = 40;

// The components of a path, the first on top: a stack the walk pops and a followed link pushes
// onto. A trailing slash leaves a "." behind, so that only a folder can end there.
void PushComponents(std::string_view path, std::vector<std::string>& stack) {
  if (path.ends_with('/')) stack.emplace_back(".");
  std::size_t end = path.size();
  while (end > 0) {
    const std::size_t slash = path.rfind('/', end - 1);
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    if (end > start) stack.emplace_back(path.substr(start, end - start));
    if (slash == std::string_view::npos) break;
    end = slash;
  }
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The folders that list this process's (and this thread's) open descriptors as links.
class OwnDescriptorFolders {
 public:
  bool Holds(int folder) {
    if (!known_) {
      known_ = true;
      struct stat st;
      if (::stat("/proc/self/fd", &st) == 0) process_ = st;
      if (::stat("/proc/thread-self/fd", &st) == 0) thread_ = st;
    }
    struct stat st;
    if (::fstat(folder, &st) != 0) return false;
    return (process_ && SameFile(*process_, st)) || (thread_ && SameFile(*thread_, st));
  }

 private:
  bool known_ = false;
  std::optional<struct stat> process_;
  std::optional<struct stat> thread_;
};

std::optional<int> DescriptorNumber(std::string_view name) {
  int number = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size() || number < 0) return std::nullopt;
  return number;
}

// The kernel's rule for fs.protected_symlinks, for a link owned by `linkOwner` in `folder`.
bool MayFollow(int folder, uid_t linkOwner) {
  struct stat st;
  if (::fstat(folder, &st) != 0) return false;
  const bool openSticky = (st.st_mode & S_ISVTX) != 0 && (st.st_mode & S_IWOTH) != 0;
  return !openSticky || linkOwner == st.st_uid || linkOwner == ::geteuid();
}

std::optional<std::string> LinkTarget(int folder, const std::string& name) {
  std::string target(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(folder, name.c_str(), target.data(), target.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(length));
  return target;
}

// Whether the folder belongs to a /proc file system, whose links the kernel makes up as it goes.
bool InProc(int folder) {
  struct statfs st;
  return ::fstatfs(folder, &st) == 0 && st.f_type == PROC_SUPER_MAGIC;
}

Descriptor OpenFolder(int at, const char* name) {
  return Descriptor(::openat(at, name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The walk of FindPlace, or, with `folderWanted`, of FindFolder: then every component, the last
// too, is a folder to go into, and the place's folder is the one reached at the end.
Place Walk(const std::string& path, const std::string& shownPath, int start, bool folderWanted) {
  // A refusal says why where a call failed for a reason the user can act on; the calls that
  // succeed leave errno as it was, so it starts at none.
  errno = 0;
  const auto refuse = [&shownPath] { return EFCreateError(shownPath, FailureCause()); };
  std::vector<std::string> stack;
  PushComponents(path, stack);
  Place place;
  place.folder =
      OpenFolder(path.starts_with('/') ? AT_FDCWD : start, path.starts_with('/') ? "/" : ".");
  if (!place.folder.valid()) throw refuse();
  OwnDescriptorFolders ownDescriptors;
  int links = 0;
  // Whether the last component came from a link: where it names nothing, the link dangles.
  bool lastFromLink = false;

  while (!stack.empty()) {
    std::string name = std::move(stack.back());
    stack.pop_back();
    const bool last = stack.empty() && !folderWanted;
    if (name == "." || name == "..") {
      if (last) throw refuse();
      if (name == "..") place.folder = OpenFolder(place.folder.get(), "..");
      if (!place.folder.valid()) throw refuse();
      continue;
    }
    struct stat st;
    if (::fstatat(place.folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || !last || lastFromLink) throw refuse();
      place.name = std::move(name);
      return place;
    }
    if (S_ISLNK(st.st_mode)) {
      if (ownDescriptors.Holds(place.folder.get())) {
        const std::optional<int> number = DescriptorNumber(name);
        if (!number) throw refuse();
        if (last) {
          place.ownDescriptor = *number;
          return place;
        }
        // A folder the program holds open: the kernel alone knows where it is.
        place.folder = Descriptor(
            ::openat(place.folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!place.folder.valid()) throw refuse();
        continue;
      }
      if (++links > kMaxLinks) throw refuse();
      if (InProc(place.folder.get())) {
        if (last) {
          place.name = std::move(name);
          place.exists = true;
          place.file = st;
          place.kernelLink = true;
          return place;
        }
        place.folder = Descriptor(
            ::openat(place.folder.get(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!place.folder.valid()) throw refuse();
        continue;
      }
      if (!MayFollow(place.folder.get(), st.st_uid)) throw refuse();
      const std::optional<std::string> target = LinkTarget(place.folder.get(), name);
      if (!target) throw refuse();
      if (last) lastFromLink = true;
      if (target->starts_with('/')) {
        place.folder = OpenFolder(AT_FDCWD, "/");
        if (!place.folder.valid()) throw refuse();
      }
      PushComponents(*target, stack);
      if (stack.empty() && !folderWanted) throw refuse();  // a link to "/"
      continue;
    }
    if (last) {
      place.name = std::move(name);
      place.exists = true;
      place.file = st;
      return place;
    }
    if (!S_ISDIR(st.st_mode)) throw refuse();
    place.folder = OpenFolder(place.folder.get(), name.c_str());
    if (!place.folder.valid()) throw refuse();
  }
  if (folderWanted) return place;
  throw refuse();  // "/" or an empty path
}

}  // namespace

Place FindPlace(const std::string& path, const std::string& shownPath, int start) {
  return Walk(path, shownPath, start, false);
}

Descriptor FindFolder(const std::string& path) {
  try {
    return Walk(path, path, AT_FDCWD, true).folder;
  } catch (const EFCreateError&) {
    return Descriptor();
  }
}

}  // namespace kmscale::posix
