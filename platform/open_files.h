// How many more files the program may hold open at once, so that work done in several threads
// at once can be kept within the system's limit (RLIMIT_NOFILE, `ulimit -n`) rather than fail
// part-way with "too many open files".
#pragma once

#include <cstddef>

namespace kmscale {

// The number of files (descriptors) the program may still open. On POSIX systems the soft limit
// is first raised to the hard one where it is lower (the soft limit of 1024 that many systems set
// is kept for programs that wait on descriptors with select(), which this one does not use); the
// descriptors open now are counted off. Windows sets no such limit on its handles: as many as
// `std::size_t` holds.
std::size_t FilesLeftToOpen();

}  // namespace kmscale
