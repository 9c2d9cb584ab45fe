// File paths as the error messages name them.
#pragma once

#include <string>

namespace kmscale {

// The path joined to the working folder, as the window's save dialog returns a full path: an error
// message names the file the user can find. Left as given when the working folder is unknown.
std::string AbsolutePath(const std::string& path);

}  // namespace kmscale
