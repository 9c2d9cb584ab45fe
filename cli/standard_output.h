// "-" for standard output in every file option: the file's bytes are printed instead of saved.
#pragma once

#include <string>
#include <string_view>

namespace kmscale::cli {

inline bool IsStandardOutput(const std::string& path) {
  return path == "-";
}

// Prints the bytes as they are and flushes them; raises EWriteError when standard output fails.
void WriteToStandardOutput(std::string_view bytes);

}  // namespace kmscale::cli
