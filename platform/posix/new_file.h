// A file's new content, made in the file's own folder and given the file's name only once it is
// complete, so that the name holds either the old file or the whole new one, and an interrupted
// save leaves nothing behind.
//
// The file is made without a name (O_TMPFILE): whatever ends the program before it is complete,
// kill -9 included, takes it away with the program. When it is complete, linkat names it: straight
// away with the target's name where nothing has that name, otherwise with a hidden name that the
// rename over the target takes away again; the signals that would end the program wait for that
// instant to pass. Only kill -9 between the two calls leaves the hidden name.
//
// Where the file system cannot make a file without a name, it has the hidden name
// (".report.txt.Ab12Cd") from the start, and handlers of every signal whose default action ends
// the program (all but SIGKILL, which cannot be handled) remove it before the signal ends the
// program as it would have (a signal the program ignores stays ignored; a handler of the
// program's own runs after the removal).
#pragma once

#include <sys/types.h>

#include <mutex>
#include <string>

#include "platform/posix/descriptor.h"

namespace kmscale::posix {

class NewFile {
 public:
  enum class Naming {
    kUnnamedWherePossible,
    kNamedFromTheStart,  // what a file system without O_TMPFILE gives; for the tests of that case
    kUnnamedOnly,        // no file at all where it cannot be made without a name
  };

  // Makes the file in `folder` (an open descriptor, O_PATH will do) for the name `target`, with the
  // permission bits `mode` less the file-creation mask (or as a default ACL of the folder gives
  // them). When it cannot be made, valid() is false and errno tells why (EACCES or EPERM: the
  // folder may not be written).
  NewFile(int folder, std::string target, mode_t mode,
          Naming naming = Naming::kUnnamedWherePossible);
  // Removes the file unless it has taken the target's name.
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool valid() const { return file_.valid(); }
  // The descriptor to write, until Commit closes it.
  int get() const { return file_.get(); }
  // True when the file has a name of its own before Commit.
  bool named() const { return !hiddenName_.empty(); }

  enum class Outcome {
    kNamed,        // the target's name holds the complete file
    kCloseFailed,  // the close reported a delayed write error; the target is untouched
    kNotNamed,     // the name could not be given (errno tells why); the target is untouched
  };
  // Closes the complete file and gives it the target's name, replacing whatever has it. The close
  // comes before the name, so that a delayed write error it reports is seen while the target
  // still holds what it held. The file is gone again unless the outcome is kNamed.
  Outcome Commit();

 private:
  Outcome CommitUnnamed();
  Outcome CloseAndRename(const std::string& from);
  bool MakeNamed(mode_t mode);

  int folder_;
  std::string target_;
  Descriptor file_;
  std::string hiddenName_;  // empty while the file has no name of its own
  // Held while the file has a hidden name that the signal handlers know of: they know of one at a
  // time, so saves in several threads take hidden names one after another.
  std::unique_lock<std::mutex> namedLock_;
  bool committed_ = false;
};

}  // namespace kmscale::posix
