// Reading a whole file, as the command-line tool reads a table of sheets.
#pragma once

#include <cstddef>
#include <string>

namespace kmscale {

// The bytes of the file at `path` (UTF-8), exactly as they are. Raises EFOpenError ("Cannot open
// file <path>", the path made absolute against the working folder) when the file cannot be opened
// or read to its end (a missing file, no permission, a folder), and EFTooLargeError once it has
// given more than `most` bytes (reading no further: /dev/zero ends too).
std::string ReadWholeFile(const std::string& path, std::size_t most);

}  // namespace kmscale
