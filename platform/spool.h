// The bytes of a file being made, put by in pieces as they are made, so that a file of any size
// takes a bounded piece of memory until it is written whole (WriteFileSafely): the last bytes are
// held in memory, up to kHeldBytes, and the rest go to an unnamed temporary file of the system's
// temporary folder, which nothing else sees and which goes with the spool (or the program).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kmscale {

// The folder that the temporary files are made in, as messages name it: TMPDIR, or /tmp, on POSIX
// systems; the user's temporary folder on Windows.
std::string SpoolFolder();

class Spool {
 public:
  static constexpr std::size_t kHeldBytes = std::size_t{1} << 18;

  Spool();
  ~Spool();
  Spool(const Spool&) = delete;
  Spool& operator=(const Spool&) = delete;

  // Puts the bytes after those put before. Raises ESpoolError when the temporary file cannot be
  // made or cannot take them.
  void Append(std::string_view bytes);
  // Puts another spool's bytes after these.
  void Append(const Spool& other);

  std::uint64_t size() const { return spilled_ + held_.size(); }

  // Hands every byte put, in order and in pieces, to `take`. Raises ESpoolError when the
  // temporary file cannot be read back.
  void ReadBack(const std::function<void(std::string_view piece)>& take) const;

  struct File;  // the temporary file, one implementation per system

 private:
  struct FileCloser {
    void operator()(File* file) const;
  };
  void Spill();

  std::unique_ptr<File, FileCloser> file_;
  std::uint64_t spilled_ = 0;  // bytes in the temporary file, before those held
  std::string held_;
};

}  // namespace kmscale
