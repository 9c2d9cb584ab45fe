// The output folder as the POSIX side holds it: an open descriptor, which every file of the
// command is reached from.
#pragma once

#include "platform/output_folder.h"
#include "platform/posix/descriptor.h"

namespace kmscale {

struct OutputFolder::Held {
  posix::Descriptor folder;  // O_PATH
};

}  // namespace kmscale
