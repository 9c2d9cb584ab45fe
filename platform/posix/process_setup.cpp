#include "platform/process_setup.h"

#include <csignal>

#include "arithmetic/extended.h"

namespace kmscale {

void SetUpProcess() {
  EstablishNumericEnvironment();
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace kmscale
