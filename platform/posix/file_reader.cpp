#include "platform/file_reader.h"

#include <cstdio>
#include <memory>

#include "platform/absolute_path.h"
#include "platform/file_errors.h"

namespace kmscale {

std::string ReadWholeFile(const std::string& path, std::size_t most) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) {
    const std::string cause = FailureCause();
    throw EFOpenError(AbsolutePath(path), cause);
  }
  std::string bytes;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (n > most - bytes.size()) throw EFTooLargeError(AbsolutePath(path), most);
    bytes.append(buffer, n);
  }
  // A folder opens but cannot be read.
  if (std::ferror(file.get())) throw EFOpenError(AbsolutePath(path));
  return bytes;
}

}  // namespace kmscale
