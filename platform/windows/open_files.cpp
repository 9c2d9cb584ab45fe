#include "platform/open_files.h"

namespace kmscale {

std::size_t FilesLeftToOpen() {
  return static_cast<std::size_t>(-1);
}

}  // namespace kmscale
