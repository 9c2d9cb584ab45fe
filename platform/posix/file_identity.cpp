#include "platform/file_identity.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/posix/descriptor.h"
#include "platform/posix/ending_signals.h"
#include "platform/posix/output_folder.h"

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
  bool nullDevice = false;
};

// The null device under any name: the character device that /dev/null is.
bool IsNullDevice(const struct stat& st) {
  struct stat null;
  return S_ISCHR(st.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         st.st_rdev == null.st_rdev;
}

// `path` taken from the folder `at` (AT_FDCWD for the working folder, where "-" is the standard
// output).
Identity IdentityOf(int at, const std::string& path) {
  const bool output = at == AT_FDCWD && path == "-";
  Identity identity;
  struct stat st;
  if (output ? ::fstat(STDOUT_FILENO, &st) == 0
             : (at == AT_FDCWD ? ::stat(path.c_str(), &st) : ::fstatat(at, path.c_str(), &st, 0)) ==
                   0) {
    identity.found = true;
    identity.device = st.st_dev;
    identity.number = st.st_ino;
    identity.nullDevice = IsNullDevice(st);
    return identity;
  }
  if (errno == ENOENT && !output && !path.ends_with('/')) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    if ((at == AT_FDCWD ? ::stat(folder.c_str(), &st) : ::fstatat(at, folder.c_str(), &st, 0)) ==
            0 &&
        S_ISDIR(st.st_mode)) {
      identity.found = true;
      identity.device = st.st_dev;
      identity.number = st.st_ino;
      identity.name = path.substr(slash == std::string::npos ? 0 : slash + 1);
      return identity;
    }
  }
  // Taken from a folder held open, a path that cannot be found is that folder's alone.
  identity.text = (at == AT_FDCWD ? "" : "\0" + std::to_string(at) + "/") +
                  std::filesystem::path(path).lexically_normal().string();
  return identity;
}

bool SameIdentity(const Identity& a, const Identity& b) {
  if (a.nullDevice || b.nullDevice) return false;
  if (a.found != b.found) return false;
  if (!a.found) return a.text == b.text;
  return a.device == b.device && a.number == b.number && a.name == b.name;
}

}  // namespace

bool SameOutputFile(const std::string& first, const std::string& second) {
  const Identity a = IdentityOf(AT_FDCWD, first);
  const Identity b = IdentityOf(AT_FDCWD, second);
  if (a.nullDevice || b.nullDevice) return false;
  if (first == second) return true;
  return SameIdentity(a, b);
}

bool SameOutputFile(const std::string& path, const OutputFolder& folder, const std::string& name) {
  return SameIdentity(IdentityOf(AT_FDCWD, path), IdentityOf(folder.held().folder.get(), name));
}

namespace {

struct FolderOfNames {
  posix::Descriptor folder;
  std::vector<std::pair<std::size_t, std::string>> names;  // the path's index, the name in it
};

// The path's folder and last name; false for "-" and for a path that ends in no name.
bool SplitPath(const std::string& path, std::string& folder, std::string& name) {
  if (path.empty() || path == "-" || path.back() == '/') return false;
  const std::size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  return name != "." && name != "..";
}

std::unordered_set<std::string> ListedNames(int folder) {
  std::unordered_set<std::string> listed;
  const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (copy < 0) return listed;
  DIR* entries = ::fdopendir(copy);
  if (entries == nullptr) {
    ::close(copy);
    return listed;
  }
  while (const dirent* entry = ::readdir(entries)) listed.insert(entry->d_name);
  ::closedir(entries);
  return listed;
}

// What a file shows of itself besides its number: equal for two spellings of one file.
std::string Appearance(const struct stat& st) {
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mode) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ctim.tv_sec) + "." +
         std::to_string(st.st_ctim.tv_nsec);
}

constexpr std::string_view kProbeMark = "kmscale name probe ";

void CompareExisting(const FolderOfNames& group, std::vector<std::size_t>& earlier,
                     std::vector<bool>& exists) {
  std::map<std::pair<dev_t, ino_t>, std::size_t> numbers;
  std::map<std::string, std::pair<std::size_t, bool>> appearances;  // index, listed
  std::optional<std::unordered_set<std::string>> listed;
  for (const auto& [index, name] : group.names) {
    struct stat st;
    if (::fstatat(group.folder.get(), name.c_str(), &st, 0) != 0) continue;
    exists[index] = true;
    const auto [number, added] = numbers.emplace(std::pair(st.st_dev, st.st_ino), index);
    if (!added) {
      earlier[index] = number->second;
      continue;
    }
    if (!listed) listed = ListedNames(group.folder.get());
    const bool own = listed->count(name) > 0;
    const auto [look, first] = appearances.emplace(Appearance(st), std::pair(index, own));
    if (!first && (!own || !look->second.second)) earlier[index] = look->second.first;
  }
}

// Makes each name that is not there, marked with its index, and reads the mark of one that is
// there by then; then removes what it made.
void ProbeNew(const FolderOfNames& group, std::vector<std::size_t>& earlier,
              const std::vector<bool>& exists) {
  sigset_t before;
  ::pthread_sigmask(SIG_BLOCK, &posix::TheEndingSignals().held, &before);
  std::vector<std::string> made;
  for (const auto& [index, name] : group.names) {
    if (exists[index] || earlier[index] != kNoEarlierPath) continue;
    posix::Descriptor probe(
        ::openat(group.folder.get(), name.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (probe.valid()) {
      made.push_back(name);
      const std::string mark = std::string(kProbeMark) + std::to_string(index) + "\n";
      if (::write(probe.get(), mark.data(), mark.size()) != static_cast<ssize_t>(mark.size())) {
        break;
      }
      continue;
    }
    if (errno != EEXIST) break;  // the folder takes no new file: its saves will say so
    posix::Descriptor found(
        ::openat(group.folder.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    char text[64];
    const ssize_t length = found.valid() ? ::read(found.get(), text, sizeof text) : -1;
    const std::string_view read(text, length > 0 ? static_cast<std::size_t>(length) : 0);
    std::size_t other = 0;
    if (!read.starts_with(kProbeMark) ||
        std::from_chars(read.data() + kProbeMark.size(), read.data() + read.size(), other).ec !=
            std::errc()) {
      continue;  // made meanwhile by another program
    }
    earlier[index] = other;
  }
  for (auto name = made.rbegin(); name != made.rend(); ++name) {
    ::unlinkat(group.folder.get(), name->c_str(), 0);
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

std::vector<std::size_t> PathsOfOneFile(const std::vector<std::string>& paths) {
  std::vector<PathIn> given;
  given.reserve(paths.size());
  for (const std::string& path : paths) given.push_back({nullptr, path});
  return PathsOfOneFile(given);
}

std::vector<std::size_t> PathsOfOneFile(const std::vector<PathIn>& paths) {
  std::vector<std::size_t> earlier(paths.size(), kNoEarlierPath);
  std::map<std::pair<const OutputFolder*, std::string>, std::pair<dev_t, ino_t>> folderOf;
  std::map<std::pair<dev_t, ino_t>, FolderOfNames> groups;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const OutputFolder* held = paths[i].folder;
    const int at = held != nullptr ? held->held().folder.get() : AT_FDCWD;
    const std::string& path = paths[i].path;
    std::string folderPath;
    std::string name;
    if ((held == nullptr && path == "-") || !SplitPath(path, folderPath, name)) continue;
    struct stat st;
    const int looked =
        at == AT_FDCWD ? ::stat(path.c_str(), &st) : ::fstatat(at, path.c_str(), &st, 0);
    if (looked == 0 && IsNullDevice(st)) continue;
    auto known = folderOf.find({held, folderPath});
    if (known == folderOf.end()) {
      posix::Descriptor folder(
          at == AT_FDCWD ? ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)
                         : ::openat(at, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      struct stat st;
      if (!folder.valid() || ::fstat(folder.get(), &st) != 0) continue;
      known = folderOf.emplace(std::pair(held, folderPath), std::pair(st.st_dev, st.st_ino)).first;
      FolderOfNames& group = groups[known->second];
      if (!group.folder.valid()) group.folder = std::move(folder);
    }
    groups[known->second].names.emplace_back(i, std::move(name));
  }
  std::vector<bool> exists(paths.size(), false);
  for (const auto& [id, group] : groups) {
    if (group.names.size() < 2) continue;
    CompareExisting(group, earlier, exists);
    ProbeNew(group, earlier, exists);
  }
  return earlier;
}

}  // namespace kmscale
