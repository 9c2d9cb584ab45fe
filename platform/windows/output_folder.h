// The output folder as the Windows side holds it: open without the sharing that would let it be
// renamed, moved or removed, and its final path, by which every file of the command is reached.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/output_folder.h"

namespace kmscale {

struct OutputFolder::Held {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string path;  // UTF-8, every link resolved, with a separator at its end
  DWORD volume = 0;  // the folder's volume and file index, as it was opened
  std::uint64_t index = 0;

  // The path of the file `name` in the folder.
  std::string PathOf(const std::string& name) const { return path + name; }

  // Whether the path still leads to the folder that was opened. A file system that lets the folder
  // be moved although it is held (wine's does) may have another folder at its path by now, which
  // no file of the command may go to.
  bool StillThere() const;
};

}  // namespace kmscale
