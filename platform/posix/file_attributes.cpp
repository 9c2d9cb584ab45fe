#include "platform/posix/file_attributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace kmscale::posix {

namespace {

// The access control list of a file, as the kernel keeps it: an extended attribute like the
// others, whose mask is the group's permission bits.
constexpr char kAccessAcl[] = "system.posix_acl_access";

// The names of the file's extended attributes; none where the file system has none, nothing at
// all when they cannot be listed.
std::optional<std::vector<std::string>> AttributeNames(int file) {
  std::string list;
  for (;;) {
    const ssize_t size = ::flistxattr(file, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>{};
      return std::nullopt;
    }
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(file, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    // ERANGE: an attribute came between the two calls.
    if (errno != ERANGE) return std::nullopt;
  }
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = list.find('\0', start);
    names.push_back(list.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return names;
}

std::optional<std::string> AttributeValue(int file, const std::string& name) {
  std::string value;
  for (;;) {
    const ssize_t size = ::fgetxattr(file, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(file, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

}  // namespace

bool KeepAttributes(int old, const struct stat& oldStat, int fresh) {
  struct stat freshStat;
  if (::fstat(fresh, &freshStat) != 0) return false;
  // Only the superuser may give a file away, and only a member of a group give it to that group;
  // the kernel says no to the rest, even to a superuser whose user namespace lacks the owner.
  if (freshStat.st_uid != oldStat.st_uid || freshStat.st_gid != oldStat.st_gid) {
    if (::fchown(fresh, oldStat.st_uid, oldStat.st_gid) != 0) return false;
  }
  const std::optional<std::vector<std::string>> names = AttributeNames(old);
  if (!names) return false;
  bool aclCopied = false;
  for (const std::string& name : *names) {
    const std::optional<std::string> value = AttributeValue(old, name);
    if (!value) return false;
    if (::fsetxattr(fresh, name.c_str(), value->data(), value->size(), 0) != 0 &&
        AttributeValue(fresh, name) != value) {
      return false;
    }
    if (name == kAccessAcl) aclCopied = true;
  }
  // A default ACL of the folder gave the new file an ACL the old one did not have.
  if (!aclCopied && ::fremovexattr(fresh, kAccessAcl) != 0 && errno != ENODATA &&
      errno != ENOTSUP) {
    return false;
  }
  // After the ACL, so that its owner, mask and other entries are the old permission bits again.
  return ::fchmod(fresh, oldStat.st_mode & 0777) == 0;
}

}  // namespace kmscale::posix
