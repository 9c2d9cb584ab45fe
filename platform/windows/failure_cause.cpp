#include <windows.h>

#include "platform/file_errors.h"

namespace kmscale {

std::string FailureCause() {
  if (::GetLastError() == ERROR_TOO_MANY_OPEN_FILES) return "too many open files";
  return {};
}

}  // namespace kmscale
