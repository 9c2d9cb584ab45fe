#include "platform/posix/ending_signals.h"

#include <initializer_list>

namespace kmscale::posix {

namespace {

EndingSignals Make() {
  EndingSignals signals;
  sigemptyset(&signals.held);
  const auto add = [&signals](int signal, bool canWait) {
    signals.numbers[signals.count++] = signal;
    if (canWait) sigaddset(&signals.held, signal);
  };
  for (const int signal : {
           SIGHUP,
           SIGINT,
           SIGQUIT,
           SIGPIPE,
           SIGALRM,
           SIGTERM,
           SIGUSR1,
           SIGUSR2,
           SIGXCPU,
           SIGXFSZ,
           SIGVTALRM,
           SIGPROF,
           SIGIO,
           SIGPWR,
#ifdef SIGSTKFLT
           SIGSTKFLT,
#endif
       }) {
    add(signal, true);
  }
  for (const int signal : {SIGABRT, SIGILL, SIGTRAP, SIGBUS, SIGFPE, SIGSEGV, SIGSYS}) {
    add(signal, false);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) add(signal, true);
  return signals;
}

}  // namespace

const EndingSignals& TheEndingSignals() {
  static const EndingSignals signals = Make();
  return signals;
}

}  // namespace kmscale::posix
