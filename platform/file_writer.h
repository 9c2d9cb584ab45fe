// The saved report file: the report text as Windows-1251 bytes, exactly as held (its CR LF line
// breaks included), no byte-order mark. The window's Save and the command-line tool both write
// through here.
//
// A failed write never damages what was there: the text goes to a new file in the same folder,
// which replaces the old one only once it is complete and on the disk, the folder's new entry
// included, keeping the old file's owner, permissions, access control list and other attributes.
// An interrupted save leaves no part of the new file behind. A symbolic link is followed (the link
// stays a link and its target is replaced), except one in a folder that anyone may write to and
// only owners may delete from (/tmp), where the link must belong to the folder's owner or to the
// user running the program: a link planted there by someone else is refused.
//
// Some files are written in place instead, their old content overwritten with the new: where
// replacing the file would change more than its content (a file with other names, hard links, that
// would no longer see the new text; an owner, access rights or another attribute the new file
// cannot be given), where the folder allows no new file or keeps every name (append-only), and
// where the rename is refused although the file may be written (a file mounted onto its path).
// The save succeeds, at the price that a failure part-way leaves the file partial (and is
// reported). A file written in place is locked for writing meanwhile, so that two saves at once
// write it one after the other.
//
// A path that names something other than a regular file (a device such as /dev/null, a pipe) is
// written directly, and one that names a descriptor the program has open (/dev/stdout, /dev/fd/N)
// is written to that descriptor as it was opened, appending where it appends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kmscale {

// The most files a save holds open at once (the folder, the old file and the new one), so that
// saves in several threads at once can be kept within the limit of open files.
inline constexpr std::size_t kFilesOpenToSave = 3;

// Writes the UTF-8 text to the file at `path` in Windows-1251, replacing an existing file.
// Raises EFCreateError ("Cannot create file <path>", the path made absolute against the working
// folder) when the file cannot be created (a missing folder, no permission, a folder at that path,
// a read-only file, a refused link, a pipe that nobody reads) and nothing is touched; EWriteError
// ("Stream write error") when the write fails, the earlier file intact (unless it was being
// written in place); EUnsyncedError when the new file has taken the name but the folder could not
// be synced, so that a crash may undo the save.
void SaveReportFile(const std::string& path, std::string_view utf8Text);

// Writes the bytes to the file at `path` exactly as given (the drawing and the table are UTF-8),
// through the same replacement of a complete new file, with the same errors.
void WriteFileSafely(const std::string& path, std::string_view bytes);

class Spool;
// The same for a spool's bytes, read back from it as they are written.
void WriteFileSafely(const std::string& path, const Spool& bytes);

class OutputFolder;
// The same for the file `name` of a folder that the command holds open (output_folder.h), made
// there whatever has become of the folder's path; the errors name it as folder.Shown(name) does.
void WriteFileSafely(const OutputFolder& folder, const std::string& name, std::string_view bytes);
void WriteFileSafely(const OutputFolder& folder, const std::string& name, const Spool& bytes);

}  // namespace kmscale
