// The saved report file: the report text as Windows-1251 bytes, exactly as held (its CR LF line
// breaks included), no byte-order mark. The window's Save and the command-line tool both write
// through here.
//
// A failed write never damages what was there: the text goes to a new file in the same folder,
// which replaces the old one only once it is complete (keeping the old file's permissions). A path
// that names something other than a regular file (a device such as /dev/null) is written directly.
// Where the folder allows no new file but the existing file may be written, that file is emptied
// and written in place: the save succeeds, at the price that a failure part-way leaves it partial
// (and is reported).
#pragma once

#include <string>
#include <string_view>

namespace kmscale {

// Writes the UTF-8 text to the file at `path` in Windows-1251, replacing an existing file.
// Raises EFCreateError ("Cannot create file <path>") when the file cannot be created (a missing
// folder, no permission, a folder at that path, a read-only file) and nothing is touched;
// EWriteError ("Stream write error") when the write fails, the earlier file intact (unless it was
// being written in place).
void SaveReportFile(const std::string& path, std::string_view utf8Text);

// Writes the bytes to the file at `path` exactly as given (the drawing and the table are UTF-8),
// through the same replacement of a complete new file, with the same errors.
void WriteFileSafely(const std::string& path, std::string_view bytes);

}  // namespace kmscale
