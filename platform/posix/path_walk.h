// Finding the file a path names, one component at a time from an open folder, the way the kernel
// walks a path but with two rules of our own:
//
// - A symbolic link in a sticky folder that anyone may write to (/tmp) is followed only when its
//   owner is the folder's owner or the user running the program. Another user could otherwise plant
//   "report.txt -> /etc/passwd" there for a run as root to overwrite. (The kernel's
//   fs.protected_symlinks setting makes the same rule, where it is switched on.)
// - A path that names one of the program's own open descriptors (/dev/stdout, /dev/fd/N,
//   /proc/self/fd/N) gives that descriptor, not the file behind it.
// - A link in a /proc file system (wherever it is mounted) is followed by the kernel as the object
//   it stands for, never by its text: /proc/PID/root, cwd, exe, fd/N and map_files/* lead to a
//   folder or file that their text may not name at all (another mount namespace's root, a
//   deleted working folder shown as "/x (deleted)").
//
// Since every step is relative to the folder reached so far, a path is never limited by PATH_MAX.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "platform/posix/descriptor.h"

namespace kmscale::posix {

struct Place {
  Descriptor folder;       // the folder that holds `name`, opened with O_PATH
  std::string name;        // a name in it: never a symbolic link, "." or ".."
  bool exists = false;     // false: nothing has that name yet
  struct stat file = {};   // what has the name (lstat), when it exists
  int ownDescriptor = -1;  // the program's descriptor the path names, or -1 (the rest unset)
  // `name` is a link in /proc: the file it stands for is opened through it, and has no folder of
  // its own to be replaced in (`exists` true, `file` the link's own status).
  bool kernelLink = false;
};

// The place of `path`, symbolic links followed under the rule above, a relative path taken from
// the folder `start` (an open descriptor, O_PATH will do; AT_FDCWD for the working folder). Raises
// EFCreateError naming `shownPath` when the path cannot name a file to write: a folder on the way
// is missing, is no folder or may not be searched; a link is refused by the rule, dangles (its
// target does not exist) or leads round in a circle; the path ends in a folder ("/", ".", "..",
// "a/").
Place FindPlace(const std::string& path, const std::string& shownPath, int start = AT_FDCWD);

// The folder that `path` names (empty for the working folder), opened with O_PATH, its links
// followed under the same rule; an invalid descriptor where there is none (errno tells why).
Descriptor FindFolder(const std::string& path);

}  // namespace kmscale::posix
