#include "cli/standard_output.h"

#include <cstdio>

#include "calc/errors.h"

namespace kmscale::cli {

void WriteToStandardOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
      std::fflush(stdout) != 0) {
    throw EWriteError();
  }
}

}  // namespace kmscale::cli
