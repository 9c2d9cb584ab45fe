#include <cerrno>

#include "platform/file_errors.h"

namespace kmscale {

std::string FailureCause() {
  // The process's own limit (EMFILE) or the system's (ENFILE).
  if (errno == EMFILE || errno == ENFILE) return "too many open files";
  return {};
}

}  // namespace kmscale
