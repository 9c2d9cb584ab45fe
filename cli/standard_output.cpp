#include "cli/standard_output.h"

#include <cstdio>

#include "platform/file_errors.h"
#include "platform/standard_streams.h"

namespace kmscale::cli {

void WriteToStandardOutput(std::string_view bytes) {
  if (!WriteBytes(stdout, bytes)) throw EWriteError();
}

}  // namespace kmscale::cli
