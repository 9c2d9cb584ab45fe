#include "platform/process_setup.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

#include "arithmetic/extended.h"

namespace kmscale {

// Windows has no signal for a file beyond a size limit: WriteFile reports the failure itself.
// Standard output and error in binary mode: the C runtime's text mode would write CR LF for every
// LF, and the tool's output is UTF-8 with LF as on every system.
void SetUpProcess() {
  EstablishNumericEnvironment();
  // A program of the GUI subsystem may have no standard streams at all.
  for (std::FILE* stream : {stdout, stderr}) {
    if (::_fileno(stream) >= 0) ::_setmode(::_fileno(stream), _O_BINARY);
  }
}

}  // namespace kmscale
