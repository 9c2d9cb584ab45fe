#include "platform/posix/output_folder.h"

#include <utility>

#include "platform/posix/path_walk.h"

namespace kmscale {

OutputFolder::OutputFolder(const std::string& path) : path_(path) {
  posix::Descriptor folder = posix::FindFolder(path);
  if (!folder.valid()) return;
  held_ = std::make_unique<Held>();
  held_->folder = std::move(folder);
}

OutputFolder::~OutputFolder() = default;

}  // namespace kmscale
