#include "platform/output_folder.h"

#include "platform/absolute_path.h"

namespace kmscale {

std::string OutputFolder::Shown(const std::string& name) const {
  if (path_.empty()) return AbsolutePath(name);  // the working folder, as "." is
  if (path_.back() == '/' || path_.back() == '\\') return AbsolutePath(path_ + name);
  return AbsolutePath(path_ + "/" + name);
}

}  // namespace kmscale
