// What a file has besides its bytes, carried over to the new file that replaces it.
#pragma once

#include <sys/stat.h>

namespace kmscale::posix {

// Gives the new file `fresh` what the old file `old` has (both open descriptors, `oldStat` the old
// one's status): its owner and group, every extended attribute, its access control list among
// them, and its permission bits. False when any of them cannot be kept (an attribute the new file
// already has with the same value, such as a security label the system sets itself, counts as
// kept): replacing the file would then change who may do what with it, or lose what it carried.
bool KeepAttributes(int old, const struct stat& oldStat, int fresh);

}  // namespace kmscale::posix
