// Whether a path names a folder, so that a command can refuse a folder to write into before it
// computes anything for it.
#pragma once

#include <string>

namespace kmscale {

// True when `path` (UTF-8; empty for the working folder) names an existing folder, symbolic links
// followed; false for a missing path, a file or a path that cannot be looked at.
bool IsFolder(const std::string& path);

}  // namespace kmscale
