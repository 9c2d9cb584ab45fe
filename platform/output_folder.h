// The folder that a command writes many files into, opened once: every file of the command is
// then made, compared and removed in the folder it opened (file_writer.h, file_identity.h,
// file_removal.h), so that the path's folder swapped for another while the command runs (a
// symbolic link switched, a folder renamed and another put in its place) sends none of its files
// elsewhere.
//
// On POSIX systems the folder is an open descriptor, and each file is reached from it (openat
// and the like). Windows has no such calls for the writer's steps (ReplaceFileW and MoveFileExW
// take paths): there the folder is held open without the sharing that would let it be renamed,
// moved or removed meanwhile, and each file is reached by the folder's final path, every link on
// the way resolved once when it was opened.
#pragma once

#include <memory>
#include <string>

namespace kmscale {

class OutputFolder {
 public:
  // Opens the folder at `path` (UTF-8; empty for the working folder), symbolic links followed as
  // the writer follows them (in a folder like /tmp, only those of its owner or of the user).
  // valid() is false where there is no folder there, or it cannot be opened.
  explicit OutputFolder(const std::string& path);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;

  bool valid() const { return held_ != nullptr; }

  // The path of the file `name` in the folder as messages show it: the folder's path as given,
  // made absolute, and the name.
  std::string Shown(const std::string& name) const;

  // The open folder, as each system holds it (posix/, windows/ output_folder.h).
  struct Held;
  const Held& held() const { return *held_; }

 private:
  std::string path_;
  std::unique_ptr<Held> held_;
};

}  // namespace kmscale
