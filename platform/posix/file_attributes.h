// What a file has besides its bytes, carried over to the new file that replaces it.
#pragma once

#include <sys/stat.h>

namespace kmscale::posix {

// Gives the new file `fresh` what the old file `old` has (both open descriptors, `oldStat` the old
// one's status): its owner and group, every extended attribute that can be copied, its access
// control list among them, and its permission bits. False when the owner, the group or an access
// right (an ACL, any "system." attribute) cannot be kept: replacing the file would then change
// who may do what with it. Another attribute that cannot be copied (a security label the system
// sets itself) is left to the system.
bool KeepAttributes(int old, const struct stat& oldStat, int fresh);

}  // namespace kmscale::posix
